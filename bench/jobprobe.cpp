#include "jobprobe.h"

#include "copyworker.h"
#include "mainwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTextBlock>
#include <QTextEdit>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sys/resource.h>

namespace JobProbe {
namespace {

constexpr qint64 plentyOfSpace = std::numeric_limits<qint64>::max() / 2;
constexpr int keepArchives = 10;

// The highest resident set size this process reached (ru_maxrss, in KiB on Linux).
long long peakResidentKiB()
{
    rusage usage = {};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : -1;
}

void printResult(const QElapsedTimer& clock)
{
    std::printf("result %lld %lld\n", static_cast<long long>(clock.nsecsElapsed()), peakResidentKiB());
    std::fflush(stdout);
}

// A failed job leaves its thread waiting for events that never come; there is nothing left to measure.
[[noreturn]] void failJob(const QString& error)
{
    std::fprintf(stderr, "job failed: %s\n", qPrintable(error));
    std::fflush(stderr);
    std::_Exit(2);
}

// What the receiving side keeps of the signals: enough to touch every argument, as a window would.
struct Received
{
    long long count = 0;
    long long bytes = 0;
    QString lastText;
};

void receiveAll(CopyWorker* worker, QObject* receiver, Received& received)
{
    const auto queued = Qt::QueuedConnection;
    QObject::connect(
        worker, &CopyWorker::progressUpdated, receiver, [&received](int, int) { ++received.count; }, queued);
    QObject::connect(
        worker, &CopyWorker::fileProgressUpdated, receiver,
        [&received](long long written, long long) {
            ++received.count;
            received.bytes += written;
        },
        queued);
    QObject::connect(
        worker, &CopyWorker::verifyUpdated, receiver, [&received](long long) { ++received.count; }, queued);
    QObject::connect(
        worker, &CopyWorker::deleteUpdated, receiver, [&received](int, int) { ++received.count; }, queued);
    QObject::connect(
        worker, &CopyWorker::copyFinished, receiver, [&received](bool) { ++received.count; }, queued);
    QObject::connect(
        worker, &CopyWorker::copyOccurred, receiver,
        [&received](const QString& path) {
            ++received.count;
            received.lastText = path;
        },
        queued);
    QObject::connect(
        worker, &CopyWorker::messageOccurred, receiver,
        [&received](const QString& message) {
            ++received.count;
            received.lastText = message;
        },
        queued);
    QObject::connect(worker, &CopyWorker::errorOccurred, receiver, &failJob, queued);
}

} // namespace

int runHeadless(int argc, char** argv, const QString& source, const QString& destination)
{
    QCoreApplication application(argc, argv);
    QThread thread;
    auto* worker = new CopyWorker(source, destination, plentyOfSpace, false, true, false, keepArchives);
    worker->moveToThread(&thread);

    QObject receiver;
    Received received;
    receiveAll(worker, &receiver, received);
    QObject::connect(&thread, &QThread::started, worker, &CopyWorker::startCopy);
    QObject::connect(worker, &CopyWorker::copyFinished, &thread, &QThread::quit);
    QObject::connect(worker, &CopyWorker::copyFinished, worker, &QObject::deleteLater);

    QElapsedTimer clock;
    // Queued, so it arrives after every signal the worker sent before its thread ended.
    QObject::connect(
        &thread, &QThread::finished, &receiver,
        [&clock]() {
            printResult(clock);
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    clock.start();
    thread.start();
    const int code = application.exec();
    thread.wait();
    return code;
}

int runInWindow(int argc, char** argv, const QString& source, const QString& destination, const QString& settingsFolder)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder);
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tessel-harbor"),
                           QStringLiteral("tessel-harbor"));
        // A closed local port: the update check fails at once instead of reaching the network.
        settings.setValue(QStringLiteral("General/UpdateUrl"), QStringLiteral("http://127.0.0.1:9/"));
    }

    MainWindow window;
    window.show();
    QElapsedTimer clock;
    // The window logs the elapsed time as the job's very last report; its first error ends the run.
    auto* logPane = window.findChild<QTextEdit*>(QStringLiteral("textEdit"));
    QObject::connect(logPane, &QTextEdit::textChanged, &window, [logPane, &clock]() {
        const QString line = logPane->document()->lastBlock().text();
        if (line.contains(QStringLiteral("Elapsed time:"))) {
            printResult(clock);
            QApplication::quit();
        } else if (line.contains(QStringLiteral(" - Error:"))) {
            failJob(line);
        }
    });

    window.start();
    clock.start();
    QMetaObject::invokeMethod(&window, "startCopy", Q_ARG(QString, source), Q_ARG(QString, destination),
                              Q_ARG(qint64, plentyOfSpace), Q_ARG(bool, false), Q_ARG(bool, true), Q_ARG(bool, false),
                              Q_ARG(int, keepArchives));
    return application.exec();
}

} // namespace JobProbe
