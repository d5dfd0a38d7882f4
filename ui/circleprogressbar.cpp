/*
 * Paints a circular progress indicator and keeps its value inside a minimum-to-maximum range.
 * Every change of value goes through moveValueTo, which repaints and emits valueChanged. The range
 * setters refuse any range whose minimum is not below its maximum, and they clamp the current
 * value into the new range. Painting takes both the arc span and the centred percentage from the
 * same ratio, so the two always agree.
 */
#include "circleprogressbar.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// QPainter takes arc angles in sixteenths of a degree. Zero lies at three o'clock and positive
// angles run counter-clockwise, so 90 degrees is twelve o'clock.
constexpr int sixteenthsPerDegree = 16;
constexpr int twelveOClock = 90 * sixteenthsPerDegree;

} // namespace

CircleProgressBar::CircleProgressBar(QWidget* parent)
    : QWidget(parent), m_progressColor(QColor("#f89523")), m_trackColor(Qt::gray)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize CircleProgressBar::sizeHint() const
{
    return {100, 100};
}

QSize CircleProgressBar::minimumSizeHint() const
{
    return {50, 50};
}

double CircleProgressBar::ratio() const
{
    // The divisor is never zero, because every range setter requires minimum below maximum and the
    // defaults are 0 and 100. Example: value 25 in the range 0..200 gives 0.125.
    return static_cast<double>(m_value - m_minimum) / static_cast<double>(m_maximum - m_minimum);
}

int CircleProgressBar::spanDegrees() const
{
    // A ratio of 0.125 gives lround(45.0) = 45 degrees here, while percent gives lround(12.5) =
    // 13.
    return static_cast<int>(std::lround(360.0 * ratio()));
}

int CircleProgressBar::percent() const
{
    return static_cast<int>(std::lround(100.0 * ratio()));
}

void CircleProgressBar::moveValueTo(int value)
{
    m_value = value;
    update();
    emit valueChanged(value);
}

void CircleProgressBar::setValue(int value)
{
    // Out-of-range values are dropped rather than clamped, and setting the current value again
    // emits nothing.
    if (value < m_minimum || value > m_maximum || value == m_value)
        return;
    moveValueTo(value);
}

void CircleProgressBar::setMinimum(int min)
{
    if (min >= m_maximum)
        return;
    m_minimum = min;
    // Raising the minimum above the value pulls the value up and emits valueChanged. The update
    // call below still repaints when the value is left untouched.
    if (m_value < min)
        moveValueTo(min);
    update();
}

void CircleProgressBar::setMaximum(int max)
{
    if (max <= m_minimum)
        return;
    m_maximum = max;
    if (m_value > max)
        moveValueTo(max);
    update();
}

void CircleProgressBar::setRange(int min, int max)
{
    if (min >= max)
        return;
    m_minimum = min;
    m_maximum = max;
    // Only one bound can be crossed, since min < max is already guaranteed.
    if (m_value < min)
        moveValueTo(min);
    else if (m_value > max)
        moveValueTo(max);
    update();
}

void CircleProgressBar::setProgressColor(const QColor& color)
{
    m_progressColor = color;
    update();
}

void CircleProgressBar::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void CircleProgressBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const int side = std::min(width(), height());
    const int left = (width() - side) / 2;
    const int top = (height() - side) / 2;
    const int margin = side / 20;
    // Integer division happens before the conversion: a side of 105 gives a pen width of 10 and a
    // margin of 5.
    const double penWidth = side / 10;
    const QRectF rect(left + margin, top + margin, side - 2 * margin, side - 2 * margin);

    painter.setPen(QPen(QBrush(m_trackColor), penWidth, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.drawEllipse(rect);

    painter.setPen(QPen(QBrush(m_progressColor), penWidth, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    // A negative span draws clockwise from twelve o'clock; 45 degrees becomes -720 sixteenths.
    painter.drawArc(rect, twelveOClock, -spanDegrees() * sixteenthsPerDegree);

    painter.setPen(m_textColor);
    // The font size scales with the side: a side of 100 gives 14.
    painter.setFont(QFont("Arial", side / 7));
    painter.drawText(rect, Qt::AlignCenter, QString("%1%").arg(percent()));
}
