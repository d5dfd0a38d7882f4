/*
 * Draws a busy indicator. After start, a 50 ms timer steps angle by 5 degrees and requests a
 * repaint. paintEvent then draws the cog image rotated about the widget's centre, or red text when
 * the image cannot be loaded. Repeated start or stop calls are harmless.
 */
#include "spinnerwidget.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace {

constexpr int tickMs = 50;
constexpr int degreesPerTick = 5;
constexpr int side = 80;
constexpr int imageBound = 100;

} // namespace

SpinnerWidget::SpinnerWidget(QWidget* parent) : QWidget(parent), timer(new QTimer(this))
{
    setFixedSize(side, side);
    connect(timer, &QTimer::timeout, this, &SpinnerWidget::updateAnimation);
    setToolTip("Loading...");
}

void SpinnerWidget::start()
{
    if (!timer->isActive())
        timer->start(tickMs);
}

void SpinnerWidget::stop()
{
    if (timer->isActive())
        timer->stop();
}

void SpinnerWidget::updateAnimation()
{
    // The modulo keeps angle between 0 and 355. After 72 ticks, 3.6 seconds, it wraps from 355
    // back to 0.
    angle = static_cast<int>(angle + degreesPerTick) % 360;
    update();
}

void SpinnerWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);

    const QPixmap cog(":/images/images/cog.png");
    if (cog.isNull()) {
        drawMissingImage(painter);
        return;
    }
    // Scaled to fit 100 pixels, larger than the 80-pixel widget, so the rotated image is clipped
    // at the widget's edges.
    const QPixmap scaled = cog.scaled(imageBound, imageBound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.translate(centre);
    painter.rotate(angle);
    painter.translate(-scaled.width() / 2.0, -scaled.height() / 2.0);
    painter.drawPixmap(0, 0, scaled);
}

void SpinnerWidget::drawMissingImage(QPainter& painter)
{
    painter.setPen(Qt::red);
    painter.setFont(QFont("Arial", 10));
    painter.drawText(rect(), Qt::AlignCenter, "Image Missing");
}
