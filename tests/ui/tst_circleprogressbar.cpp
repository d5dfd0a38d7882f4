/*
 * Tests CircleProgressBar as an object and as a drawing. Setter rows check how value, minimum,
 * maximum and range clamp one another and which values valueChanged reports; other tests go
 * through the property system and check the rounded spanDegrees and percent. The drawing tests
 * render the widget onto white images and sample pixels: boundsOf finds where a colour appears,
 * onRing reads a point of the ring by angle, and near allows for antialiasing.
 */
#include "circleprogressbar.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// The colours the drawing tests look for: track for the unfilled ring, orange for the arc (equal
// to the default progressColor checked in startsAtItsDefaults), ink as the text colour each
// drawing test sets.
const QColor track(0xa0, 0xa0, 0xa4);
const QColor orange(0xf8, 0x95, 0x23);
const QColor ink(Qt::blue);

// Compares red, green and blue only, each within 24, so antialiased edges still match; alpha is
// ignored.
bool near(const QColor& a, const QColor& b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The widget's own drawing over white, without a window background.
QImage rendered(CircleProgressBar& bar, const QSize& size)
{
    bar.resize(size);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Only DrawChildren is passed, without DrawWindowBackground, so pixels the widget does not
    // paint stay white.
    bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The union of each matching pixel; a null rectangle means the colour is absent.
QRect boundsOf(const QImage& image, const QColor& colour)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), colour))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The colour on the ring's centre line, `degrees` clockwise from twelve o'clock.
QColor onRing(const QImage& image, const QPointF& centre, double radius, double degrees)
{
    // 0 degrees gives (cx, cy - r), the top, and 90 gives (cx + r, cy), the right: angles run
    // clockwise because y grows downward.
    const double rad = degrees * M_PI / 180.0;
    return image.pixelColor(qRound(centre.x() + radius * std::sin(rad)), qRound(centre.y() - radius * std::cos(rad)));
}

} // namespace

class TestCircleProgressBar : public QObject
{
    Q_OBJECT

private slots:
    void startsAtItsDefaults();
    void settersKeepTheRange_data();
    void settersKeepTheRange();
    void propertiesGoThroughTheSetters();
    void roundsHalvesAwayFromZero_data();
    void roundsHalvesAwayFromZero();
    void drawsCentredInAWideWidget();
    void drawsNoArcAtTheMinimum();
    void drawsAFullRingAtTheMaximum();
    void drawsTheArcClockwiseFromTwelve();
};

void TestCircleProgressBar::startsAtItsDefaults()
{
    CircleProgressBar bar;
    QCOMPARE(bar.value(), 0);
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 100);
    QCOMPARE(bar.progressColor(), QColor("#f89523"));
    QVERIFY(!bar.textColor().isValid());
    QCOMPARE(bar.sizeHint(), QSize(100, 100));
    QCOMPARE(bar.minimumSizeHint(), QSize(50, 50));
    QCOMPARE(bar.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(bar.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
}

void TestCircleProgressBar::settersKeepTheRange_data()
{
    QTest::addColumn<int>("startValue");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("signals_");

    // Columns: the setter to call, its arguments a and b (b only for range), then the expected
    // minimum, maximum, value and values sent by valueChanged. A value outside the range is
    // dropped, not clamped; a bound that would leave an empty or reversed range is ignored; a
    // range change clamps the value and emits once, e.g. 50 with range 10 to 20 becomes 20.
    QTest::addRow("value in range") << 50 << "value" << 70 << 0 << 0 << 100 << 70 << QList<int>{70};
    QTest::addRow("value unchanged") << 50 << "value" << 50 << 0 << 0 << 100 << 50 << QList<int>{};
    QTest::addRow("value above range dropped") << 50 << "value" << 150 << 0 << 0 << 100 << 50 << QList<int>{};
    QTest::addRow("value below range dropped") << 50 << "value" << -1 << 0 << 0 << 100 << 50 << QList<int>{};
    QTest::addRow("value at maximum") << 50 << "value" << 100 << 0 << 0 << 100 << 100 << QList<int>{100};
    QTest::addRow("maximum pulls value down") << 80 << "maximum" << 60 << 0 << 0 << 60 << 60 << QList<int>{60};
    QTest::addRow("maximum above value") << 40 << "maximum" << 60 << 0 << 0 << 60 << 40 << QList<int>{};
    QTest::addRow("maximum at minimum ignored") << 80 << "maximum" << 0 << 0 << 0 << 100 << 80 << QList<int>{};
    QTest::addRow("minimum pushes value up") << 20 << "minimum" << 30 << 0 << 30 << 100 << 30 << QList<int>{30};
    QTest::addRow("minimum below value") << 50 << "minimum" << 30 << 0 << 30 << 100 << 50 << QList<int>{};
    QTest::addRow("minimum at maximum ignored") << 50 << "minimum" << 100 << 0 << 0 << 100 << 50 << QList<int>{};
    QTest::addRow("range pushes value up") << 5 << "range" << 10 << 20 << 10 << 20 << 10 << QList<int>{10};
    QTest::addRow("range pulls value down") << 50 << "range" << 10 << 20 << 10 << 20 << 20 << QList<int>{20};
    QTest::addRow("range around value") << 15 << "range" << 10 << 20 << 10 << 20 << 15 << QList<int>{};
    QTest::addRow("empty range ignored") << 50 << "range" << 10 << 10 << 0 << 100 << 50 << QList<int>{};
    QTest::addRow("reversed range ignored") << 50 << "range" << 20 << 10 << 0 << 100 << 50 << QList<int>{};
    QTest::addRow("negative range") << 50 << "range" << -300 << -200 << -300 << -200 << -200 << QList<int>{-200};
}

void TestCircleProgressBar::settersKeepTheRange()
{
    QFETCH(int, startValue);
    QFETCH(QString, operation);
    QFETCH(int, a);
    QFETCH(int, b);

    CircleProgressBar bar;
    // Each start value lies in the default 0 to 100, and the spy is made afterwards, so only the
    // operation's emissions are counted.
    bar.setValue(startValue);
    QCOMPARE(bar.value(), startValue);
    QSignalSpy spy(&bar, &CircleProgressBar::valueChanged);

    if (operation == "value")
        bar.setValue(a);
    else if (operation == "minimum")
        bar.setMinimum(a);
    else if (operation == "maximum")
        bar.setMaximum(a);
    else
        bar.setRange(a, b);

    QTEST(bar.minimum(), "minimum");
    QTEST(bar.maximum(), "maximum");
    QTEST(bar.value(), "value");
    QList<int> emitted;
    // Each spy entry holds the signal's arguments; the first is the new value.
    for (const QList<QVariant>& arguments : spy)
        emitted.append(arguments.at(0).toInt());
    QTEST(emitted, "signals_");
}

void TestCircleProgressBar::propertiesGoThroughTheSetters()
{
    CircleProgressBar bar;
    QSignalSpy spy(&bar, &CircleProgressBar::valueChanged);
    const QMetaProperty value = bar.metaObject()->property(bar.metaObject()->indexOfProperty("value"));
    QVERIFY(value.hasNotifySignal());
    QCOMPARE(value.notifySignal().name(), QByteArray("valueChanged"));

    // Value 30, then maximum 20 pulls it down to 20: two emissions.
    QVERIFY(bar.setProperty("value", 30));
    QVERIFY(bar.setProperty("maximum", 20));
    QCOMPARE(bar.property("value").toInt(), 20);
    QCOMPARE(spy.count(), 2);
    QVERIFY(bar.setProperty("minimum", 25)); // not below the maximum: ignored
    QCOMPARE(bar.minimum(), 0);
    QVERIFY(bar.setProperty("progressColor", QColor(Qt::green)));
    QVERIFY(bar.setProperty("textColor", QColor(Qt::black)));
    QCOMPARE(bar.progressColor(), QColor(Qt::green));
    QCOMPARE(bar.textColor(), QColor(Qt::black));
}

void TestCircleProgressBar::roundsHalvesAwayFromZero_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("percent");

    // The rows expect span = 360 * (value - minimum) / (maximum - minimum) and percent = 100 times
    // that fraction, halves rounded up: 42 of 100 gives 151.2 degrees, so 151; 1 of 200 gives 0.5
    // percent, so 1; 1 of 720 gives 0.5 degrees, so 1, and 0.14 percent, so 0.
    QTest::addRow("worked example") << 0 << 100 << 42 << 151 << 42;
    QTest::addRow("half a percent goes up") << 0 << 200 << 1 << 2 << 1;
    QTest::addRow("position within the range") << 200 << 400 << 300 << 180 << 50;
    QTest::addRow("half a degree goes up") << 0 << 720 << 1 << 1 << 0;
    QTest::addRow("minimum") << 0 << 100 << 0 << 0 << 0;
    QTest::addRow("maximum") << 0 << 100 << 100 << 360 << 100;
}

void TestCircleProgressBar::roundsHalvesAwayFromZero()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);

    CircleProgressBar bar;
    bar.setRange(minimum, maximum);
    bar.setValue(value);
    QTEST(bar.spanDegrees(), "span");
    QTEST(bar.percent(), "percent");
}

void TestCircleProgressBar::drawsCentredInAWideWidget()
{
    CircleProgressBar bar;
    bar.setTextColor(ink);
    // A 100 by 60 widget, so the ring's square is 60 wide and centred horizontally.
    const QImage image = rendered(bar, QSize(100, 60));

    // side 60, margin 3, pen 6: the ring's outer edge fills the square from x 20 to 80.
    const QRect ring = boundsOf(image, track);
    // QRect::right() is left + width - 1, hence 79; one pixel of slack allows for antialiasing.
    QVERIFY2(qAbs(ring.left() - 20) <= 1 && qAbs(ring.right() - 79) <= 1, qPrintable(QDebug::toString(ring)));
    QVERIFY2(ring.top() <= 1 && ring.bottom() >= 58, qPrintable(QDebug::toString(ring)));
    QVERIFY(near(image.pixelColor(23, 30), track)); // the pen's centre line, diameter 54 at x 23
    QVERIFY(near(image.pixelColor(76, 30), track));
    QCOMPARE(image.pixelColor(50, 30 - 18), QColor(Qt::white)); // inside the ring
    QCOMPARE(image.pixelColor(10, 30), QColor(Qt::white));      // left of the square
    // At value 0 no arc colour appears anywhere.
    QVERIFY(boundsOf(image, orange).isNull());

    // The text is "0%" in 8-point Arial, centred in the drawing rectangle.
    QImage expected(image.size(), QImage::Format_ARGB32);
    expected.fill(Qt::white);
    {
        // The reference uses the same pen, font, rectangle and alignment; the painter's scope ends
        // before the images are compared. The rectangle from 23 to 77 is the square from 20 to 80
        // inset by 3.
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(ink);
        painter.setFont(QFont("Arial", 8));
        painter.drawText(QRectF(23, 3, 54, 54), Qt::AlignCenter, "0%");
    }
    // Inside the ring, so only text pixels are compared.
    const QRect inside(34, 14, 32, 32); // within the ring's inner edge
    // Without this, two blank regions would compare equal when the reference text misses the
    // region.
    QVERIFY(!boundsOf(expected.copy(inside), ink).isNull());
    // Exact equality: the widget must draw the text just as the reference does.
    QCOMPARE(image.copy(inside), expected.copy(inside));
}

void TestCircleProgressBar::drawsNoArcAtTheMinimum()
{
    CircleProgressBar bar;
    bar.setTextColor(ink);
    // Rendered after the value has moved away from the minimum and back.
    bar.setValue(1);
    bar.setValue(0);
    const QImage image = rendered(bar, QSize(100, 100));
    QVERIFY(boundsOf(image, orange).isNull());
    // Every 10 degrees on radius 45 the ring must show the track colour, so no arc of any length
    // is drawn.
    for (double degrees = 0; degrees < 360; degrees += 10)
        QVERIFY2(near(onRing(image, {50, 50}, 45, degrees), track), qPrintable(QString::number(degrees)));
}

void TestCircleProgressBar::drawsAFullRingAtTheMaximum()
{
    CircleProgressBar bar;
    bar.setTextColor(ink);
    bar.setValue(100);
    const QImage image = rendered(bar, QSize(100, 100));
    // Sampled every 5 degrees, so a gap anywhere in the full ring would show.
    for (double degrees = 0; degrees < 360; degrees += 5)
        QVERIFY2(near(onRing(image, {50, 50}, 45, degrees), orange), qPrintable(QString::number(degrees)));
}

void TestCircleProgressBar::drawsTheArcClockwiseFromTwelve()
{
    // Large enough that one degree is several pixels along the ring.
    CircleProgressBar bar;
    bar.setTextColor(ink);
    bar.setRange(0, 200);
    bar.setValue(1); // 1.8 degrees, drawn as 2
    // At radius 450 one degree is about 7.9 pixels along the ring.
    const QImage image = rendered(bar, QSize(1000, 1000));
    const QPointF centre(500, 500);
    const double radius = 450;
    // 0.5 and 1.5 degrees lie inside the 2-degree arc; 2.6 lies past its end and -0.6 just before
    // twelve o'clock, so the arc must start at twelve and run clockwise.
    QVERIFY(near(onRing(image, centre, radius, 0.5), orange));
    QVERIFY(near(onRing(image, centre, radius, 1.5), orange));
    QVERIFY(near(onRing(image, centre, radius, 2.6), track));
    QVERIFY(near(onRing(image, centre, radius, -0.6), track));
    QVERIFY(near(onRing(image, centre, radius, 180), track));
}

QTEST_MAIN(TestCircleProgressBar)
#include "tst_circleprogressbar.moc"
