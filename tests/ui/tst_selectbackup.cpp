/*
 * Drives the selectbackup dialog through its widgets. Each test builds an archives folder of
 * archive directories and their .ini records in a fresh temporary dir, opens the dialog on it,
 * clicks items and buttons, and then checks the list, the files left on disk and what getResult
 * and getCheckBox return. Widgets are found by object name, and items are matched by the archive
 * name stored under Qt::UserRole, not by their visible text. Deletion asks through a modal
 * QMessageBox that blocks the click, so Answer polls for that box on a timer and presses the
 * chosen button from inside its modal loop.
 */
#include "selectbackup.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "contextmarker.h"

#include <functional>

#include "testvolume.h"

namespace {

// Colours of the fixture images this test builds in for the two archive icons.
const QColor completeColour(0, 200, 0);
// Expected centre pixel of the icon for archives with no last-opened time, including those whose
// record cannot be read.
const QColor incompleteColour(128, 128, 128);

// Writes an archive's record as a backup job does; invalid times are left out.
void writeRecord(const QString& path, const QDateTime& firstOpened, const QDateTime& lastOpened)
{
    // The dialog reads these keys under the General group; sync writes the file before the helper
    // returns.
    QSettings record(path, QSettings::IniFormat);
    record.setValue("General/version", "1.0");
    if (firstOpened.isValid())
        record.setValue("General/firstOpened", firstOpened);
    if (lastOpened.isValid())
        record.setValue("General/lastOpened", lastOpened);
    record.setValue("General/filesCopied", 3);
    record.sync();
}

void writeFile(const QString& path, const QByteArray& content = "x")
{
    QFile file(path);
    // QVERIFY returns only from this helper, so a failed open ends the helper while the calling
    // test carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// An archive folder with a little content and its record.
void makeArchive(const QString& archivesPath, const QString& name, const QDateTime& firstOpened,
                 const QDateTime& lastOpened)
{
    // Records sit beside their folders as <name>.ini, e.g. Backups/2024-05-01-10-00-00 next to
    // Backups/2024-05-01-10-00-00.ini.
    QVERIFY(QDir().mkpath(archivesPath + name + "/Documents"));
    writeFile(archivesPath + name + "/Documents/letter.txt");
    writeRecord(archivesPath + name + ".ini", firstOpened, lastOpened);
}

QDateTime at(const QString& text)
{
    // Text that does not match the format gives an invalid QDateTime, which writeRecord then
    // leaves out of the record.
    return QDateTime::fromString(text, "yyyy-MM-dd hh:mm:ss");
}

QColor iconColour(const QListWidgetItem* item)
{
    // Takes the centre pixel (8, 8) of a 16x16 rendering and compares it with the two colours
    // above.
    const QImage image = item->icon().pixmap(16, 16).toImage();
    return image.pixelColor(8, 8);
}

QListWidget* listOf(selectbackup& dialog)
{
    // The form's widgets are reached by object name, so renaming one in the form breaks these
    // helpers.
    return dialog.findChild<QListWidget*>("listWidget");
}

QPushButton* button(selectbackup& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(name);
}

QStringList texts(selectbackup& dialog)
{
    QStringList result;
    for (int i = 0; i < listOf(dialog)->count(); ++i)
        result.append(listOf(dialog)->item(i)->text());
    return result;
}

QStringList names(selectbackup& dialog)
{
    QStringList result;
    // Uses the archive name under Qt::UserRole, which differs from the displayed text (a date, or
    // empty).
    for (int i = 0; i < listOf(dialog)->count(); ++i)
        result.append(listOf(dialog)->item(i)->data(Qt::UserRole).toString());
    return result;
}

QListWidgetItem* itemNamed(selectbackup& dialog, const QString& name)
{
    QListWidget* list = listOf(dialog);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == name)
            return list->item(i);
    return nullptr;
}

void clickItem(selectbackup& dialog, const QString& name)
{
    QListWidgetItem* item = itemNamed(dialog, name);
    QVERIFY2(item, qPrintable("no item " + name));
    QListWidget* list = listOf(dialog);
    // Clicks the item's on-screen centre through the viewport, so the dialog gets a real selection
    // click; the item must be laid out, which is why the tests call show() first or click from
    // inside exec.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

bool actionsEnabled(selectbackup& dialog, bool enabled)
{
    // True only when the delete (pushButton), restore (pushButton_2) and open (pushOpen) buttons
    // all match enabled; they switch together with the selection.
    return button(dialog, "pushButton")->isEnabled() == enabled &&
           button(dialog, "pushButton_2")->isEnabled() == enabled && button(dialog, "pushOpen")->isEnabled() == enabled;
}

// Answers the next confirmation box, remembering what it asked.
struct Answer
{
    explicit Answer(QMessageBox::StandardButton button) : button(button) {}

    QMessageBox::StandardButton button;
    QString title;
    QString text;
    bool answered = false;

    // Must be armed before the click that opens the box, because that click blocks in the box's
    // own event loop until it is answered; the timer is parented to context, so it goes away with
    // the dialog if no box ever appears.
    void armFor(QObject* context)
    {
        auto* poll = new QTimer(context);
        QObject::connect(poll, &QTimer::timeout, context, [this, poll] {
            // Until a message box is the active modal widget, each 10 ms tick just returns.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stops and frees the timer first, so it answers only this one box.
            poll->stop();
            poll->deleteLater();
            title = box->windowTitle();
            text = box->text();
            answered = true;
            // Clicking the button ends the box's loop and lets the blocked mouseClick in the test
            // return.
            box->button(button)->click();
        });
        poll->start(10);
    }
};

} // namespace

class TestSelectBackup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buildsItsForm();
    void translatesInItsOwnContext();
    void listsRecordsByDate();
    void leavesOutRecordsWithoutAName();
    void showsAnEmptyListForAMissingFolder();
    void restoreReturnsTheNameAndTheCheckBox();
    void restoreEndsAsARejectionOfExec();
    void closingGivesNoResult_data();
    void closingGivesNoResult();
    void deletesAnArchiveAndItsRecord();
    void answeringNoKeepsTheArchive();
    void keepsTheRecordWhenTheFolderIsMissing();
    void keepsTheRecordWhenRemovalFails();

private:
    // Recreated in init for each test; resetting it in cleanup removes the folder and everything
    // in it.
    std::unique_ptr<QTemporaryDir> work;
    // Ends in a slash so archive names can be appended directly.
    QString archivesPath;
};

void TestSelectBackup::init()
{
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
    archivesPath = work->path() + "/Backups/";
    QVERIFY(QDir().mkpath(archivesPath));
}

void TestSelectBackup::cleanup()
{
    work.reset();
}

void TestSelectBackup::buildsItsForm()
{
    selectbackup dialog(archivesPath);
    QCOMPARE(dialog.objectName(), QString("selectbackup"));
    QCOMPARE(dialog.size(), QSize(621, 583));
    QCOMPARE(dialog.windowTitle(), QString("Select backup archive"));
    QListWidget* list = listOf(dialog);
    QCOMPARE(list->viewMode(), QListView::IconMode);
    QCOMPARE(list->iconSize(), QSize(128, 128));
    QCOMPARE(list->resizeMode(), QListView::Adjust);
    QCOMPARE(list->spacing(), 10);
    QCOMPARE(button(dialog, "pushButton_2")->iconSize(), QSize(128, 128));
    QCOMPARE(button(dialog, "pushButton")->toolTip(), QString("Delete"));
    QVERIFY(!dialog.findChild<QCheckBox*>("chkBoxRemove")->isChecked());
    // With nothing selected the three archive actions are off, while pushButton_3 stays enabled as
    // the default button.
    QVERIFY(actionsEnabled(dialog, false));
    QVERIFY(button(dialog, "pushButton_3")->isEnabled());
    QVERIFY(button(dialog, "pushButton_3")->isDefault());
}

void TestSelectBackup::translatesInItsOwnContext()
{
    makeArchive(archivesPath, "2024-05-01-10-00-00", at("2024-05-01 10:00:00"), at("2024-05-01 10:05:00"));
    // Installed before construction so the form's strings are translated while it is built; the
    // bracketed prefix in the expected texts shows the lookup context was selectbackup.
    ContextMarker marker;
    QCoreApplication::installTranslator(&marker);
    selectbackup dialog(archivesPath);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("[selectbackup]Select backup archive"));
    QCOMPARE(dialog.findChild<QCheckBox*>("chkBoxRemove")->text(), QString("[selectbackup]Overwrite files"));
    QCOMPARE(button(dialog, "pushOpen")->toolTip(), QString("[selectbackup]Explore"));

    clickItem(dialog, "2024-05-01-10-00-00");
    Answer answer(QMessageBox::No);
    answer.armFor(&dialog);
    QTest::mouseClick(button(dialog, "pushButton"), Qt::LeftButton);
    // Removed only after the click returns, because the confirmation box is built during the
    // click; its question carries the marker while its title "Confirm Deletion" does not.
    QCoreApplication::removeTranslator(&marker);
    QVERIFY(answer.answered);
    QCOMPARE(answer.title, QString("Confirm Deletion"));
    QCOMPARE(answer.text, QString("[selectbackup]Are you sure you want to delete 2024-05-01-10-00-00 and all its "
                                  "contents? This may take a moment."));
}

void TestSelectBackup::listsRecordsByDate()
{
    makeArchive(archivesPath, "2024-05-02-09-00-00", at("2024-05-02 09:00:00"), at("2024-05-02 09:30:00"));
    makeArchive(archivesPath, "2024-05-01-10-00-00", at("2024-05-01 10:00:00"), at("2024-05-01 10:05:00"));
    makeArchive(archivesPath, "2024-05-03-08-00-00", at("2024-05-03 08:00:00"), QDateTime()); // never completed
    makeArchive(archivesPath, "2024-05-04-08-00-00", QDateTime(), QDateTime());               // no dates at all
    writeFile(archivesPath + "2024-05-05-08-00-00.ini", "\x01\x02 not an [ini file\n=\n");
    writeFile(archivesPath + "notes.txt");
    // A directory named like a record must not be listed.
    QVERIFY(QDir().mkpath(archivesPath + "folder.ini")); // a folder, not a record

    selectbackup dialog(archivesPath);

    // Items sort by date, showing lastOpened or else firstOpened (the 05-03 archive shows
    // 08:00:00, with no lastOpened). Archives with neither time, including the unreadable record,
    // show empty text and come first. notes.txt and folder.ini are not listed.
    const QStringList expectedTexts = {"", "", "2024-05-01 10:05:00", "2024-05-02 09:30:00", "2024-05-03 08:00:00"};
    QCOMPARE(texts(dialog), expectedTexts);
    const QStringList listed = names(dialog);
    QCOMPARE(listed.mid(2), QStringList({"2024-05-01-10-00-00", "2024-05-02-09-00-00", "2024-05-03-08-00-00"}));
    // The two dateless ones come first, in either order.
    QCOMPARE(QSet<QString>(listed.cbegin(), listed.cbegin() + 2),
             QSet<QString>({"2024-05-04-08-00-00", "2024-05-05-08-00-00"}));

    QCOMPARE(iconColour(itemNamed(dialog, "2024-05-01-10-00-00")), completeColour);
    QCOMPARE(iconColour(itemNamed(dialog, "2024-05-02-09-00-00")), completeColour);
    QCOMPARE(iconColour(itemNamed(dialog, "2024-05-03-08-00-00")), incompleteColour);
    QCOMPARE(iconColour(itemNamed(dialog, "2024-05-04-08-00-00")), incompleteColour);
    QCOMPARE(iconColour(itemNamed(dialog, "2024-05-05-08-00-00")), incompleteColour);
    // Each item gets a 168 x 168 cell around its 128-pixel icon.
    QCOMPARE(itemNamed(dialog, "2024-05-01-10-00-00")->sizeHint(), QSize(168, 168));
}

void TestSelectBackup::leavesOutRecordsWithoutAName()
{
    makeArchive(archivesPath, "2024-05-01-10-00-00", at("2024-05-01 10:00:00"), at("2024-05-01 10:05:00"));
    // Neither ".ini" nor ".foo.ini" has anything before its first dot, and the test expects
    // neither to be listed.
    writeRecord(archivesPath + ".ini", at("2024-05-06 10:00:00"), at("2024-05-06 10:05:00"));
    writeRecord(archivesPath + ".foo.ini", at("2024-05-07 10:00:00"), at("2024-05-07 10:05:00"));

    selectbackup dialog(archivesPath);
    dialog.show();
    QCOMPARE(names(dialog), QStringList({"2024-05-01-10-00-00"}));

    // Deleting the one real archive must leave the archives folder and its other files alone.
    clickItem(dialog, "2024-05-01-10-00-00");
    Answer answer(QMessageBox::Yes);
    answer.armFor(&dialog);
    QTest::mouseClick(button(dialog, "pushButton"), Qt::LeftButton);
    QVERIFY(answer.answered);
    QVERIFY(QFileInfo::exists(archivesPath + ".ini"));
    QVERIFY(QFileInfo::exists(archivesPath + ".foo.ini"));
    QVERIFY(!QFileInfo::exists(archivesPath + "2024-05-01-10-00-00"));
    // The deleted archive's item leaves the list at once.
    QCOMPARE(listOf(dialog)->count(), 0);
}

void TestSelectBackup::showsAnEmptyListForAMissingFolder()
{
    // The folder does not exist; the dialog still opens with an empty list, and closing it gives
    // an empty result.
    selectbackup dialog(work->path() + "/nowhere/");
    QCOMPARE(listOf(dialog)->count(), 0);
    QVERIFY(actionsEnabled(dialog, false));
    QTest::mouseClick(button(dialog, "pushButton_3"), Qt::LeftButton);
    QVERIFY(dialog.getResult().isEmpty());
}

void TestSelectBackup::restoreReturnsTheNameAndTheCheckBox()
{
    makeArchive(archivesPath, "2024-05-01-10-00-00", at("2024-05-01 10:00:00"), at("2024-05-01 10:05:00"));
    makeArchive(archivesPath, "2024-05-02-09-00-00", at("2024-05-02 09:00:00"), at("2024-05-02 09:30:00"));
    selectbackup dialog(archivesPath);
    dialog.show();

    clickItem(dialog, "2024-05-01-10-00-00");
    QVERIFY(actionsEnabled(dialog, true));
    clickItem(dialog, "2024-05-02-09-00-00"); // the last click counts
    // Space toggles the check box from unchecked to checked.
    QTest::keyClick(dialog.findChild<QCheckBox*>("chkBoxRemove"), Qt::Key_Space);
    QTest::mouseClick(button(dialog, "pushButton_2"), Qt::LeftButton);

    // Restoring hides the dialog and keeps the last clicked name as the result.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.getResult(), QString("2024-05-02-09-00-00"));
    QVERIFY(dialog.getCheckBox());
}

void TestSelectBackup::restoreEndsAsARejectionOfExec()
{
    makeArchive(archivesPath, "2024-05-01-10-00-00", at("2024-05-01 10:00:00"), at("2024-05-01 10:05:00"));
    selectbackup dialog(archivesPath);
    // A zero-delay timer fires once exec's event loop is running, so the clicks happen while the
    // dialog is modal and laid out.
    QTimer::singleShot(0, &dialog, [&] {
        clickItem(dialog, "2024-05-01-10-00-00");
        QTest::mouseClick(button(dialog, "pushButton_2"), Qt::LeftButton);
    });
    // Restore ends through rejection, so exec returns Rejected even though an archive was chosen;
    // callers must test getResult, not exec's return value.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(dialog.getResult(), QString("2024-05-01-10-00-00"));
    QVERIFY(!dialog.getCheckBox());
}

void TestSelectBackup::closingGivesNoResult_data()
{
    using Close = std::function<void(selectbackup&)>;
    QTest::addColumn<Close>("closeDialog");
    QTest::addRow("close button") << Close(
        [](selectbackup& dialog) { QTest::mouseClick(button(dialog, "pushButton_3"), Qt::LeftButton); });
    QTest::addRow("window close") << Close([](selectbackup& dialog) { dialog.close(); });
    QTest::addRow("escape") << Close([](selectbackup& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
}

void TestSelectBackup::closingGivesNoResult()
{
    QFETCH(std::function<void(selectbackup&)>, closeDialog);
    makeArchive(archivesPath, "2024-05-01-10-00-00", at("2024-05-01 10:00:00"), at("2024-05-01 10:05:00"));
    selectbackup dialog(archivesPath);
    QTimer::singleShot(0, &dialog, [&] {
        clickItem(dialog, "2024-05-01-10-00-00");
        QTest::keyClick(dialog.findChild<QCheckBox*>("chkBoxRemove"), Qt::Key_Space);
        // An archive is selected before closing, so the empty result shows that closing does not
        // return the selection.
        closeDialog(dialog);
    });
    dialog.exec();
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.getResult().isEmpty());
    QVERIFY(dialog.getCheckBox()); // read by the caller whichever way the dialog closed
}

void TestSelectBackup::deletesAnArchiveAndItsRecord()
{
    makeArchive(archivesPath, "2024-05-01-10-00-00", at("2024-05-01 10:00:00"), at("2024-05-01 10:05:00"));
    makeArchive(archivesPath, "2024-05-02-09-00-00", at("2024-05-02 09:00:00"), at("2024-05-02 09:30:00"));
    selectbackup dialog(archivesPath);
    dialog.show();

    clickItem(dialog, "2024-05-01-10-00-00");
    Answer answer(QMessageBox::Yes);
    answer.armFor(&dialog);
    // Must be registered before the click that logs it; the quotes are qDebug's rendering of a
    // QString.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("\"Successfully deleted: " + archivesPath + "2024-05-01-10-00-00\""));
    QTest::mouseClick(button(dialog, "pushButton"), Qt::LeftButton);

    QVERIFY(answer.answered);
    QCOMPARE(answer.title, QString("Confirm Deletion"));
    // The spaces around the name make sure the whole name, not just a prefix of it, appears in the
    // question.
    QVERIFY(answer.text.contains(" 2024-05-01-10-00-00 "));
    QVERIFY(!QFileInfo::exists(archivesPath + "2024-05-01-10-00-00"));
    QVERIFY(!QFileInfo::exists(archivesPath + "2024-05-01-10-00-00.ini"));
    QVERIFY(QFileInfo::exists(archivesPath + "2024-05-02-09-00-00/Documents/letter.txt"));
    QCOMPARE(names(dialog), QStringList({"2024-05-02-09-00-00"}));
    // After a delete nothing is selected, so the actions switch off while the dialog stays open.
    QVERIFY(actionsEnabled(dialog, false));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.getResult().isEmpty());
}

void TestSelectBackup::answeringNoKeepsTheArchive()
{
    makeArchive(archivesPath, "2024-05-01-10-00-00", at("2024-05-01 10:00:00"), at("2024-05-01 10:05:00"));
    selectbackup dialog(archivesPath);
    dialog.show();

    clickItem(dialog, "2024-05-01-10-00-00");
    Answer answer(QMessageBox::No);
    answer.armFor(&dialog);
    QTest::mouseClick(button(dialog, "pushButton"), Qt::LeftButton);

    QVERIFY(answer.answered);
    QVERIFY(QFileInfo::exists(archivesPath + "2024-05-01-10-00-00/Documents/letter.txt"));
    QVERIFY(QFileInfo::exists(archivesPath + "2024-05-01-10-00-00.ini"));
    QVERIFY(actionsEnabled(dialog, true)); // nothing changed, the archive stays selected
    QTest::mouseClick(button(dialog, "pushButton_2"), Qt::LeftButton);
    QCOMPARE(dialog.getResult(), QString("2024-05-01-10-00-00"));
}

void TestSelectBackup::keepsTheRecordWhenTheFolderIsMissing()
{
    // A record with no archive folder beside it.
    writeRecord(archivesPath + "2024-05-01-10-00-00.ini", at("2024-05-01 10:00:00"), at("2024-05-01 10:05:00"));
    selectbackup dialog(archivesPath);
    dialog.show();

    clickItem(dialog, "2024-05-01-10-00-00");
    Answer answer(QMessageBox::Yes);
    answer.armFor(&dialog);
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable("\"Directory does not exist: " + archivesPath + "2024-05-01-10-00-00\""));
    // Times the click, which includes the wait before the dialog checks a second time for the
    // folder.
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(button(dialog, "pushButton"), Qt::LeftButton);

    QVERIFY(answer.answered);
    QVERIFY2(clock.elapsed() >= 450, "the existence test is tried again after a wait");
    // With the folder missing, the record is kept and the entry stays listed but unselected.
    QVERIFY(QFileInfo::exists(archivesPath + "2024-05-01-10-00-00.ini"));
    QCOMPARE(names(dialog), QStringList({"2024-05-01-10-00-00"}));
    QVERIFY(actionsEnabled(dialog, false));
}

void TestSelectBackup::keepsTheRecordWhenRemovalFails()
{
    // A mount point cannot be removed, whoever asks: the archive folder here is a mounted volume.
    TestVolume volume(TestVolume::Kind::Tmpfs, 4);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    const QFileInfo folder(volume.mountPoint());
    // The mount point's parent serves as the archives folder and its last component as the archive
    // name, e.g. a mount at /tmp/x/vol gives "/tmp/x/" and "vol".
    const QString volumeArchives = folder.path() + "/";
    const QString name = folder.fileName();
    writeFile(volume.mountPoint() + "/letter.txt");
    writeRecord(volumeArchives + name + ".ini", at("2024-05-01 10:00:00"), at("2024-05-01 10:05:00"));

    selectbackup dialog(volumeArchives);
    dialog.show();
    clickItem(dialog, name);
    Answer answer(QMessageBox::Yes);
    answer.armFor(&dialog);
    const QString path = volumeArchives + name;
    // Removal is tried twice, and the test expects both failures to be logged.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("\"Failed to delete retry: " + path + "\""));
    QTest::ignoreMessage(QtDebugMsg, qPrintable("\"Failed to delete : " + path + "\""));
    QTest::mouseClick(button(dialog, "pushButton"), Qt::LeftButton);

    QVERIFY(answer.answered);
    // The folder survived, so its record and list entry stay as well.
    QVERIFY(QFileInfo::exists(volumeArchives + name + ".ini"));
    QCOMPARE(names(dialog), QStringList({name}));
    QVERIFY(actionsEnabled(dialog, false));
}

QTEST_MAIN(TestSelectBackup)
#include "tst_selectbackup.moc"
