#pragma once

#include <QColor>
#include <QWidget>

// Circular progress indicator: a grey ring, an orange arc growing clockwise from twelve o'clock and the
// percentage in the middle.
class CircleProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(QColor progressColor READ progressColor WRITE setProgressColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)

public:
    explicit CircleProgressBar(QWidget* parent = nullptr);

    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    QColor progressColor() const { return m_progressColor; }
    QColor textColor() const { return m_textColor; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The arc's span in whole degrees and the percentage shown, both rounded half away from zero.
    int spanDegrees() const;
    int percent() const;

signals:
    void valueChanged(int value);

public slots:
    void setValue(int value);
    void setMinimum(int min);
    void setMaximum(int max);
    void setProgressColor(const QColor& color);
    void setTextColor(const QColor& color);
    void setRange(int min, int max);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double ratio() const;
    void moveValueTo(int value);

    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 100;
    QColor m_progressColor;
    QColor m_trackColor;
    QColor m_textColor;
};
