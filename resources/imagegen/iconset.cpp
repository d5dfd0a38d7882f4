/*
 * Draws the program's icons with QPainter on a 100-unit square that is scaled to each icon's pixel
 * size. Shapes are filled paths, and punch erases pixels back to transparent so that later shapes
 * stand apart. iconSet pairs each file name with a pixel size, a drawing function and an optional
 * clearing radius. renderIcon paints onto a transparent canvas, clears outside that radius when
 * one is given, and converts the result for saving.
 */
#include "iconset.h"

#include "shapes.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QtMath>

namespace {

// Every coordinate below assumes this grid; renderIcon scales by size / grid, so one unit is 4 px
// on a 400 px icon.
constexpr qreal grid = 100.0;

// Roles as the drawings use them: main fills the body, dark the band or lid edge, light the top
// strip or lid, deep the slots or handle, accent the small round light.
struct Palette
{
    QColor light;
    QColor main;
    QColor dark;
    QColor deep;
    QColor accent;
};

const Palette blue{QColor(0x6c, 0xaf, 0xee), QColor(0x2f, 0x80, 0xd1), QColor(0x22, 0x62, 0xa8),
                   QColor(0x1a, 0x45, 0x7a), QColor(0xf8, 0x95, 0x23)};
// Used for the grey variants of the disk and the box.
const Palette steel{QColor(0xcf, 0xd6, 0xdc), QColor(0xa7, 0xb0, 0xb8), QColor(0x81, 0x8b, 0x94),
                    QColor(0x5c, 0x65, 0x6d), QColor(0xe8, 0xec, 0xef)};
const Palette carton{QColor(0xf3, 0xc9, 0x86), QColor(0xe3, 0xa5, 0x55), QColor(0xc4, 0x83, 0x36),
                     QColor(0x7e, 0x4f, 0x1d), QColor(0xf8, 0x95, 0x23)};
const Palette red{QColor(0xf4, 0x8a, 0x83), QColor(0xe5, 0x48, 0x3f), QColor(0xc0, 0x33, 0x2b),
                  QColor(0x8c, 0x22, 0x1c), QColor(0xff, 0xff, 0xff)};
const QColor slate(0x4e, 0x63, 0x6e);
const QColor slateLight(0x90, 0xa4, 0xae);
const QColor orange(0xf8, 0x95, 0x23);
const QColor green(0x2e, 0xa4, 0x63);
const QColor paper(0xfb, 0xfc, 0xfd);

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// Returns the outline of a stroked segment. Round caps reach half the width past each end: width 9
// from (40,54) to (60,54) spans x 35.5 to 64.5.
QPainterPath roundLine(QPointF from, QPointF to, qreal width)
{
    QPainterPath line(from);
    line.lineTo(to);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line);
}

// Clear mode erases to full transparency whatever the fill colour; switching back to SourceOver
// makes later fills blend normally.
void punch(QPainter& painter, const QPainterPath& hole)
{
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(hole, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Clears a margin around `shape` so that it stands apart from what was drawn before, then draws it.
void drawCutOut(QPainter& painter, const QPainterPath& shape, const QColor& colour, qreal margin)
{
    // Width 2 * margin puts the margin on each side of the outline, and uniting with the shape
    // covers its inside too: margin 5 clears 20 px around it at 400 px.
    QPainterPathStroker stroker;
    stroker.setWidth(2 * margin);
    stroker.setJoinStyle(Qt::RoundJoin);
    punch(painter, stroker.createStroke(shape).united(shape));
    painter.fillPath(shape, colour);
}

void drawDisk(QPainter& painter, const QRectF& body, const Palette& colours)
{
    // Corners round at 20% of the height. Clipping to the shell keeps the dark band from 62% down
    // and the light top tenth inside those corners.
    const QPainterPath shell = roundedRect(body, body.height() * 0.2);
    painter.fillPath(shell, colours.main);
    const qreal bandTop = body.top() + body.height() * 0.62;
    painter.save();
    painter.setClipPath(shell);
    painter.fillRect(QRectF(body.left(), bandTop, body.width(), body.bottom() - bandTop), colours.dark);
    painter.fillRect(QRectF(body.left(), body.top(), body.width(), body.height() * 0.1), colours.light);
    painter.restore();

    const qreal bandMiddle = (bandTop + body.bottom()) / 2;
    // Detail scales with the body's height: at height 52 a unit is about 1.08, so the slots sit
    // 12, 19 and 26 units from the left and the light 12 units from the right.
    const qreal unit = body.height() / 48;
    for (int slot = 0; slot < 3; ++slot) {
        const qreal x = body.left() + unit * (12 + slot * 7);
        painter.fillPath(roundLine(QPointF(x, bandMiddle - 3 * unit), QPointF(x, bandMiddle + 3 * unit), 3 * unit),
                         colours.deep);
    }
    painter.fillPath(circle(QPointF(body.right() - 12 * unit, bandMiddle), 4 * unit), colours.accent);
}

void drawBox(QPainter& painter, const Palette& colours)
{
    const QRectF body(12, 34, 76, 56);
    painter.fillPath(roundedRect(body, 7), colours.main);
    painter.fillRect(QRectF(body.left(), body.top(), body.width(), 8), colours.dark);
    // The lid is wider than the body and drawn after it, so it covers the body's top edge; the
    // dark strip then marks the lid's lower rim.
    painter.fillPath(roundedRect(QRectF(6, 14, 88, 24), 6), colours.light);
    painter.fillPath(roundedRect(QRectF(6, 30, 88, 8), 3), colours.dark);
    painter.fillPath(roundLine(QPointF(40, 54), QPointF(60, 54), 9), colours.deep);
}

void drawHdd(QPainter& painter)
{
    drawDisk(painter, QRectF(6, 24, 88, 52), blue);
}

void drawHddGrey(QPainter& painter)
{
    drawDisk(painter, QRectF(6, 24, 88, 52), steel);
}

void drawBackup(QPainter& painter)
{
    drawDisk(painter, QRectF(6, 50, 88, 44), blue);
    // The 5-unit cut-out clears the disk wherever the arrow overlaps it before the arrow is
    // filled.
    drawCutOut(painter, straightArrow(QPointF(50, 4), QPointF(50, 68), 20, 26, 50), orange, 5);
}

void drawRestore(QPainter& painter)
{
    const QPointF centre(50, 52);
    painter.fillPath(arcArrow(centre, 36, 12, 220, 300, 18, 32), green);
    // Two round lines from the centre form clock hands over the arc.
    painter.fillPath(roundLine(centre, QPointF(50, 34), 9), slate);
    painter.fillPath(roundLine(centre, QPointF(64, 60), 9), slate);
}

void drawArchive(QPainter& painter)
{
    drawBox(painter, carton);
}

void drawArchiveGrey(QPainter& painter)
{
    drawBox(painter, steel);
}

void drawDelete(QPainter& painter)
{
    QPainterPath can;
    can.addPolygon(QPolygonF{QPointF(18, 30), QPointF(82, 30), QPointF(76, 94), QPointF(24, 94)});
    can.closeSubpath();
    QPainterPathStroker rounding;
    rounding.setWidth(6);
    rounding.setJoinStyle(Qt::RoundJoin);
    // Uniting the outline with a 6-unit round-join stroke rounds the corners by 3 units.
    painter.fillPath(rounding.createStroke(can).united(can), red.main);
    for (qreal x : {36.0, 50.0, 64.0})
        punch(painter, roundLine(QPointF(x, 44), QPointF(x * 0.95 + 2.5, 80), 6));

    painter.fillPath(roundedRect(QRectF(36, 6, 28, 14), 5), red.dark);
    punch(painter, roundedRect(QRectF(43, 12, 14, 6), 2));
    // The lid bar is drawn after the handle's hole, so it covers the handle's lower part from y 16
    // to 20.
    painter.fillPath(roundedRect(QRectF(8, 16, 84, 12), 5), red.dark);
}

void drawGears(QPainter& painter)
{
    painter.fillPath(gearPath(QPointF(38, 60), 34, 26, 9, 10, 10), slate);
    painter.fillPath(gearPath(QPointF(76, 26), 21, 15, 7, 6, 0), orange);
}

void drawPaste(QPainter& painter)
{
    painter.fillPath(roundedRect(QRectF(14, 10, 72, 86), 9), carton.dark);
    painter.fillPath(roundedRect(QRectF(23, 22, 54, 66), 4), paper);
    // Rows sit at y 40, 52, 64 and 76; the last one is shorter.
    const qreal lineEnds[] = {68, 68, 68, 54};
    for (int row = 0; row < 4; ++row) {
        const qreal y = 40 + row * 12;
        painter.fillPath(roundLine(QPointF(33, y), QPointF(lineEnds[row], y), 5), slateLight);
    }
    painter.fillPath(roundedRect(QRectF(32, 4, 36, 18), 6), slate);
    // The hole also clears the board beneath the clip from y 10 to 13, so it shows through.
    punch(painter, roundedRect(QRectF(44, 8, 12, 5), 2.5));
}

void drawExit(QPainter& painter)
{
    QPainterPath frame = roundedRect(QRectF(8, 6, 54, 88), 7);
    // The inner rectangle reaches the outer one's bottom at y 94, so the frame is open below.
    frame = frame.subtracted(roundedRect(QRectF(17, 15, 36, 79), 3));
    painter.fillPath(frame, slateLight);
    QPainterPath door;
    door.addPolygon(QPolygonF{QPointF(17, 15), QPointF(44, 22), QPointF(44, 90), QPointF(17, 94)});
    door.closeSubpath();
    painter.fillPath(door, slate);
    painter.fillPath(circle(QPointF(36, 56), 3), slateLight);
    // The 4-unit cut-out separates the arrow from the door it crosses; the arrow reaches x 97,
    // near the right edge.
    drawCutOut(painter, straightArrow(QPointF(44, 54), QPointF(97, 54), 16, 24, 40), orange, 4);
}

void drawStop(QPainter& painter)
{
    const QPointF centre(50, 50);
    const QPainterPath sign = regularPolygon(centre, 47, 8, 22.5);
    QPainterPathStroker rounding;
    rounding.setWidth(4);
    rounding.setJoinStyle(Qt::RoundJoin);
    // The 4-unit round-join stroke rounds the sign's corners before the white square goes on top.
    painter.fillPath(rounding.createStroke(sign).united(sign), red.main);
    painter.fillPath(roundedRect(QRectF(31, 31, 38, 38), 6), paper);
}

void drawRefresh(QPainter& painter)
{
    const QPointF centre(50, 50);
    painter.fillPath(arcArrow(centre, 33, 12, 110, -140, 17, 30), blue.main);
    painter.fillPath(arcArrow(centre, 33, 12, 290, -140, 17, 30), blue.main);
}

void drawCog(QPainter& painter)
{
    const QPointF centre(50, 50);
    painter.fillPath(gearPath(centre, 38.5, 30, 10, 0), slate);
    // The slate disk of radius 15 covers most of the orange one, leaving an orange ring from 15 to
    // 22; the punched hole of radius 8 goes through everything.
    painter.fillPath(circle(centre, 22), orange);
    painter.fillPath(circle(centre, 15), slate);
    punch(painter, circle(centre, 8));
}

// Measures from each pixel's centre (x + 0.5) to the image's middle and zeroes any pixel beyond
// radius. The edge is hard, not antialiased. At 400 px and radius 160, pixel (0,0) at about 282 is
// cleared and (200,40) at about 159.5 is kept.
void clearOutsideCircle(QImage& image, qreal radius)
{
    const qreal middle = image.width() / 2.0;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qHypot(x + 0.5 - middle, y + 0.5 - middle) > radius)
                line[x] = 0;
        }
    }
}

// The spinner turns the cog inside a square of its size: nothing may show beyond 160 of its 400 pixels.
constexpr qreal cogRadius = 0.4;

} // namespace

const std::vector<Icon>& iconSet()
{
    // Built once, on the first call. Two entries share the cog with its clearing radius, and the
    // open icon reuses the archive drawing.
    static const std::vector<Icon> icons{
        {"tessel-harbor.png", 400, drawCog, cogRadius},
        {"cog.png", 400, drawCog, cogRadius},
        {"backup.png", 400, drawBackup},
        {"restore.png", 400, drawRestore},
        {"hdd-grey.png", 400, drawHddGrey},
        {"hdd.png", 400, drawHdd},
        {"archive.png", 400, drawArchive},
        {"archive-grey.png", 400, drawArchiveGrey},
        {"open.png", 400, drawArchive},
        {"delete.png", 400, drawDelete},
        {"gears.png", 128, drawGears},
        {"paste.png", 128, drawPaste},
        {"exit.png", 128, drawExit},
        {"stop.png", 64, drawStop},
        {"refresh.png", 64, drawRefresh},
    };
    return icons;
}

QImage renderIcon(const Icon& icon)
{
    // The canvas starts uninitialised, so it is filled transparent before painting.
    QImage canvas(icon.size, icon.size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The painter's scope ends before the clearing and the conversion, so all painting is
        // finished before the pixels are touched directly.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(icon.size / grid, icon.size / grid);
        icon.draw(painter);
    }
    // The radius is turned into pixels here: 400 * 0.4 = 160. Icons without a positive clearRadius
    // are not clipped.
    if (icon.clearRadius > 0)
        clearOutsideCircle(canvas, icon.size * icon.clearRadius);
    // Converts from premultiplied ARGB to plain RGBA bytes in memory order.
    return canvas.convertToFormat(QImage::Format_RGBA8888);
}
