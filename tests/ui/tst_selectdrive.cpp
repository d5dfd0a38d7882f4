/*
 * Exercises the selectdrive dialog, which lists mounted volumes as icon items that carry their
 * root path under Qt::UserRole and, on a click, records that root and the item's text and closes.
 * Each test points QSettings at a fresh temporary home, so the profile location is known, and the
 * dialog is expected to leave out the volume holding that profile. Tests that need a volume of
 * their own mount a tmpfs through TestVolume and skip when the host refuses.
 */
#include "selectdrive.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "contextmarker.h"

#include "testvolume.h"

namespace {

QListWidget* listOf(selectdrive& dialog)
{
    return dialog.findChild<QListWidget*>("listWidget");
}

// Roots come from Qt::UserRole; the visible text holds the free-space label instead.
QStringList rootsListed(selectdrive& dialog)
{
    QStringList roots;
    for (int i = 0; i < listOf(dialog)->count(); ++i)
        roots.append(listOf(dialog)->item(i)->data(Qt::UserRole).toString());
    return roots;
}

QListWidgetItem* itemFor(selectdrive& dialog, const QString& root)
{
    QListWidget* list = listOf(dialog);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == root)
            return list->item(i);
    return nullptr;
}

} // namespace

class TestSelectDrive : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buildsItsForm();
    void listsAMountedVolume();
    void clickChoosesTheVolumeAndCloses();
    void neverListsTheProfileVolume();
    void refreshRebuildsTheList();
    void closingChoosesNothing();

private:
    // Puts the settings, and so the profile, under `home`.
    void useProfileIn(const QString& home);

    std::unique_ptr<QTemporaryDir> work;
};

void TestSelectDrive::init()
{
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
    // Runs before each test, so the profile always lies under the temporary dir.
    useProfileIn(work->path() + "/home");
}

void TestSelectDrive::cleanup()
{
    work.reset();
}

void TestSelectDrive::useProfileIn(const QString& home)
{
    // User-scope INI settings resolve under home/.config, where the program's settings folder must
    // exist.
    QVERIFY(QDir().mkpath(home + "/.config/tessel-harbor"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home + "/.config");
}

void TestSelectDrive::buildsItsForm()
{
    // Active only while the dialog is built; the bracketed context in the expected title shows the
    // lookup happened during construction.
    ContextMarker marker;
    QCoreApplication::installTranslator(&marker);
    selectdrive dialog;
    QCoreApplication::removeTranslator(&marker);
    QCOMPARE(dialog.objectName(), QString("selectdrive"));
    QCOMPARE(dialog.size(), QSize(220, 559));
    QCOMPARE(dialog.windowTitle(), QString("[selectdrive]Select backup drive"));
    QListWidget* list = listOf(dialog);
    QCOMPARE(list->geometry(), QRect(10, 10, 201, 501));
    QCOMPARE(list->viewMode(), QListView::IconMode);
    QCOMPARE(list->iconSize(), QSize(128, 128));
    QCOMPARE(list->resizeMode(), QListView::Adjust);
    QCOMPARE(list->spacing(), 10);
    auto* refresh = dialog.findChild<QPushButton*>("pushButton_3");
    QVERIFY(refresh);
    QCOMPARE(refresh->iconSize(), QSize(24, 24));
    QVERIFY(dialog.getDrive().isEmpty());
    QVERIFY(dialog.getLabel().isEmpty());
}

void TestSelectDrive::listsAMountedVolume()
{
    TestVolume volume(TestVolume::Kind::Tmpfs, 64);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));

    selectdrive dialog;
    QListWidgetItem* item = itemFor(dialog, volume.mountPoint() + "/");
    QVERIFY2(item, qPrintable(rootsListed(dialog).join(", ")));
    // An empty 64 MiB tmpfs: every byte is free.
    QCOMPARE(item->text(), volume.mountPoint() + " 64.00 MB free on 64.00 MB");
    QCOMPARE(item->sizeHint(), QSize(168, 168));
    QVERIFY(!item->icon().isNull());
    for (const QString& root : rootsListed(dialog)) {
        QVERIFY2(root.endsWith('/'), qPrintable(root));
        QVERIFY2(QStorageInfo(root).isReady(), qPrintable(root));
    }
}

void TestSelectDrive::clickChoosesTheVolumeAndCloses()
{
    TestVolume volume(TestVolume::Kind::Tmpfs, 64);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));

    selectdrive dialog;
    dialog.show();
    QListWidgetItem* item = itemFor(dialog, volume.mountPoint() + "/");
    QVERIFY(item);
    const QString text = item->text();
    QListWidget* list = listOf(dialog);
    // Scrolled into view first, since with many volumes the item could lie outside the viewport
    // and the click would miss.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());

    QVERIFY(!dialog.isVisible());
    // A click closes with Rejected, so callers read getDrive rather than the dialog result.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.getDrive(), volume.mountPoint() + "/");
    QCOMPARE(dialog.getLabel(), text);
}

void TestSelectDrive::neverListsTheProfileVolume()
{
    TestVolume volume(TestVolume::Kind::Tmpfs, 64);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));

    // The profile on the system volume: that one is left out, the test volume is offered.
    const QString systemVolume = QStorageInfo(work->path()).rootPath();
    {
        selectdrive dialog;
        const QStringList roots = rootsListed(dialog);
        QVERIFY2(!roots.contains(systemVolume.endsWith('/') ? systemVolume : systemVolume + "/"),
                 qPrintable(roots.join(", ")));
        QVERIFY(roots.contains(volume.mountPoint() + "/"));
    }

    // The profile on the test volume: now that one is left out.
    useProfileIn(volume.mountPoint() + "/home");
    selectdrive dialog;
    QVERIFY2(!rootsListed(dialog).contains(volume.mountPoint() + "/"), qPrintable(rootsListed(dialog).join(", ")));
}

void TestSelectDrive::refreshRebuildsTheList()
{
    selectdrive dialog;
    auto* refresh = dialog.findChild<QPushButton*>("pushButton_3");
    const QStringList before = rootsListed(dialog);
    QTest::mouseClick(refresh, Qt::LeftButton);
    // Refreshing with nothing changed must give the same list, without duplicated entries.
    QCOMPARE(rootsListed(dialog), before); // no entry twice

    TestVolume volume(TestVolume::Kind::Tmpfs, 8);
    if (!volume.isMounted())
        QSKIP(qPrintable(volume.whyNot()));
    // Mounted after construction, so absent until the list is rebuilt.
    QVERIFY(!rootsListed(dialog).contains(volume.mountPoint() + "/"));
    QTest::mouseClick(refresh, Qt::LeftButton);
    QCOMPARE(rootsListed(dialog).count(volume.mountPoint() + "/"), 1);
    QCOMPARE(rootsListed(dialog).size(), before.size() + 1);
    QVERIFY(dialog.getDrive().isEmpty());
}

void TestSelectDrive::closingChoosesNothing()
{
    selectdrive dialog;
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.getDrive().isEmpty());
    QVERIFY(dialog.getLabel().isEmpty());
}

QTEST_MAIN(TestSelectDrive)
#include "tst_selectdrive.moc"
