#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

class CircleProgressBar;
class CopyWorker;
class QNetworkReply;
class QThread;
class SpinnerWidget;
class Ui_MainWindow;
struct Volume;

// The one window: chooses the backup drive, launches backup and restore jobs on worker threads and
// shows what they report.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void start();
    void stop();
    QString getUserDirectory();
    void log(QString text);
    QString sizeToText(qint64 bytes);

private slots:
    void on_pushButton_clicked();
    void on_pushStop_clicked();
    void on_pushBackup_clicked();
    void startCopy(QString source, QString desination, qint64 freeSpace, bool overwrite, bool backup, bool appData,
                   int keep);
    void updateProgress(int filesCopied, int totalFiles);
    void fileUpdateProgress(qint64 filesCopied, qint64 totalFiles);
    void updateVerify(qint64 filesVerified);
    void updateDelete(int filesDeleted, int filesCopied);
    void handleCopyFinished(bool success);
    void handleError(const QString& error);
    void handleMessage(const QString& error);
    void handleCopy(const QString& fn);
    void on_pushDrive_clicked();
    void on_pushSettings_clicked();
    void on_pushPaste_clicked();
    void on_pushExit_clicked();
    void onReplyFinished(QNetworkReply* reply);

private:
    // A launched job. One that ended with an error or a stop keeps its thread idle until reclaimed.
    struct Job
    {
        QPointer<QThread> thread;
        QPointer<CopyWorker> worker;
    };

    void sendUpdateRequest();
    void chooseDriveAtStart();
    QString driveSummary(const Volume& volume);
    void notifyInTray(const QString& text);
    void showJobRunning(bool running);
    void reclaimEndedJobs();

    // Guarded: a finished job's thread and worker delete themselves.
    QPointer<QThread> thread;
    QPointer<CopyWorker> worker;
    CircleProgressBar* progressCircle = nullptr;
    SpinnerWidget* spinner = nullptr;
    Ui_MainWindow* ui = nullptr;
    QString firstError;
    QString drive;
    bool appData = false;
    int keep = 0;
    QList<Job> jobs;
};
