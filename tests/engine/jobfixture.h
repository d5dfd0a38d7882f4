#pragma once

#include "testfiles.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QTemporaryDir;

class CopyWorker;

// Records every signal of one worker, in the order they came, as short texts such as "progress 1/4",
// "file 1048576/1048576", "copy /path", "error text", "message text", "finished".
class JobLog : public QObject
{
    Q_OBJECT

public:
    explicit JobLog(CopyWorker& worker);

    QStringList events;

    // The events that start with `kind` + " ", without that prefix.
    QStringList of(const QString& kind) const;
};

// Collects the debug lines written while it lives.
class DebugCapture
{
public:
    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    QStringList lines() const;
};

namespace fixture {

// A fresh temporary folder for one test, in memory (/dev/shm) where the system offers it: fixture trees
// of a few thousand entries are made and removed there in a blink, whatever the disk is doing.
std::unique_ptr<QTemporaryDir> workFolder();

// `size` bytes of a pattern that differs per `seed`, so swapped or shifted content shows.
QByteArray pattern(qint64 size, int seed = 0);
// Writes `data` to `path`, creating the missing folders.
void writeFile(const QString& path, const QByteArray& data);
void makeFolder(const QString& path);
void makeLink(const QString& target, const QString& linkPath);

// Modification time in nanoseconds since the epoch (of the link's target).
std::int64_t modified(const QString& path);
void setModified(const QString& path, std::int64_t nanoseconds);

// Differences between every regular, non-hidden file below `source` (links are not followed) and its
// copy below `destination`: missing copies, other content, other modification times.
QStringList treeDifferences(const QString& source, const QString& destination);
// Relative paths of every file and folder below `root` (links not followed), sorted.
QStringList treeEntries(const QString& root);

} // namespace fixture
