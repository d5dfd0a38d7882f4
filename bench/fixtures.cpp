/*
 * Writes reproducible trees of pseudo-random data for the benchmark and counts what a tree holds.
 * Each writer function builds a fresh `Writer` from the same fixed seed, so the same function and
 * arguments produce the same names, sizes and bytes on every run. The `Writer` serves files up to
 * half its 8 MiB pool as slices of that pool and generates larger files one MiB at a time.
 * `measure` walks a finished tree, and its counts are both what the writers return and what copies
 * are compared against. Failing to create any file or folder aborts the process through `qFatal`.
 */
#include "fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Fixtures {
namespace {

constexpr qint64 kibibyte = 1024;
constexpr qint64 mebibyte = 1024 * 1024;

// xorshift64*: fast and reproducible, so every run copies the same bytes.
class Random
{
public:
    // A zero state would stay zero forever under the shifts, so a zero seed is replaced with 1.
    explicit Random(std::uint64_t seed) : state(seed ? seed : 1) {}

    std::uint64_t next()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1DULL;
    }

    // The range is inclusive at both ends and needs `high >= low`, e.g. between(1024, 16384) can
    // give any of 15361 values.
    qint64 between(qint64 low, qint64 high) { return low + qint64(next() % std::uint64_t(high - low + 1)); }

    void fill(std::vector<std::uint64_t>& words)
    {
        for (std::uint64_t& word : words)
            word = next();
    }

private:
    std::uint64_t state;
};

// Small files take slices of one random pool at random offsets; large ones are generated chunk by chunk.
class Writer
{
public:
    // The pool is filled once: 8 MiB / 8 bytes = 1,048,576 words, all from the fixed seed.
    Writer() : random(0x5EED), pool(poolBytes / sizeof(std::uint64_t)) { random.fill(pool); }

    Random& dice() { return random; }

    void writeFile(const QString& path, qint64 size)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        // The offset is at most 4 MiB and rounded down to a multiple of 8, and the size is at most
        // 4 MiB, so the slice ends no later than the pool's end.
        if (size <= poolBytes / 2) {
            const qint64 offset = random.between(0, poolBytes / 2) & ~qint64(7);
            // Several small files can take overlapping slices of the pool, so their contents may
            // repeat.
            file.write(poolBytes8() + offset, size);
        } else {
            writeGenerated(file, size);
        }
    }

    void makeFolder(const QString& path)
    {
        if (!QDir().mkpath(path))
            qFatal("cannot create %s", qPrintable(path));
    }

private:
    static constexpr qint64 poolBytes = 8 * mebibyte;

    const char* poolBytes8() const { return reinterpret_cast<const char*>(pool.data()); }

    // The chunk is refilled for every MiB and the last write is shorter, e.g. 2.5 MiB is written
    // as 1, 1 and 0.5 MiB.
    void writeGenerated(QFile& file, qint64 size)
    {
        std::vector<std::uint64_t> chunk(mebibyte / sizeof(std::uint64_t));
        for (qint64 left = size; left > 0; left -= mebibyte) {
            random.fill(chunk);
            file.write(reinterpret_cast<const char*>(chunk.data()), qMin(left, mebibyte));
        }
    }

    Random random;
    std::vector<std::uint64_t> pool;
};

QString child(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

// `left` is shared across the whole recursion, so one caller's budget caps the documents in a
// project however deep the folders go.
void writeDocuments(Writer& writer, const QString& folder, int depth, int& left)
{
    static const QStringList suffixes = {QStringLiteral(".txt"), QStringLiteral(".odt"), QStringLiteral(".pdf"),
                                         QStringLiteral(".xlsx"), QStringLiteral(".md")};
    // Each folder gets 5 to 40 documents, and the suffixes cycle by index.
    const int here = int(writer.dice().between(5, 40));
    for (int index = 0; index < here && left > 0; ++index, --left) {
        const QString name = QStringLiteral("note %1%2").arg(index).arg(suffixes[index % suffixes.size()]);
        writer.writeFile(child(folder, name), writer.dice().between(200, 96 * kibibyte));
    }
    if (depth == 0)
        return;
    const int subfolders = int(writer.dice().between(1, 4));
    // Subfolders stop being created once the budget is spent, so deep levels may be left out.
    for (int index = 0; index < subfolders && left > 0; ++index) {
        // Names combine the depth and the index, so they are unique within their parent.
        const QString sub = child(folder, QStringLiteral("level %1 part %2").arg(depth).arg(index));
        writer.makeFolder(sub);
        writeDocuments(writer, sub, depth - 1, left);
    }
}

void writeMedia(Writer& writer, const QString& folder, const QString& pattern, int count, qint64 low, qint64 high)
{
    writer.makeFolder(folder);
    for (int index = 0; index < count; ++index)
        writer.writeFile(child(folder, pattern.arg(index, 4, 10, QLatin1Char('0'))), writer.dice().between(low, high));
}

// Built once on first use; the last entry is a 200-character name.
const QStringList& oddNames()
{
    static const QStringList names = {
        QStringLiteral("naïve résumé.txt"),      QStringLiteral("日本語のファイル.doc"),
        QStringLiteral("emoji 🎉 party.txt"),     QStringLiteral("trailing space "),
        QStringLiteral("-leading dash"),         QStringLiteral("semi;colon,comma"),
        QStringLiteral("it's quoted \"twice\""), QStringLiteral("percent %20 and hash #1"),
        QStringLiteral("back\\slash"),           QStringLiteral("brackets [1] (2) {3}"),
        QStringLiteral("dollar $HOME & amp"),    QStringLiteral("Ünïcödé Ω≈ç√.pdf"),
        QStringLiteral("no extension"),          QStringLiteral("many.dots.in.the.name.tar.gz"),
        QString(200, QLatin1Char('x')),
    };
    return names;
}

} // namespace

TreeSize measure(const QString& root)
{
    TreeSize tree;
    // Hidden entries are counted too, and the root itself is not among the folders.
    QDirIterator walk(root, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        const QFileInfo entry = walk.fileInfo();
        if (entry.isDir()) {
            ++tree.folders;
        } else {
            ++tree.files;
            tree.bytes += entry.size();
        }
    }
    return tree;
}

// With 20000 files and 2000 folders: groups = 40, perGroup = 50, perFolder = 10, giving 20000
// files in 2000 folders plus 40 group folders; integer division can drop the remainder of uneven
// inputs.
TreeSize writeSmallFiles(const QString& root, int files, int folders)
{
    Writer writer;
    // Two levels: groups of 50 folders, which come on top of the `folders` that hold the files.
    const int groups = qMax(1, folders / 50);
    const int perGroup = folders / groups;
    const int perFolder = files / folders;
    for (int group = 0; group < groups; ++group) {
        for (int index = 0; index < perGroup; ++index) {
            const QString folder = QStringLiteral("%1/group %2/folder %3").arg(root).arg(group).arg(index);
            writer.makeFolder(folder);
            for (int file = 0; file < perFolder; ++file)
                writer.writeFile(child(folder, QStringLiteral("file-%1.dat").arg(file)),
                                 writer.dice().between(kibibyte, 16 * kibibyte));
        }
    }
    // Returns what the walk found, not what was requested, so the group folders are counted too.
    return measure(root);
}

TreeSize writeLargeFiles(const QString& root, int count, int mebibytes)
{
    Writer writer;
    writer.makeFolder(root);
    for (int index = 0; index < count; ++index)
        writer.writeFile(child(root, QStringLiteral("large-%1.bin").arg(index)), mebibytes * mebibyte);
    return measure(root);
}

TreeSize writeMixedProfile(const QString& root)
{
    Writer writer;
    const QString documents = child(root, QStringLiteral("Documents"));
    for (int project = 0; project < 12; ++project) {
        const QString folder = child(documents, QStringLiteral("Project %1").arg(project));
        writer.makeFolder(folder);
        // Each of the 12 projects gets its own budget of 400 documents, in folders up to six
        // levels deep.
        int left = 400;
        writeDocuments(writer, folder, 6, left);
    }
    writeMedia(writer, child(root, QStringLiteral("Pictures/2024/Holidays")), QStringLiteral("IMG_%1.jpg"), 100,
               mebibyte / 2, 5 * mebibyte);
    writeMedia(writer, child(root, QStringLiteral("Music/Artist/Album")), QStringLiteral("%1 track.flac"), 40,
               3 * mebibyte, 8 * mebibyte);
    writeMedia(writer, child(root, QStringLiteral("Videos")), QStringLiteral("clip %1.mp4"), 3, 32 * mebibyte,
               128 * mebibyte);

    const QString empties = child(root, QStringLiteral("Desktop/empty files"));
    writer.makeFolder(empties);
    for (int index = 0; index < 100; ++index)
        writer.writeFile(child(empties, QStringLiteral("empty %1").arg(index)), 0);

    const QString odd = child(root, QStringLiteral("Downloads/odd names ☂"));
    writer.makeFolder(odd);
    for (const QString& name : oddNames())
        writer.writeFile(child(odd, name), writer.dice().between(0, 64 * kibibyte));
    return measure(root);
}

} // namespace Fixtures
