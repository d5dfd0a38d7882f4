/*
 * Builds a mounted filesystem for one test by running mount and mkfs as child processes. The
 * constructor stops at the first failure, recording it in reason and leaving mounted false. tmpfs
 * is mounted directly; ext4 and btrfs are formatted on an image file inside the temporary folder
 * and loop-mounted. The destructor unmounts only a mounted volume, and the QTemporaryDir member,
 * destroyed after the destructor body, then removes the folder.
 */
#include "testvolume.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// Each command gets 60 seconds.
constexpr int commandTimeoutMs = 60000;

QString kindName(TestVolume::Kind kind)
{
    switch (kind) {
    case TestVolume::Kind::Tmpfs:
        return QStringLiteral("tmpfs");
    case TestVolume::Kind::Ext4:
        return QStringLiteral("ext4");
    case TestVolume::Kind::Btrfs:
        return QStringLiteral("btrfs");
    }
    return {};
}

} // namespace

bool TestVolume::canMount()
{
    return geteuid() == 0;
}

TestVolume::TestVolume(Kind kind, int sizeMiB)
{
    if (!canMount()) {
        reason = QStringLiteral("mounting a test volume needs root");
        return;
    }
    if (!work.isValid()) {
        reason = QStringLiteral("no temporary folder");
        return;
    }
    mountDir = work.path() + QStringLiteral("/mnt");
    QDir().mkpath(mountDir);
    const QString size = QString::number(sizeMiB) + QLatin1Char('M');

    if (kind == Kind::Tmpfs) {
        mounted = run(QStringLiteral("mount"),
                      {"-t", "tmpfs", "-o", "size=" + size, "tessel-test", mountDir});
        return;
    }

    const QString mkfs = kind == Kind::Ext4 ? QStringLiteral("mkfs.ext4") : QStringLiteral("mkfs.btrfs");
    if (QStandardPaths::findExecutable(mkfs, {"/usr/sbin", "/sbin", "/usr/bin"}).isEmpty()) {
        reason = mkfs + QStringLiteral(" is not installed");
        return;
    }
    // btrfs refuses images below about 110 MiB.
    const int imageMiB = kind == Kind::Btrfs ? qMax(sizeMiB, 128) : sizeMiB;
    image = work.path() + QStringLiteral("/volume.img");
    QFile file(image);
    // The size is in bytes: 64 MiB is 64 << 20 = 67108864.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(imageMiB) << 20)) {
        reason = QStringLiteral("cannot create the image file");
        return;
    }
    file.close();
    // -F and -f are the force flags of the two tools for formatting a plain file.
    const QStringList mkfsArgs = kind == Kind::Ext4 ? QStringList{"-q", "-F", image} : QStringList{"-q", "-f", image};
    if (!run(mkfs, mkfsArgs))
        return;
    mounted = run(QStringLiteral("mount"), {"-t", kindName(kind), "-o", "loop", image, mountDir});
}

TestVolume::~TestVolume()
{
    // When a normal unmount fails, a lazy unmount with -l is tried.
    if (mounted && !run(QStringLiteral("umount"), {mountDir}))
        run(QStringLiteral("umount"), {"-l", mountDir});
}

bool TestVolume::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A timeout, a crash or a non-zero exit all count as failure; channels are merged so the
    // reason carries the tool's own messages.
    if (!process.waitForFinished(commandTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        reason = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(" failed: ") +
                 QString::fromLocal8Bit(process.readAll()).trimmed();
        return false;
    }
    return true;
}
