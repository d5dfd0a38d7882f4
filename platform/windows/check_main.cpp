// Calls every operation of the platform layer once, so that linking this program proves the Windows side
// resolves against the system libraries. Run by hand on Windows with a scratch folder as its argument.
#include "elevation.h"
#include "files.h"
#include "foldertimes.h"
#include "longpaths.h"
#include "snapshot.h"
#include "status.h"
#include "text.h"
#include "user.h"

#include <cstdio>

namespace {

// Prints the step name, the code in hex and the status text; a success built from {} has empty
// text.
void report(const char* what, const platform::Status& status)
{
    std::printf("%s: %s %s\n", what, platform::hexCode(status.code).c_str(), status.text.c_str());
}

// Runs the file operations in an order where each one has something to work on: the source is
// written first, and replaceFile then moves the copy back over the source.
void checkFiles(const std::string& folder)
{
    const std::string source = folder + "/check-source.txt";
    const std::string copy = folder + "/check-copy.txt";
    // If the source cannot be written, the calls below still run and report their own failure
    // codes.
    if (std::FILE* file = std::fopen(source.c_str(), "w")) {
        std::fputs("check", file);
        std::fclose(file);
    }
    // copyNewFile refuses an existing destination, but a rerun still succeeds here because
    // replaceFile below moves the copy away.
    report("copyNewFile", platform::copyNewFile(source, copy));
    report("replaceFile", platform::replaceFile(copy, source));
    platform::FileTimes times;
    // The bool results print as 1 or 0.
    std::printf("readFileTimes: %d\n", platform::readFileTimes(source, times));
    std::printf("applyFileTimes: %d\n", platform::applyFileTimes(source, times));
    report("flushFilesystem", platform::flushFilesystem(source));

    platform::FolderTimes folderTimes;
    const std::string subfolder = folder + "/check-folder";
    // The result of createFolder is not checked; a missing subfolder shows up as 0 from
    // writeFolderTimes.
    platform::createFolder(subfolder);
    std::printf("readFolderTimes: %d\n", platform::readFolderTimes(folder, folderTimes));
    std::printf("writeFolderTimes: %d\n", platform::writeFolderTimes(subfolder, folderTimes));
}

// Follows the engine's call order. Only createComponents and allocateVolumeName gate later steps;
// every other step is reported and the sequence goes on.
void checkSnapshot(const std::string& folder)
{
    const auto service = platform::makeSystemSnapshotService();
    const platform::Status runtime = service->startRuntime();
    report("startRuntime", runtime);
    if (service->createComponents().ok()) {
        report("initializeForBackup", service->initializeForBackup());
        report("setBackupState", service->setBackupState());
        report("startSnapshotSet", service->startSnapshotSet());
        if (service->allocateVolumeName(folder)) {
            report("addToSnapshotSet", service->addToSnapshotSet());
            report("prepareForBackup", service->prepareForBackup());
            report("waitForPrepare", service->waitForPrepare());
            report("doSnapshotSet", service->doSnapshotSet());
            report("waitForSnapshot", service->waitForSnapshot());
            report("readSnapshotProperties", service->readSnapshotProperties());
            std::printf("snapshot %s of %s\n", service->snapshotRoot().c_str(), service->volumeRoot().c_str());
            // The source path is built from snapshotRoot, which is empty when
            // readSnapshotProperties failed.
            report("copyFile",
                   service->copyFile(service->snapshotRoot() + "/Windows/win.ini", folder + "/check-win.ini"));
            service->freeSnapshotProperties();
            service->backupComplete();
        }
        // The components are released only when their creation succeeded, and endRuntime runs only
        // after a successful startRuntime, as the interface requires.
        service->releaseComponents();
    }
    if (runtime.ok())
        service->endRuntime();
}

} // namespace

// Arguments arrive as UTF-16 and are turned into UTF-8 before any platform call.
int wmain(int argc, wchar_t** argv)
{
    const platform::ElevationCheck elevation = platform::checkElevation();
    std::printf("elevated: %d (check failed: %d, %s)\n", elevation.member, elevation.checkFailed,
                platform::hexCode(elevation.error).c_str());
    const platform::SignedInUser user = platform::signedInUser();
    std::printf("user: %s\n", user.home.c_str());
    // Elevation and user are printed before the argument check, so a run without a folder still
    // shows them and then exits with 2.
    if (argc < 2) {
        std::printf("usage: platform-check <scratch folder> [--long-paths]\n");
        return 2;
    }
    const std::string folder = platform::toUtf8(argv[1]);
    checkFiles(folder);
    checkSnapshot(folder);
    // handOver does nothing on Windows.
    platform::handOver(folder, user);
    // The machine-wide registry switch is written only when asked for. The outcome prints as the
    // enum's position: 0 Enabled, 1 OpenFailed, 2 WriteFailed, 3 NotApplicable.
    if (argc > 2 && std::wstring(argv[2]) == L"--long-paths") {
        const platform::LongPathResult longPaths = platform::enableLongPaths();
        std::printf("enableLongPaths: %d %s\n", static_cast<int>(longPaths.outcome),
                    platform::hexCode(longPaths.status).c_str());
    }
    return 0;
}
