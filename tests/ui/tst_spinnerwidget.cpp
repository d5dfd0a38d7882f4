/*
 * Exercises SpinnerWidget through its public calls and its updateAnimation slot. Most tests drive
 * ticks by hand through the meta-object system, so each angle step is exact; one test lets the
 * widget's own timer run. The tests check the fixed 80-pixel square, the single child timer, the
 * five-degree step that wraps at 360, and that repeated start and stop neither reset the angle nor
 * add timers. They also check that, with no cog image, the widget paints red text centred in
 * itself.
 */
#include "spinnerwidget.h"

#include <QImage>
#include <QTest>
#include <QTimer>

namespace {

// Invokes the slot by name through the meta-object system, so a renamed or removed slot makes
// invokeMethod return false and QVERIFY records a failure. Each call stands for one timer timeout.
void tick(SpinnerWidget& spinner, int times)
{
    for (int i = 0; i < times; ++i)
        QVERIFY(QMetaObject::invokeMethod(&spinner, "updateAnimation"));
}

// The thresholds are loose so anti-aliased glyph edges still count: red must exceed 180 while
// green and blue stay under 80. The white background and grey blends fail this test.
bool isRed(const QColor& colour)
{
    return colour.red() > 180 && colour.green() < 80 && colour.blue() < 80;
}

} // namespace

class TestSpinnerWidget : public QObject
{
    Q_OBJECT

private slots:
    void isAStillFixedSquare();
    void turnsFiveDegreesPerTick();
    void startTwiceKeepsOneTimerAndTheAngle();
    void stopKeepsTheAngle();
    void turnsOnItsOwnWhileStarted();
    void showsImageMissingWithoutTheCog();
};

void TestSpinnerWidget::isAStillFixedSquare()
{
    SpinnerWidget spinner;
    QCOMPARE(spinner.minimumSize(), QSize(80, 80));
    QCOMPARE(spinner.maximumSize(), QSize(80, 80));
    QCOMPARE(spinner.toolTip(), QString("Loading..."));
    QCOMPARE(spinner.currentAngle(), 0.0);
    // A fresh widget has already created its one timer, but the timer is idle until start is
    // called.
    const QList<QTimer*> timers = spinner.findChildren<QTimer*>();
    QCOMPARE(timers.size(), 1);
    QVERIFY(!timers.first()->isActive());
}

void TestSpinnerWidget::turnsFiveDegreesPerTick()
{
    SpinnerWidget spinner;
    tick(spinner, 1);
    QCOMPARE(spinner.currentAngle(), 5.0);
    // After 1 + 70 ticks the angle is 71 × 5 = 355; one more tick would reach 360, which the next
    // check expects to wrap back to 0.
    tick(spinner, 70);
    QCOMPARE(spinner.currentAngle(), 355.0);
    tick(spinner, 1);
    QCOMPARE(spinner.currentAngle(), 0.0);
}

void TestSpinnerWidget::startTwiceKeepsOneTimerAndTheAngle()
{
    SpinnerWidget spinner;
    auto* timer = spinner.findChild<QTimer*>();
    spinner.start();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 50);
    QVERIFY(!timer->isSingleShot());
    tick(spinner, 3);
    // QTimer takes a new id each time it is started, so an unchanged id after the second start
    // shows that the running timer was left alone.
    const int timerId = timer->timerId();

    spinner.start();
    QCOMPARE(spinner.findChildren<QTimer*>().size(), 1);
    QCOMPARE(timer->timerId(), timerId); // not restarted
    QCOMPARE(spinner.currentAngle(), 15.0);
}

void TestSpinnerWidget::stopKeepsTheAngle()
{
    SpinnerWidget spinner;
    auto* timer = spinner.findChild<QTimer*>();
    spinner.stop(); // still: nothing happens
    QVERIFY(!timer->isActive());
    spinner.start();
    tick(spinner, 4);
    spinner.stop();
    QVERIFY(!timer->isActive());
    // Four ticks give 20 degrees. After stop and a new start, the next tick goes from 20 to 25, so
    // neither call resets the angle.
    QCOMPARE(spinner.currentAngle(), 20.0);
    spinner.start();
    tick(spinner, 1);
    QCOMPARE(spinner.currentAngle(), 25.0);
}

void TestSpinnerWidget::turnsOnItsOwnWhileStarted()
{
    SpinnerWidget spinner;
    spinner.start();
    // QTRY_VERIFY polls while processing events, so the 50 ms timer fires on its own here;
    // reaching 10 degrees needs at least two real timeouts.
    QTRY_VERIFY(spinner.currentAngle() >= 10.0);
    spinner.stop();
    const double reached = spinner.currentAngle();
    // 150 ms covers about three timer intervals, so an unchanged angle shows that stop really
    // halted the timer.
    QTest::qWait(150);
    QCOMPARE(spinner.currentAngle(), reached);
}

void TestSpinnerWidget::showsImageMissingWithoutTheCog()
{
    // This binary links no resources, so ":/images/images/cog.png" is absent.
    SpinnerWidget spinner;
    spinner.start();
    tick(spinner, 7);
    QImage image(spinner.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Rendered onto white so that only the drawn text can pass isRed. Seven ticks turn the angle
    // to 35 degrees, and the text must still sit around the centre (40, 40).
    spinner.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    // Unites the rectangles of all red pixels into one bounding box; a null rectangle means no red
    // pixel was found.
    QRect red;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isRed(image.pixelColor(x, y)))
                red |= QRect(x, y, 1, 1);
    QVERIFY2(!red.isNull(), "no red text drawn");
    // Centred both ways (within a few pixels for glyph shapes).
    QVERIFY2(qAbs(red.center().x() - 40) <= 3 && qAbs(red.center().y() - 40) <= 3, qPrintable(QDebug::toString(red)));
    // A missing image does not stop the animation: the timer keeps running after painting.
    QVERIFY(spinner.findChild<QTimer*>()->isActive());
}

QTEST_MAIN(TestSpinnerWidget)
#include "tst_spinnerwidget.moc"
