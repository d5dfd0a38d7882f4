/*
 * Runs the application's one window. At construction it sends an update check, reads the keep
 * count and the stored backup drive from a per-user INI file, and puts the progress circle and
 * spinner into placeholder widgets. The backup and restore buttons both end in startCopy, which
 * moves a new CopyWorker onto a new QThread, routes the worker's signals to the update and handle
 * slots, and records the pair in jobs. Before each new job and in the destructor, reclaimEndedJobs
 * detaches and quits any recorded job. start and stop switch the buttons and the spinner around
 * each job.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollBar>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTextCursor>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>
#include <QVersionNumber>

#include "circleprogressbar.h"
#include "copyworker.h"
#include "selectbackup.h"
#include "selectdrive.h"
#include "selectsettings.h"
#include "sizetext.h"
#include "spinnerwidget.h"
#include "userprofile.h"
#include "volumes.h"

namespace {

constexpr int defaultKeep = 10;
constexpr int trayMessageMs = 3000;
constexpr int stopWaitMs = 100;
// Byte counts are divided by this before they reach the int-valued QProgressBar.
constexpr qint64 mebibyte = 1048576;
constexpr char defaultUpdateUrl[] = "https://tessel-harbor.org/update.json";
constexpr char hddImage[] = ":/images/images/hdd.png";
constexpr char hddGreyImage[] = ":/images/images/hdd-grey.png";

// File counts are grouped the English way whatever the interface language.
QString numberText(qint64 count)
{
    // For example, 12345 is shown as 12,345.
    return QLocale(QLocale::English).toString(count);
}

QSettings openSettings()
{
    // IniFormat with UserScope picks the file from the organisation and application names, so
    // every call opens the same file.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, UserProfile::organisation, UserProfile::application);
}

void askForDrive()
{
    QMessageBox::information(nullptr, MainWindow::tr("Backup Notification"),
                             MainWindow::tr("Please select the destination drive"), QMessageBox::Ok);
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui_MainWindow)
{
    // onReplyFinished touches no ui member, so the request can go out before setupUi.
    sendUpdateRequest();
    worker = nullptr;
    drive.clear();

    ui->setupUi(this);
    // Pinning both the minimum and the maximum to the designed size makes the window
    // non-resizable.
    setMinimumSize(size());
    setMaximumSize(size());
    setWindowTitle(QStringLiteral("Tessel-Harbor"));
    // The layout sits on the designer placeholder so the progress circle fills it; the spinner is
    // placed the same way below.
    auto* progressLayout = new QVBoxLayout(ui->widget);

    QSettings settings = openSettings();
    log(tr("Welcome to Tessel-Harbor") + QLatin1Char(' ') + QApplication::applicationVersion());

    appData = false;
    keep = settings.value(QStringLiteral("General/Keep")).toInt();
    // A missing key reads as 0, so both an unset value and a stored zero fall back to defaultKeep
    // (10), which is written back at once.
    if (keep == 0) {
        keep = defaultKeep;
        settings.setValue(QStringLiteral("General/Keep"), keep);
        UserProfile::syncSettings(settings);
    }

    progressCircle = new CircleProgressBar(this);
    progressCircle->setRange(0, 100);
    // The percentage text takes the label's palette colour, so it matches the rest of the window.
    progressCircle->setTextColor(ui->label->palette().color(QPalette::WindowText));
    progressCircle->setValue(0);
    progressLayout->addWidget(progressCircle);

    spinner = new SpinnerWidget(this);
    auto* spinnerLayout = new QVBoxLayout(ui->widget_2);
    spinnerLayout->addWidget(spinner);

    ui->pushStop->setEnabled(false);
    log(tr("User Directory:") + QLatin1Char(' ') + getUserDirectory());

    // This must be read before chooseDriveAtStart, which matches volumes against it. An empty
    // value lets that method pick a drive itself.
    drive = settings.value(QStringLiteral("General/Drive")).toString();
    chooseDriveAtStart();

    ui->textEdit->setReadOnly(true);
    ui->progressBar_2->setStyleSheet(QStringLiteral(
        "QProgressBar {    border: 1px solid #d0d0d0;    border-radius: 1px;    background-color: #FFFFFF;    "
        "text-align: center;}QProgressBar::chunk {    background-color: #f89523;    width: 10px;}"));
}

MainWindow::~MainWindow()
{
    delete ui;
    // Asks the current worker to stop and waits up to stopWaitMs for its thread.
    if (worker && thread && thread->isRunning()) {
        worker->requestStop();
        thread->wait(stopWaitMs);
    }
    // The thread pointers are copied first because reclaimEndedJobs clears jobs. A QPointer turns
    // null once its thread is deleted, so the wait loop skips threads that are already gone.
    QList<QPointer<QThread>> threads;
    for (const Job& job : std::as_const(jobs))
        threads.append(job.thread);
    reclaimEndedJobs();
    for (const QPointer<QThread>& idle : threads) {
        if (idle)
            idle->wait(stopWaitMs);
    }
}

void MainWindow::sendUpdateRequest()
{
    auto* network = new QNetworkAccessManager(this);
    connect(network, &QNetworkAccessManager::finished, this, &MainWindow::onReplyFinished);
    // A General/UpdateUrl entry in the settings file replaces the built-in address.
    const QString url =
        openSettings().value(QStringLiteral("General/UpdateUrl"), QString::fromLatin1(defaultUpdateUrl)).toString();
    // TolerantMode accepts a hand-edited value with common mistakes instead of rejecting it.
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    network->get(request);
}

QString MainWindow::driveSummary(const Volume& volume)
{
    // Reads as the volume's display name, its free space, "on", then its total size, with both
    // sizes formatted by sizeText.
    return Volumes::displayName(volume.rootPath) + QLatin1Char(' ') + sizeToText(volume.bytesFree) + QLatin1Char(' ') +
           tr("on") + QLatin1Char(' ') + sizeToText(volume.bytesTotal);
}

void MainWindow::chooseDriveAtStart()
{
    // A volume holding the home folder or the system is picked only when it is the stored drive,
    // never automatically.
    const QString homeRoot = Volumes::rootOf(getUserDirectory());
    bool matched = false;
    for (const Volume& volume : Volumes::mounted()) {
        if (!volume.isValid || !volume.isReady)
            continue;
        const bool isStoredDrive = volume.rootPath == drive;
        const bool isFirstCandidate =
            drive.isEmpty() && volume.rootPath != homeRoot && volume.rootPath != Volumes::systemRoot();
        if (!isStoredDrive && !isFirstCandidate)
            continue;
        ui->label_5->setText(driveSummary(volume));
        log(tr("Backup Drive:") + QLatin1Char(' ') + driveSummary(volume));
        ui->pushDrive->setIcon(QIcon(QString::fromLatin1(hddImage)));
        // Once a volume matches, drive becomes non-empty, so isFirstCandidate is false for every
        // later volume. Only the first qualifying volume is taken, or the stored one.
        drive = volume.rootPath;
        matched = true;
    }
    // drive still holds a stored root even when that volume is not mounted, which is why
    // on_pushBackup_clicked checks the mounted volumes again.
    if (!matched) {
        ui->pushBackup->setEnabled(false);
        ui->pushButton->setEnabled(false);
    }
}

QString MainWindow::getUserDirectory()
{
    return UserProfile::userDirectory();
}

void MainWindow::on_pushBackup_clicked()
{
    if (drive.isEmpty()) {
        askForDrive();
        return;
    }
    // The drive is checked again at click time, since it may have gone away after it was chosen.
    bool found = false;
    qint64 freeSpace = 0;
    for (const Volume& volume : Volumes::mounted()) {
        if (volume.isValid && volume.isReady && volume.rootPath == drive) {
            freeSpace = volume.bytesFree;
            found = true;
        }
    }
    // A vanished drive is forgotten in memory only, since the settings still hold it. Its icon
    // turns grey and no job starts.
    if (!found) {
        ui->pushDrive->setIcon(QIcon(QString::fromLatin1(hddGreyImage)));
        drive.clear();
        ui->label_5->clear();
        return;
    }
    start();
    // The timestamp holds only digits and hyphens, so each run gets a new folder under Backups.
    const QString timeStamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    // A backup passes the drive's free bytes, overwrite false and backup true. A restore swaps
    // source and destination and passes 0 for free space.
    startCopy(getUserDirectory(), drive + QStringLiteral("Backups/") + timeStamp, freeSpace, false, true, appData,
              keep);
}

void MainWindow::on_pushButton_clicked()
{
    if (drive.isEmpty()) {
        askForDrive();
        return;
    }
    auto* browser = new selectbackup(drive + QStringLiteral("Backups/"), this);
    // exec blocks until the dialog closes. getResult stays empty unless the user chose Restore,
    // and in that case nothing happens.
    browser->exec();
    const QString archive = browser->getResult();
    // The dialog's checkbox becomes the overwrite flag of the restore.
    const bool overwrite = browser->getCheckBox();
    if (archive.isEmpty())
        return;

    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, tr("Restore"), tr("Are you sure you want to restore archive:") + QLatin1Char(' ') + archive +
                                 QLatin1Char('?'),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;

    start();
    startCopy(drive + QStringLiteral("Backups/") + archive, getUserDirectory(), 0, overwrite, false, appData, keep);
}

void MainWindow::on_pushDrive_clicked()
{
    auto* picker = new selectdrive(this);
    picker->exec();
    const QString chosen = picker->getDrive();
    // A cancelled picker keeps the old drive; the buttons are disabled only when no drive was set
    // before.
    if (chosen.isEmpty()) {
        if (drive.isEmpty()) {
            ui->pushBackup->setEnabled(false);
            ui->pushButton->setEnabled(false);
        }
        return;
    }
    drive = chosen;
    QSettings settings = openSettings();
    // Saved at once so chooseDriveAtStart finds the drive on the next launch.
    settings.setValue(QStringLiteral("General/Drive"), drive);
    UserProfile::syncSettings(settings);
    ui->pushDrive->setIcon(QIcon(QString::fromLatin1(hddImage)));
    ui->label_5->setText(picker->getLabel());
    log(tr("Backup Drive:") + QLatin1Char(' ') + picker->getLabel());
    ui->pushBackup->setEnabled(true);
    ui->pushButton->setEnabled(true);
}

void MainWindow::on_pushSettings_clicked()
{
    auto* dialog = new selectsettings(this);
    QSettings settings = openSettings();
    // The keep count is read again from the file rather than taken from the member. Whatever the
    // dialog returns is then saved, even if it is unchanged.
    keep = settings.value(QStringLiteral("General/Keep")).toInt();
    dialog->setPast(keep);
    dialog->exec();
    keep = dialog->getPast();
    settings.setValue(QStringLiteral("General/Keep"), keep);
    UserProfile::syncSettings(settings);
}

void MainWindow::startCopy(QString source, QString desination, qint64 freeSpace, bool overwrite, bool backup,
                          bool appData, int keep)
{
    // Cleared first so handleError reports and notifies only the first error of this job.
    firstError.clear();
    if (source.isEmpty() || desination.isEmpty()) {
        ui->label->setText(QStringLiteral("Please select both source and destination directories"));
        return;
    }
    // Jobs from earlier runs are released before the worker and thread members are replaced.
    reclaimEndedJobs();
    progressCircle->setValue(0);

    // The worker has no parent, because moveToThread refuses objects that have one; deleteLater
    // manages its lifetime instead.
    worker = new CopyWorker(source, desination, freeSpace, overwrite, backup, appData, keep, nullptr);
    thread = new QThread();
    worker->moveToThread(thread);

    // The worker now lives in the new thread, so its signals are queued onto the GUI thread, and
    // startCopy runs in the new thread once it starts.
    connect(thread, &QThread::started, worker, &CopyWorker::startCopy);
    connect(worker, &CopyWorker::verifyUpdated, this, &MainWindow::updateVerify);
    connect(worker, &CopyWorker::deleteUpdated, this, &MainWindow::updateDelete);
    connect(worker, &CopyWorker::progressUpdated, this, &MainWindow::updateProgress);
    connect(worker, &CopyWorker::fileProgressUpdated, this, &MainWindow::fileUpdateProgress);
    connect(worker, &CopyWorker::copyFinished, this, &MainWindow::handleCopyFinished);
    connect(worker, &CopyWorker::errorOccurred, this, &MainWindow::handleError);
    connect(worker, &CopyWorker::messageOccurred, this, &MainWindow::handleMessage);
    connect(worker, &CopyWorker::copyOccurred, this, &MainWindow::handleCopy);
    // On a normal finish the thread quits and the worker deletes itself. QThread::finished then
    // deletes the thread, which nulls the QPointer members and job entries.
    connect(worker, &CopyWorker::copyFinished, thread, &QThread::quit);
    connect(worker, &CopyWorker::copyFinished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);

    jobs.append({thread, worker});
    // The thread starts only after every connection is made, so no early signal is lost.
    thread->start(QThread::InheritPriority);
}

// A job that ended with an error or a stop leaves its thread idle: quit it and let its worker go
// with it, without waiting. Its late reports no longer reach the window.
void MainWindow::reclaimEndedJobs()
{
    for (const Job& job : std::as_const(jobs)) {
        if (job.worker) {
            disconnect(job.worker, nullptr, this, nullptr);
            job.worker->deleteLater();
        }
        if (job.thread)
            job.thread->quit();
    }
    jobs.clear();
}

void MainWindow::on_pushStop_clicked()
{
    // Waits up to stopWaitMs, then drops the worker pointer so a second Stop does nothing. The job
    // itself stays in jobs until it is reclaimed.
    if (worker && thread && thread->isRunning()) {
        worker->requestStop();
        thread->wait(stopWaitMs);
    }
    worker = nullptr;
}

void MainWindow::on_pushExit_clicked()
{
    close();
}

void MainWindow::handleMessage(const QString& error)
{
    ui->label->setText(error);
    log(error);
}

void MainWindow::handleError(const QString& error)
{
    ui->label->setText(tr("Error:") + QLatin1Char(' ') + error);
    // Only a job's first error is logged, empties the circle and raises a tray message; later
    // errors only replace the status label.
    if (firstError.isEmpty()) {
        firstError = error;
        log(tr("Error:") + QLatin1Char(' ') + firstError);
        progressCircle->setValue(0);
        notifyInTray(tr("Error:") + QLatin1Char(' ') + firstError);
    }
    stop();
}

void MainWindow::handleCopyFinished(bool success)
{
    // A job that reported any error counts as failed even when the worker signals success, and the
    // label then shows the first error.
    if (success && firstError.isEmpty()) {
        ui->label->setText(tr("Copy completed successfully"));
        log(tr("Copy completed successfully"));
        // Restores the 0..100 range that updateProgress replaced with the file count, then empties
        // the circle.
        progressCircle->setMaximum(100);
        progressCircle->setValue(0);
        notifyInTray(tr("Copy completed successfully"));
    } else {
        ui->label->setText(firstError);
        log(firstError);
    }
    // Free space is read again after the job, so the drive label shows the space left after the
    // copy.
    for (const Volume& volume : Volumes::mounted()) {
        if (volume.isValid && volume.isReady && volume.rootPath == drive) {
            ui->label_5->setText(driveSummary(volume));
            log(tr("Backup Drive:") + QLatin1Char(' ') + driveSummary(volume));
        }
    }
    stop();
}

// A desktop without a tray (offscreen, a bare X server) simply gets no notification.
void MainWindow::notifyInTray(const QString& text)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    QSystemTrayIcon tray(QIcon(QString::fromLatin1(hddImage)));
    tray.setVisible(true);
    tray.showMessage(tr("Backup Notification"), text, QSystemTrayIcon::Information, trayMessageMs);
}

void MainWindow::start()
{
    showJobRunning(true);
    spinner->start();
}

void MainWindow::stop()
{
    showJobRunning(false);
    spinner->stop();
}

// While a job runs only Stop is available.
void MainWindow::showJobRunning(bool running)
{
    ui->pushBackup->setEnabled(!running);
    ui->pushStop->setEnabled(running);
    ui->pushButton->setEnabled(!running);
    ui->pushDrive->setEnabled(!running);
    ui->pushExit->setEnabled(!running);
    ui->pushPaste->setEnabled(!running);
    ui->pushSettings->setEnabled(!running);
}

void MainWindow::handleCopy(const QString& fn)
{
    // Native separators are turned into '/' first, so the split leaves only the file name as the
    // last element.
    ui->label_4->setText(QDir::fromNativeSeparators(fn).split(QLatin1Char('/')).constLast());
}

void MainWindow::updateProgress(int filesCopied, int totalFiles)
{
    // The maximum is set before the value because setValue drops values above the current maximum.
    // With the old maximum of 100, a report of 150 of 400 files would be ignored.
    progressCircle->setMaximum(totalFiles);
    progressCircle->setValue(filesCopied);
    ui->label->setText(tr("Processing... (%1 / %2)").arg(numberText(filesCopied), numberText(totalFiles)));
}

void MainWindow::fileUpdateProgress(qint64 filesCopied, qint64 totalFiles)
{
    // Scaled to mebibytes to fit the int range: 5 GiB of bytes becomes 5120.
    ui->progressBar_2->setMaximum(int(totalFiles / mebibyte));
    ui->progressBar_2->setValue(int(filesCopied / mebibyte));
}

void MainWindow::updateVerify(qint64 filesVerified)
{
    // Verification reports only a byte count, so the circle is emptied and the label shows the
    // size checked.
    progressCircle->setValue(0);
    ui->label->setText(tr("Verifying... %1").arg(sizeToText(filesVerified)));
}

void MainWindow::updateDelete(int filesDeleted, int filesCopied)
{
    ui->label->setText(
        QStringLiteral("Deleting... (%1 / %2 files)").arg(numberText(filesDeleted), numberText(filesCopied)));
}

void MainWindow::log(QString text)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    ui->textEdit->append(QStringLiteral("%1 - %2").arg(stamp).arg(text));
    // Moving the cursor to the end and keeping it visible scrolls the log to the newest line.
    QTextCursor cursor = ui->textEdit->textCursor();
    cursor.movePosition(QTextCursor::End);
    ui->textEdit->setTextCursor(cursor);
    ui->textEdit->ensureCursorVisible();
}

QString MainWindow::sizeToText(qint64 bytes)
{
    return sizeText(bytes);
}

void MainWindow::on_pushPaste_clicked()
{
    QApplication::clipboard()->setText(ui->textEdit->toPlainText(), QClipboard::Clipboard);
}

void MainWindow::onReplyFinished(QNetworkReply* reply)
{
    // Scheduled first so that every return path below releases the reply; the reply stays usable
    // until control returns to the event loop.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << "Network error:" << reply->errorString();
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    if (document.isNull() || !document.isObject()) {
        qDebug() << "Invalid JSON response.";
        return;
    }
    const QJsonObject answer = document.object();
    const QString latest = answer.value(QStringLiteral("version")).toString();
    const QString downloadUrl = answer.value(QStringLiteral("download_url")).toString();
    const QString releaseNotes = answer.value(QStringLiteral("release_notes")).toString();

    const QVersionNumber current = QVersionNumber::fromString(QApplication::applicationVersion());
    // A result of ≤ 0 covers both equal and older versions. A missing or unparsable version string
    // gives an empty number, which never compares above the current one.
    if (QVersionNumber::compare(QVersionNumber::fromString(latest), current) <= 0) {
        qDebug() << "Your software is up to date.";
        return;
    }
    // The answer comes from the network: shown as plain text so it cannot inject markup or links.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Update Available"),
                    tr("A new version (%1) is available! Download from: %2").arg(latest, downloadUrl), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    qDebug() << "New version available:" << latest;
    qDebug() << "Release notes:" << releaseNotes;
    qDebug() << "Download URL:" << downloadUrl;
}
