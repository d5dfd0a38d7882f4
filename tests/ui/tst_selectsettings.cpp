/*
 * Checks the selectsettings dialog, which holds one spin box for how many backups to keep: its
 * form layout, that its strings are translated in the selectsettings context, that setPast clamps
 * a stored count into the 1 to 99 range, and that getPast returns the edited value however the
 * dialog is closed. The closing variants are std::function values in a data column, run from a
 * zero-delay timer once exec's loop is going.
 */
#include "selectsettings.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "contextmarker.h"

#include <functional>

namespace {

} // namespace

class TestSelectSettings : public QObject
{
    Q_OBJECT

private slots:
    void buildsItsForm();
    void translatesInItsOwnContext();
    void clampsTheKeepCount_data();
    void clampsTheKeepCount();
    void everyWayOfClosingKeepsTheValue_data();
    void everyWayOfClosingKeepsTheValue();
};

void TestSelectSettings::buildsItsForm()
{
    selectsettings dialog;
    QCOMPARE(dialog.objectName(), QString("selectsettings"));
    QCOMPARE(dialog.size(), QSize(313, 250));
    QCOMPARE(dialog.windowTitle(), QString("Settings"));
    auto* label = dialog.findChild<QLabel*>("label");
    auto* spinBox = dialog.findChild<QSpinBox*>("spinBox");
    auto* button = dialog.findChild<QPushButton*>("pushButton");
    QVERIFY(label && spinBox && button);
    QCOMPARE(label->text(), QString("Backup count to keep:"));
    QCOMPARE(spinBox->geometry(), QRect(220, 10, 81, 31));
    QCOMPARE(spinBox->minimum(), 1);
    QCOMPARE(spinBox->maximum(), 99);
    QCOMPARE(button->geometry(), QRect(260, 200, 41, 41));
    QCOMPARE(button->iconSize(), QSize(24, 24));
    QVERIFY(button->text().isEmpty());
}

void TestSelectSettings::translatesInItsOwnContext()
{
    ContextMarker marker;
    QCoreApplication::installTranslator(&marker);
    selectsettings dialog;
    QCoreApplication::removeTranslator(&marker);
    QCOMPARE(dialog.windowTitle(), QString("[selectsettings]Settings"));
    QCOMPARE(dialog.findChild<QLabel*>("label")->text(), QString("[selectsettings]Backup count to keep:"));
}

void TestSelectSettings::clampsTheKeepCount_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");

    // Out-of-range counts are clamped: 0 and -3 show 1, 150 shows 99; values inside the range pass
    // unchanged.
    QTest::addRow("zero") << 0 << 1;
    QTest::addRow("negative") << -3 << 1;
    QTest::addRow("above the maximum") << 150 << 99;
    QTest::addRow("lowest") << 1 << 1;
    QTest::addRow("highest") << 99 << 99;
    QTest::addRow("default keep count") << 10 << 10;
}

void TestSelectSettings::clampsTheKeepCount()
{
    QFETCH(int, stored);
    selectsettings dialog;
    dialog.setPast(stored);
    // QTEST compares against the "shown" column, and getPast and the spin box must agree.
    QTEST(dialog.getPast(), "shown");
    QTEST(dialog.findChild<QSpinBox*>("spinBox")->value(), "shown");
}

void TestSelectSettings::everyWayOfClosingKeepsTheValue_data()
{
    QTest::addColumn<std::function<void(selectsettings&)>>("closeDialog");

    QTest::addRow("close button") << std::function<void(selectsettings&)>([](selectsettings& dialog) {
        // The form's only button closes the dialog; it shows an icon and no text.
        QTest::mouseClick(dialog.findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    });
    QTest::addRow("window close") << std::function<void(selectsettings&)>(
        [](selectsettings& dialog) { dialog.close(); });
    QTest::addRow("escape") << std::function<void(selectsettings&)>(
        [](selectsettings& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
}

void TestSelectSettings::everyWayOfClosingKeepsTheValue()
{
    QFETCH(std::function<void(selectsettings&)>, closeDialog);

    selectsettings dialog;
    dialog.setPast(10);
    auto* spinBox = dialog.findChild<QSpinBox*>("spinBox");
    QTimer::singleShot(0, &dialog, [&] {
        // Selecting all first makes the typed 7 replace the 10 instead of being appended to it.
        spinBox->selectAll();
        QTest::keyClicks(spinBox, "7");
        closeDialog(dialog);
    });
    dialog.exec();
    QVERIFY(!dialog.isVisible());
    // Every close path, Escape and the window close included, keeps the typed 7; none acts as a
    // cancel.
    QCOMPARE(dialog.getPast(), 7);
}

QTEST_MAIN(TestSelectSettings)
#include "tst_selectsettings.moc"
