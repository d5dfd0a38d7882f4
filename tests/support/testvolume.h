#pragma once

#include <QString>
#include <QTemporaryDir>

// A small real filesystem mounted for one test (root only): tmpfs, or ext4/btrfs on a loop image.
// Unmounted and removed when it goes out of scope.
class TestVolume
{
public:
    enum class Kind { Tmpfs, Ext4, Btrfs };

    explicit TestVolume(Kind kind, int sizeMiB = 64);
    ~TestVolume();
    TestVolume(const TestVolume&) = delete;
    TestVolume& operator=(const TestVolume&) = delete;

    bool isMounted() const { return mounted; }
    // Why the volume could not be mounted, for QSKIP.
    QString whyNot() const { return reason; }
    // The mount point without a trailing "/".
    QString mountPoint() const { return mountDir; }

    static bool canMount() ;

private:
    bool run(const QString& program, const QStringList& arguments);

    QTemporaryDir work;
    QString mountDir;
    QString image;
    QString reason;
    bool mounted = false;
};
