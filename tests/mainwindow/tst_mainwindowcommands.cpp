#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "mainwindow.h"
#include "testfiles.h"
#include "testvolume.h"
#include "windowfixture.h"

namespace {

QPushButton* button(QWidget& window, const char* name)
{
    return window.findChild<QPushButton*>(QLatin1String(name));
}

QString labelText(MainWindow& window, const char* name)
{
    return window.findChild<QLabel*>(QLatin1String(name))->text();
}

// Selects the browser's first archive; closes the browser when it lists none, so the test cannot hang.
bool clickFirstItem(QWidget* dialog)
{
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("listWidget"));
    if (!list || list->count() == 0) {
        dialog->close();
        return false;
    }
    emit list->itemClicked(list->item(0));
    return true;
}

// Chooses the first archive in the browser, with or without "Overwrite files", then answers the
// confirmation question with `answer`.
void restoreFirstArchive(bool overwrite, QMessageBox::StandardButton answer)
{
    whenModalShows("selectbackup", [overwrite, answer](QWidget* browser) {
        if (!clickFirstItem(browser))
            return;
        browser->findChild<QCheckBox*>(QStringLiteral("chkBoxRemove"))->setChecked(overwrite);
        whenModalShows("QMessageBox", [answer](QWidget* box) { answerMessageBox(box, answer); });
        button(*browser, "pushButton_2")->click();
    });
}

// The job's last words: "Copy completed successfully" in the log, then the elapsed time.
bool waitForJobEnd(MainWindow& window)
{
    return QTest::qWaitFor([&window] { return labelText(window, "label").startsWith(QStringLiteral("Elapsed")); },
                           20000) &&
           !button(window, "pushStop")->isEnabled();
}

int successCount(MainWindow& window)
{
    return WindowFixture::logTexts(window).count(QStringLiteral("Copy completed successfully"));
}

} // namespace

class TestMainWindowCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationVersion(QStringLiteral("1.56")); }

    void backupAndRestore();
    void restoreNotConfirmed();
    void backupWithoutDriveAsksForOne();
    void backupAfterDriveVanished();
    void settingsStoresKeepHoweverClosed();
    void driveChoiceIsStored();
    void drivePickerWithoutChoiceKeepsDrive();
};

void TestMainWindowCommands::backupAndRestore()
{
    TestVolume volume(TestVolume::Kind::Tmpfs);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    WindowFixture fixture;
    fixture.writeProfileFile(QStringLiteral("Documents/changed.txt"), "archived content");
    fixture.writeProfileFile(QStringLiteral("Documents/deleted.txt"), "deleted by mistake");
    fixture.writeProfileFile(QStringLiteral("Music/untouched.txt"), "same");
    fixture.setSetting(QStringLiteral("General/Drive"), volume.mountPoint() + QLatin1Char('/'));

    MainWindow window;
    QTest::mouseClick(button(window, "pushBackup"), Qt::LeftButton);
    QVERIFY(waitForJobEnd(window));
    QCOMPARE(successCount(window), 1);

    const QString home = fixture.home();
    fixture.writeProfileFile(QStringLiteral("Documents/changed.txt"), "edited since");
    QVERIFY(QFile::remove(home + QStringLiteral("Documents/deleted.txt")));
    fixture.writeProfileFile(QStringLiteral("Documents/new.txt"), "made after the backup");

    window.findChild<QLabel*>(QStringLiteral("label"))->clear();
    restoreFirstArchive(false, QMessageBox::Yes);
    QTest::mouseClick(button(window, "pushButton"), Qt::LeftButton);
    QVERIFY(waitForJobEnd(window));
    QCOMPARE(successCount(window), 2);
    QCOMPARE(readTestFile(home + QStringLiteral("Documents/deleted.txt")), QByteArray("deleted by mistake"));
    QCOMPARE(readTestFile(home + QStringLiteral("Documents/changed.txt")), QByteArray("edited since"));

    window.findChild<QLabel*>(QStringLiteral("label"))->clear();
    restoreFirstArchive(true, QMessageBox::Yes);
    QTest::mouseClick(button(window, "pushButton"), Qt::LeftButton);
    QVERIFY(waitForJobEnd(window));
    QCOMPARE(successCount(window), 3);
    QCOMPARE(readTestFile(home + QStringLiteral("Documents/changed.txt")), QByteArray("archived content"));
    QCOMPARE(readTestFile(home + QStringLiteral("Documents/new.txt")), QByteArray("made after the backup"));
    QCOMPARE(readTestFile(home + QStringLiteral("Music/untouched.txt")), QByteArray("same"));
    // The archive itself is left as it was.
    const QString archives = volume.mountPoint() + QStringLiteral("/Backups/");
    const QString archive = QDir(archives).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0);
    QVERIFY(!QFileInfo::exists(archives + archive + QStringLiteral("/Documents/new.txt")));
}

void TestMainWindowCommands::restoreNotConfirmed()
{
    TestVolume volume(TestVolume::Kind::Tmpfs);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    WindowFixture fixture;
    const QString archive = volume.mountPoint() + QStringLiteral("/Backups/2025-03-01-14-05-09");
    QDir().mkpath(archive);
    QFile record(archive + QStringLiteral(".ini"));
    QVERIFY(record.open(QIODevice::WriteOnly));
    record.close();
    QFile payload(archive + QStringLiteral("/restored.txt"));
    QVERIFY(payload.open(QIODevice::WriteOnly));
    payload.close();
    fixture.setSetting(QStringLiteral("General/Drive"), volume.mountPoint() + QLatin1Char('/'));

    MainWindow window;
    QString question;
    whenModalShows("selectbackup", [&question](QWidget* browser) {
        if (!clickFirstItem(browser))
            return;
        whenModalShows("QMessageBox", [&question](QWidget* box) {
            question = qobject_cast<QMessageBox*>(box)->text();
            answerMessageBox(box, QMessageBox::No);
        });
        button(*browser, "pushButton_2")->click();
    });
    QTest::mouseClick(button(window, "pushButton"), Qt::LeftButton);
    QCOMPARE(question, QStringLiteral("Are you sure you want to restore archive: 2025-03-01-14-05-09?"));
    QVERIFY(!button(window, "pushStop")->isEnabled());
    QVERIFY(button(window, "pushBackup")->isEnabled());
    QTest::qWait(200);
    QVERIFY(!QFileInfo::exists(fixture.home() + QStringLiteral("restored.txt")));
}

void TestMainWindowCommands::backupWithoutDriveAsksForOne()
{
    WindowFixture fixture;
    fixture.setSetting(QStringLiteral("General/Drive"), QString());
    MainWindow window;
    if (!labelText(window, "label_5").isEmpty())
        QSKIP("a mounted volume of this machine was chosen as the backup drive");
    QString title;
    QString text;
    whenModalShows("QMessageBox", [&](QWidget* box) {
        title = box->windowTitle();
        text = qobject_cast<QMessageBox*>(box)->text();
        answerMessageBox(box, QMessageBox::Ok);
    });
    QMetaObject::invokeMethod(&window, "on_pushBackup_clicked", Qt::DirectConnection);
    QCOMPARE(title, QStringLiteral("Backup Notification"));
    QCOMPARE(text, QStringLiteral("Please select the destination drive"));
}

void TestMainWindowCommands::backupAfterDriveVanished()
{
    WindowFixture fixture;
    auto volume = std::make_unique<TestVolume>(TestVolume::Kind::Tmpfs);
    if (!volume->isMounted())
        QSKIP(qPrintable(volume->whyNot()));
    fixture.setSetting(QStringLiteral("General/Drive"), volume->mountPoint() + QLatin1Char('/'));
    MainWindow window;
    QVERIFY(!labelText(window, "label_5").isEmpty());
    volume.reset();

    QTest::mouseClick(button(window, "pushBackup"), Qt::LeftButton);
    QCOMPARE(labelText(window, "label_5"), QString());
    QVERIFY(!button(window, "pushStop")->isEnabled());
    QVERIFY(fixture.setting(QStringLiteral("General/Drive")).toString().endsWith(QLatin1Char('/')));

    QString text;
    whenModalShows("QMessageBox", [&text](QWidget* box) {
        text = qobject_cast<QMessageBox*>(box)->text();
        answerMessageBox(box, QMessageBox::Ok);
    });
    QTest::mouseClick(button(window, "pushBackup"), Qt::LeftButton);
    QCOMPARE(text, QStringLiteral("Please select the destination drive"));
}

void TestMainWindowCommands::settingsStoresKeepHoweverClosed()
{
    WindowFixture fixture;
    MainWindow window;
    QCOMPARE(fixture.setting(QStringLiteral("General/Keep")).toInt(), 10);
    int shown = 0;
    whenModalShows("selectsettings", [&shown](QWidget* dialog) {
        auto* spin = dialog->findChild<QSpinBox*>(QStringLiteral("spinBox"));
        shown = spin->value();
        spin->setValue(3);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(button(window, "pushSettings"), Qt::LeftButton);
    QCOMPARE(shown, 10);
    QCOMPARE(fixture.setting(QStringLiteral("General/Keep")).toInt(), 3);
}

void TestMainWindowCommands::driveChoiceIsStored()
{
    TestVolume volume(TestVolume::Kind::Tmpfs);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    WindowFixture fixture;
    fixture.setSetting(QStringLiteral("General/Drive"), QStringLiteral("/no/such/volume/"));
    MainWindow window;
    QVERIFY(!button(window, "pushBackup")->isEnabled());

    const QString root = volume.mountPoint() + QLatin1Char('/');
    QString chosenText;
    whenModalShows("selectdrive", [&](QWidget* picker) {
        auto* list = picker->findChild<QListWidget*>(QStringLiteral("listWidget"));
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toString() == root) {
                chosenText = list->item(i)->text();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
                return;
            }
        }
        picker->close();
    });
    QTest::mouseClick(button(window, "pushDrive"), Qt::LeftButton);
    QVERIFY2(!chosenText.isEmpty(), "the mounted test volume was not offered");
    QCOMPARE(fixture.setting(QStringLiteral("General/Drive")).toString(), root);
    QCOMPARE(labelText(window, "label_5"), chosenText);
    QVERIFY(chosenText.contains(QStringLiteral(" free on ")));
    QCOMPARE(WindowFixture::logTexts(window).constLast(), QStringLiteral("Backup Drive: ") + chosenText);
    QVERIFY(button(window, "pushBackup")->isEnabled());
    QVERIFY(button(window, "pushButton")->isEnabled());
}

void TestMainWindowCommands::drivePickerWithoutChoiceKeepsDrive()
{
    WindowFixture fixture;
    fixture.setSetting(QStringLiteral("General/Drive"), QStringLiteral("/no/such/volume/"));
    MainWindow window;
    const QStringList logBefore = WindowFixture::logTexts(window);
    whenModalShows("selectdrive", [](QWidget* picker) { picker->close(); });
    QTest::mouseClick(button(window, "pushDrive"), Qt::LeftButton);
    QCOMPARE(fixture.setting(QStringLiteral("General/Drive")).toString(), QStringLiteral("/no/such/volume/"));
    QCOMPARE(WindowFixture::logTexts(window), logBefore);
}

QTEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindowcommands.moc"
