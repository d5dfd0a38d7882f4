#pragma once

#include <QString>

// The trees the benchmark copies, written once per run with pseudo-random contents (real data, no holes).
namespace Fixtures {

struct TreeSize
{
    long long files = 0;
    long long folders = 0;
    long long bytes = 0;
};

// What a walk of the tree at `root` finds: the figures describe exactly what is copied, and a copy is checked
// against its source by the same walk.
TreeSize measure(const QString& root);

// `files` files of 1 to 16 KiB, spread evenly over `folders` folders two levels deep.
TreeSize writeSmallFiles(const QString& root, int files, int folders);
// `count` files of `mebibytes` MiB each, in the root itself.
TreeSize writeLargeFiles(const QString& root, int count, int mebibytes);
// A profile-like tree: nested document folders, photos, music and videos, empty files and odd names.
TreeSize writeMixedProfile(const QString& root);

} // namespace Fixtures
