/*
 * Starts the desktop application and refuses to run unless the process is an administrator. It
 * then installs the first translation catalogue that matches the system's UI languages and tries
 * to enable long paths. A shared-memory segment keeps a second instance from starting. Finally it
 * applies the signed-in user's settings and runs the main window until it closes.
 */
#include <QApplication>
#include <QDebug>
#include <QLocale>
#include <QSharedMemory>
#include <QStyleFactory>
#include <QTranslator>

#include "catalogue.h"
#include "elevation.h"
#include "longpaths.h"
#include "mainwindow.h"
#include "status.h"
#include "userprofile.h"

namespace {

// The one key used both to clear a leftover segment and to create the instance guard, so the two
// always refer to the same segment.
constexpr char instanceKey[] = "Tessel-Harbor";
constexpr char applicationVersion[] = "1.56";

QString codeText(std::uint32_t code)
{
    return QString::fromStdString(platform::hexCode(code));
}

// A failed membership check is only logged; the result is still whatever `member` holds.
bool isRunningAsAdmin()
{
    const platform::ElevationCheck check = platform::checkElevation();
    if (check.checkFailed)
        qDebug() << "CheckTokenMembership failed with error:" << codeText(check.error);
    qDebug() << int(check.member);
    return check.member;
}

// The return value is ignored in main, so no outcome here stops startup; the failures are only
// logged.
bool enableLongPaths()
{
    const platform::LongPathResult result = platform::enableLongPaths();
    switch (result.outcome) {
    case platform::LongPathOutcome::Enabled:
        qDebug() << "LongPathsEnabled set to 1 successfully.";
        return true;
    case platform::LongPathOutcome::OpenFailed:
        qDebug() << "RegOpenKeyEx failed with error:" << codeText(result.status);
        return false;
    case platform::LongPathOutcome::WriteFailed:
        qDebug() << "RegSetValueEx failed with error:" << codeText(result.status);
        return false;
    case platform::LongPathOutcome::NotApplicable:
        break;
    }
    return false;
}

// A crashed instance can leave the segment behind on Unix; attaching and detaching the last
// reference removes such a leftover, while a live instance keeps its own attachment.
void clearStaleInstanceGuard()
{
    QSharedMemory stale(QString::fromLatin1(instanceKey));
    if (stale.attach())
        stale.detach();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("windowsvista")));

    // A non-administrator exits with status 1 before any translation, guard or window exists.
    if (!isRunningAsAdmin())
        return 1;

    QTranslator translator;
    // The translator is a local of main, so it outlives `exec()`; it is installed only when a
    // catalogue actually loaded.
    if (loadFirstCatalogue(translator, QLocale::system().uiLanguages()))
        QApplication::installTranslator(&translator);

    qDebug() << "Running with administrative privileges.";
    enableLongPaths();

    // This must come before `create`, or a segment left by a crashed run would make `create` fail
    // and look like a running instance.
    clearStaleInstanceGuard();
    // The guard lives until main returns, so the one-byte segment exists for as long as the window
    // runs; its contents are never used.
    QSharedMemory instanceGuard(QString::fromLatin1(instanceKey));
    if (!instanceGuard.create(1, QSharedMemory::ReadWrite)) {
        qDebug() << "Another instance is already running.";
        return 1;
    }

    QApplication::setApplicationVersion(QString::fromLatin1(applicationVersion));
    UserProfile::useSignedInUsersSettings();

    MainWindow window;
    window.show();
    // With no other settings, `exec` returns once the last window closes, and its code becomes the
    // process exit status.
    return QApplication::exec();
}
