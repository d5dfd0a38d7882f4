/*
 * Implements the snapshot session over Volume Shadow Copy. It holds the backup components
 * interface, the one pending async operation, the snapshot id, the volume name and the read
 * properties. Every method that calls components needs createComponents to have succeeded first.
 * Each HRESULT is turned into a Status by statusOf.
 */
#include "snapshot.h"

#include "text.h"

#include <windows.h>

#include <vss.h>
#include <vswriter.h>
#include <vsbackup.h>

namespace platform {
namespace {

Status statusOf(HRESULT hresult)
{
    // Any success HRESULT, S_FALSE included, becomes code 0 with empty text.
    if (SUCCEEDED(hresult))
        return {};
    return Status{static_cast<std::uint32_t>(hresult), hresultText(hresult)};
}

// Waits for one asynchronous VSS operation and lets it go, however the wait ends.
Status waitAndRelease(IVssAsync*& operation)
{
    // The pointer is null when the preceding prepare or snapshot call returned no operation; this
    // reports E_POINTER.
    if (!operation)
        return statusOf(E_POINTER);
    const HRESULT waited = operation->Wait(INFINITE);
    // The operation is released before the result is returned, so a failed wait does not keep it.
    // Clearing the pointer frees the field for the next prepare or snapshot.
    operation->Release();
    operation = nullptr;
    return statusOf(waited);
}

class VssSnapshotService : public SnapshotService
{
public:
    VssSnapshotService() = default;
    VssSnapshotService(const VssSnapshotService&) = delete;
    VssSnapshotService& operator=(const VssSnapshotService&) = delete;

    Status startRuntime() override { return statusOf(CoInitializeEx(nullptr, COINIT_MULTITHREADED)); }
    void endRuntime() override { CoUninitialize(); }
    Status createComponents() override { return statusOf(CreateVssBackupComponents(&components)); }
    Status initializeForBackup() override { return statusOf(components->InitializeForBackup(nullptr)); }

    // Arguments: select components, back up bootable system state, full backup, no partial-file
    // support.
    Status setBackupState() override { return statusOf(components->SetBackupState(true, true, VSS_BT_FULL, false)); }

    Status startSnapshotSet() override { return statusOf(components->StartSnapshotSet(&snapshotId)); }

    bool allocateVolumeName(const std::string& path) override
    {
        // The first two characters are taken as the drive: "C:/Users/ann" gives "C:", so volume is
        // "C:/" and the VSS name is "C:\". A path of two characters or fewer is used whole.
        const std::string drive = path.size() > 2 ? path.substr(0, 2) : path;
        volume = drive + "/";
        volumeName = SysAllocString(toUtf16(drive + "\\").c_str());
        return volumeName != nullptr;
    }

    Status addToSnapshotSet() override
    {
        // GUID_NULL lets VSS pick the provider. snapshotId is overwritten with the new snapshot's
        // own id, which readSnapshotProperties looks up.
        const HRESULT added = components->AddToSnapshotSet(volumeName, GUID_NULL, &snapshotId);
        SysFreeString(volumeName);
        volumeName = nullptr;
        return statusOf(added);
    }

    Status prepareForBackup() override { return statusOf(components->PrepareForBackup(&operation)); }
    Status waitForPrepare() override { return waitAndRelease(operation); }
    Status doSnapshotSet() override { return statusOf(components->DoSnapshotSet(&operation)); }
    Status waitForSnapshot() override { return waitAndRelease(operation); }

    Status readSnapshotProperties() override
    {
        // propertiesRead keeps snapshotRoot and freeSnapshotProperties away from a structure that
        // was never filled.
        const Status status = statusOf(components->GetSnapshotProperties(snapshotId, &properties));
        propertiesRead = status.ok();
        return status;
    }

    std::string snapshotRoot() const override
    {
        return propertiesRead ? toUtf8(properties.m_pwszSnapshotDeviceObject) : std::string();
    }

    std::string volumeRoot() const override { return volume; }

    Status copyFile(const std::string& source, const std::string& target) override
    {
        // FALSE lets the copy overwrite an existing target.
        if (CopyFileW(toUtf16(source).c_str(), toUtf16(target).c_str(), FALSE))
            return {};
        const DWORD error = GetLastError();
        return Status{static_cast<std::uint32_t>(error), win32ErrorText(error)};
    }

    void freeSnapshotProperties() override
    {
        if (propertiesRead)
            VssFreeSnapshotProperties(&properties);
        // Reset so that a second call does not free the properties twice.
        propertiesRead = false;
    }

    void backupComplete() override { components->BackupComplete(nullptr); }

    void releaseComponents() override
    {
        // The null check and reset make a release harmless when creation failed or when it is
        // called twice.
        if (components)
            components->Release();
        components = nullptr;
    }

private:
    IVssBackupComponents* components = nullptr;
    // Holds at most one in-flight operation, which the matching wait method releases.
    IVssAsync* operation = nullptr;
    VSS_ID snapshotId = GUID_NULL;
    BSTR volumeName = nullptr;
    VSS_SNAPSHOT_PROP properties{};
    bool propertiesRead = false;
    std::string volume;
};

} // namespace

// Each call returns a new session with nothing created yet.
std::unique_ptr<SnapshotService> makeSystemSnapshotService()
{
    return std::make_unique<VssSnapshotService>();
}

} // namespace platform
