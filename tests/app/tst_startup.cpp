// Starts the real executable: one instance at a time, a window that closes like any desktop
// window, and no start without root.
#include "unprivileged.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char executable[] = TESSEL_EXECUTABLE;
constexpr char instanceKey[] = "Tessel-Harbor";
constexpr int startTimeoutMs = 60000;
constexpr int exitTimeoutMs = 30000;

// The guard segment exists exactly while an instance holds it.
bool guardHeld()
{
    QSharedMemory probe(QString::fromLatin1(instanceKey));
    if (!probe.attach(QSharedMemory::ReadOnly))
        return false;
    probe.detach();
    return true;
}

// A display of its own, so the window can be closed the way a window manager closes it.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            reason = QStringLiteral("Xvfb is not installed");
            return;
        }
        // -displayfd picks a free display and writes its number once the server accepts clients.
        server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        while (server.waitForReadyRead(startTimeoutMs)) {
            if (server.canReadLine()) {
                name = QLatin1Char(':') + QString::fromLatin1(server.readLine()).trimmed();
                break;
            }
        }
        if (name.size() < 2) {
            reason = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(server.readAllStandardError());
            return;
        }
        connection = xcb_connect(name.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(connection))
            reason = QStringLiteral("cannot connect to Xvfb on ") + name;
    }

    ~VirtualDisplay()
    {
        if (connection)
            xcb_disconnect(connection);
        server.terminate();
        if (!server.waitForFinished(exitTimeoutMs))
            server.kill();
    }

    bool isReady() const { return reason.isEmpty(); }
    QString whyNot() const { return reason; }
    QString displayName() const { return name; }

    // The largest mapped top-level window of the program, or 0.
    xcb_window_t applicationWindow()
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
        if (!tree)
            return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        xcb_window_t best = 0;
        int bestArea = 0;
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const xcb_window_t window = children[i];
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
                xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
                &std::free);
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || !isProgramWindow(window))
                continue;
            std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
            const int area = geometry ? geometry->width * geometry->height : 0;
            if (area > bestArea) {
                best = window;
                bestArea = area;
            }
        }
        return best;
    }

    // What a window manager sends when the user clicks the close button.
    void requestClose(xcb_window_t window)
    {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(connection);
    }

private:
    xcb_atom_t atom(const char* atomName)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(
                connection,
                xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(atomName)), atomName), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // WM_CLASS starts with the instance name, which is the executable's name.
    bool isProgramWindow(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
                                   nullptr),
            &std::free);
        if (!reply)
            return false;
        const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
        const int length = xcb_get_property_value_length(reply.get());
        return QByteArray(value, length).startsWith("tessel-harbor");
    }

    QProcess server;
    QString name;
    QString reason;
    xcb_connection_t* connection = nullptr;
};

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void secondStartEndsWithCodeOne();
    void killedInstanceDoesNotBlockNextStart();
    void closedWindowEndsCleanly();
    void unprivilegedStartEndsWithCodeOne();

private:
    QProcess* start(const QString& display = {});
    bool waitUntilUp(QProcess* instance);
    static QString output(QProcess* instance);

    QTemporaryDir privateTemp;
    std::unique_ptr<QTemporaryDir> home;
    std::vector<std::unique_ptr<QProcess>> instances;
};

void StartupTest::initTestCase()
{
    if (geteuid() != 0)
        QSKIP("the program runs only as root; run the tests as root");
    QVERIFY2(QFile::exists(QString::fromLocal8Bit(executable)), executable);

    // The guard's key file lives in the temporary folder, so a folder of our own keeps these
    // instances apart from any other Tessel-Harbor running on this machine. Others may enter it,
    // for the start as user nobody.
    QVERIFY(privateTemp.isValid());
    QVERIFY(QFile::setPermissions(privateTemp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                          QFile::ExeGroup | QFile::ExeOther));
    qputenv("TMPDIR", QFile::encodeName(privateTemp.path()));
}

void StartupTest::init()
{
    home = std::make_unique<QTemporaryDir>(privateTemp.path() + QStringLiteral("/home-XXXXXX"));
    QVERIFY(home->isValid());
    QVERIFY(!guardHeld());
}

void StartupTest::cleanup()
{
    for (const auto& instance : instances) {
        if (instance->state() != QProcess::NotRunning) {
            instance->kill();
            instance->waitForFinished(exitTimeoutMs);
        }
    }
    instances.clear();
    // A killed instance leaves its segment; the program mends that, and so does this probe.
    guardHeld();
}

// Offscreen unless a display is given. HOME and the configuration folder are temporary, and the
// variables of an elevating user are dropped, so no real settings file is read or written.
QProcess* StartupTest::start(const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"SUDO_UID", "SUDO_GID", "SUDO_USER", "PKEXEC_UID", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home->path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home->path() + QStringLiteral("/.config"));
    if (display.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display);
    }

    instances.push_back(std::make_unique<QProcess>());
    QProcess* instance = instances.back().get();
    instance->setProcessEnvironment(environment);
    const QString log = home->filePath(QStringLiteral("instance-%1.log").arg(instances.size()));
    instance->setProperty("log", log);
    instance->setStandardErrorFile(log);
    instance->start(QString::fromLocal8Bit(executable), {});
    return instance;
}

// Up means: past the elevation check and the guard, with its event loop running. The guard is not
// probed here: attaching to a segment left by a killed instance would remove it and hide whether
// the program copes with it.
bool StartupTest::waitUntilUp(QProcess* instance)
{
    if (!instance->waitForStarted(startTimeoutMs))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!output(instance).contains(QStringLiteral("Running with administrative privileges."))) {
        if (instance->state() == QProcess::NotRunning || waited.elapsed() > startTimeoutMs)
            return false;
        QTest::qWait(100);
    }
    QTest::qWait(2000);
    return instance->state() == QProcess::Running;
}

QString StartupTest::output(QProcess* instance)
{
    QFile log(instance->property("log").toString());
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

void StartupTest::secondStartEndsWithCodeOne()
{
    QProcess* first = start();
    QVERIFY2(waitUntilUp(first), qPrintable(output(first)));
    QVERIFY(guardHeld());

    QProcess* second = start();
    QVERIFY(second->waitForFinished(startTimeoutMs));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 1);
    QVERIFY2(output(second).contains(QStringLiteral("Another instance is already running.")),
             "the second start did not say why it ended");

    QTest::qWait(500);
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(guardHeld());
}

// SIGTERM ends the program by the signal's default action, as a crash would: its segment stays
// behind, and the next start must not take it for a running instance.
void StartupTest::killedInstanceDoesNotBlockNextStart()
{
    QProcess* first = start();
    QVERIFY2(waitUntilUp(first), qPrintable(output(first)));
    first->terminate();
    QVERIFY(first->waitForFinished(exitTimeoutMs));

    QProcess* next = start();
    QVERIFY2(waitUntilUp(next), qPrintable(output(next)));
    QVERIFY(guardHeld());
}

// Closed through its window, the program leaves its event loop, returns 0 and releases the guard
// itself; a later start then succeeds.
void StartupTest::closedWindowEndsCleanly()
{
    VirtualDisplay display;
    if (!display.isReady())
        QSKIP(qPrintable(display.whyNot()));

    for (int round = 0; round < 2; ++round) {
        QProcess* instance = start(display.displayName());
        QVERIFY2(waitUntilUp(instance), qPrintable(output(instance)));
        if (round == 0) {
            QProcess* second = start(display.displayName());
            QVERIFY(second->waitForFinished(startTimeoutMs));
            QCOMPARE(second->exitCode(), 1);
        }

        xcb_window_t window = 0;
        QTRY_VERIFY_WITH_TIMEOUT((window = display.applicationWindow()) != 0, startTimeoutMs);
        display.requestClose(window);

        QVERIFY(instance->waitForFinished(exitTimeoutMs));
        QCOMPARE(instance->exitStatus(), QProcess::NormalExit);
        QCOMPARE(instance->exitCode(), 0);
        QVERIFY2(!guardHeld(), "the closed instance left its guard behind");
    }
}

void StartupTest::unprivilegedStartEndsWithCodeOne()
{
    if (!canDropPrivileges())
        QSKIP("there is no user nobody to start the program as");

    // A folder user nobody can read, write and enter, with a copy of the executable.
    QVERIFY(QFile::setPermissions(home->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    const QString copy = home->path() + QStringLiteral("/tessel-harbor");
    QVERIFY(QFile::copy(QString::fromLocal8Bit(executable), copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    const QString logPath = home->path() + QStringLiteral("/stderr.log");

    const std::string program = copy.toStdString();
    const std::vector<std::string> variables = {
        "HOME=" + home->path().toStdString(), "XDG_CONFIG_HOME=" + home->path().toStdString() + "/.config",
        "QT_QPA_PLATFORM=offscreen", "LANG=C.UTF-8", "PATH=/usr/bin:/bin"};
    std::vector<char*> environment;
    for (const std::string& variable : variables)
        environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};

    const int log = open(logPath.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(log >= 0);
    const int code = runUnprivileged([&]() {
        // A program that wrongly starts would run on; the alarm outlives exec and ends it.
        alarm(60);
        dup2(log, STDERR_FILENO);
        execve(program.c_str(), arguments, environment.data());
        return 126;
    });
    close(log);

    QFile logFile(logPath);
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QString written = QString::fromLocal8Bit(logFile.readAll());
    QCOMPARE(code, 1);
    QVERIFY2(!written.contains(QStringLiteral("Running with administrative privileges.")), qPrintable(written));
    QVERIFY(!guardHeld());
}

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
