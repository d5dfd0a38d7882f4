#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "status.h"

namespace platform {

// One volume snapshot session, its operations mirroring the Windows Volume Shadow Copy calls in their
// order. The engine drives the sequence, writes the diagnostics and decides what to release; a service
// only performs each step and says how it went. Codes are HRESULTs on Windows, errno-style on Linux.
class SnapshotService
{
public:
    virtual ~SnapshotService() = default;

    virtual Status startRuntime() = 0;     // CoInitializeEx (multithreaded apartment)
    virtual void endRuntime() = 0;         // CoUninitialize, only after a successful start
    virtual Status createComponents() = 0; // CreateVssBackupComponents
    virtual Status initializeForBackup() = 0;
    virtual Status setBackupState() = 0;
    virtual Status startSnapshotSet() = 0;
    // The volume that holds `path` (UTF-8, "/" separators); Windows: its drive letter, colon and backslash.
    // Returns false when the volume name cannot be formed (Windows: SysAllocString gave null).
    virtual bool allocateVolumeName(const std::string &path) = 0;
    virtual Status addToSnapshotSet() = 0; // releases the volume name whatever the result
    virtual Status prepareForBackup() = 0;
    virtual Status waitForPrepare() = 0;   // releases the async object however the wait ends
    virtual Status doSnapshotSet() = 0;
    virtual Status waitForSnapshot() = 0;  // releases the async object however the wait ends
    virtual Status readSnapshotProperties() = 0;
    // Root of the snapshot's filesystem (Windows: the device path); valid after readSnapshotProperties.
    virtual std::string snapshotRoot() const = 0;
    // The root of the volume the snapshot was taken of ("C:/" on Windows, the mount point on Linux).
    virtual std::string volumeRoot() const = 0;
    // Copies one file out of the snapshot, replacing an existing target; returns the system error code.
    virtual Status copyFile(const std::string &source, const std::string &target) = 0;
    virtual void freeSnapshotProperties() = 0;
    virtual void backupComplete() = 0;
    virtual void releaseComponents() = 0; // the snapshot goes away with the components
};

// A fresh session with the system's snapshot service (Windows: VSS; Linux: btrfs subvolume snapshots).
// Linux: a read-only snapshot of the mount's subvolume at <mount>/.tessel-harbor-snapshot, destroyed at
// release; one left behind by a crash is destroyed when the next session adds the volume. On a
// filesystem without snapshots addToSnapshotSet fails with a text that says so.
std::unique_ptr<SnapshotService> makeSystemSnapshotService();

} // namespace platform
