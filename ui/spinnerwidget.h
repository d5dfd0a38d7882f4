#pragma once

#include <QWidget>

class QTimer;

// Busy indicator: the cog image turned by 5 degrees every 50 ms while started.
class SpinnerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SpinnerWidget(QWidget* parent = nullptr);

    void start();
    void stop();
    // The cog's rotation in degrees, a multiple of 5 from 0 to 355.
    double currentAngle() const { return angle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void updateAnimation();

private:
    void drawMissingImage(QPainter& painter);

    QTimer* timer;
    double angle = 0.0;
};
