/*
 * Builds the closed outlines the icons fill: gears, regular polygons, and straight or curved
 * arrows. Points come from onCircle, which measures angles counter-clockwise from three o'clock
 * with y flipped for the screen. Each arrow joins a stroked band to a triangular head with a
 * union, then simplifies the result into one outline.
 */
#include "shapes.h"

#include <QLineF>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QtMath>

namespace {

QPointF onCircle(QPointF centre, qreal radius, qreal degrees)
{
    const qreal radians = qDegreesToRadians(degrees);
    // Screen y grows downward, so the sine is negated: 90 degrees at radius 10 around (50,50)
    // gives (50,40), above the centre.
    return centre + QPointF(radius * qCos(radians), -radius * qSin(radians));
}

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// An isosceles triangle standing on `base`, its point `length` further along `direction` (a unit vector).
QPainterPath arrowHead(QPointF base, QPointF direction, qreal length, qreal width)
{
    // across is direction turned a quarter turn, so the head's base edge reaches width/2 to each
    // side of base.
    const QPointF across(-direction.y(), direction.x());
    QPainterPath head;
    head.addPolygon(QPolygonF{base + across * (width / 2), base + direction * length, base - across * (width / 2)});
    head.closeSubpath();
    return head;
}

QPointF unit(QLineF line)
{
    const QLineF u = line.unitVector();
    return u.p2() - u.p1();
}

} // namespace

QPainterPath gearPath(QPointF centre, qreal tipRadius, qreal rootRadius, int teeth, qreal holeRadius,
                      qreal phaseDegrees)
{
    const qreal pitch = 360.0 / teeth;
    // With 12 teeth the pitch is 30 degrees: each flank meets the root circle 9 degrees either
    // side of the tooth's middle, the tip arc spans 5.1 degrees either side, and 12 degrees of
    // root arc lie between teeth.
    const qreal rootHalf = pitch * 0.30;
    const qreal tipHalf = pitch * 0.17;
    const int arcSteps = 6;

    QPolygonF outline;
    for (int tooth = 0; tooth < teeth; ++tooth) {
        const qreal middle = phaseDegrees + tooth * pitch;
        outline << onCircle(centre, rootRadius, middle - rootHalf);
        for (int step = 0; step <= arcSteps; ++step)
            outline << onCircle(centre, tipRadius, middle - tipHalf + 2 * tipHalf * step / arcSteps);
        outline << onCircle(centre, rootRadius, middle + rootHalf);
        const qreal gapStart = middle + rootHalf;
        const qreal gapEnd = middle + pitch - rootHalf;
        // Only the inner gap points are added. The gap's start is the flank point just added, and
        // its end is the next tooth's first point; for the last tooth, that is the first tooth's
        // first point, joined by closeSubpath.
        for (int step = 1; step < arcSteps; ++step)
            outline << onCircle(centre, rootRadius, gapStart + (gapEnd - gapStart) * step / arcSteps);
    }
    QPainterPath gear;
    gear.addPolygon(outline);
    gear.closeSubpath();
    if (holeRadius > 0)
        gear = gear.subtracted(circle(centre, holeRadius));
    return gear;
}

QPainterPath regularPolygon(QPointF centre, qreal radius, int corners, qreal phaseDegrees)
{
    QPolygonF polygon;
    for (int corner = 0; corner < corners; ++corner)
        polygon << onCircle(centre, radius, phaseDegrees + corner * 360.0 / corners);
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QPainterPath straightArrow(QPointF tail, QPointF tip, qreal shaftWidth, qreal headLength, qreal headWidth)
{
    const QPointF direction = unit(QLineF(tail, tip));
    const QPointF headBase = tip - direction * headLength;

    // The shaft reaches a little into the head, so that their union leaves no seam.
    QPainterPath shaftLine(tail);
    shaftLine.lineTo(headBase + direction * 1.0);
    QPainterPathStroker stroker;
    stroker.setWidth(shaftWidth);
    stroker.setCapStyle(Qt::FlatCap);
    const QPainterPath shaft = stroker.createStroke(shaftLine);

    return shaft.united(arrowHead(headBase, direction, headLength, headWidth)).simplified();
}

QPainterPath arcArrow(QPointF centre, qreal radius, qreal width, qreal startDegrees, qreal sweepDegrees,
                      qreal headLength, qreal headWidth)
{
    const QRectF bounds(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc(onCircle(centre, radius, startDegrees));
    // arcTo measures angles the same way as onCircle, so the path already stands at the arc's
    // start and no extra line segment is drawn.
    arc.arcTo(bounds, startDegrees, sweepDegrees);

    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    const QPainterPath band = stroker.createStroke(arc);

    // The head continues the arc along its tangent, in the direction of turning, overlapping the band's end.
    const qreal end = startDegrees + sweepDegrees;
    const qreal radians = qDegreesToRadians(end);
    const qreal turn = sweepDegrees > 0 ? 1.0 : -1.0;
    // The tangent is the derivative of onCircle's point by angle, signed by the sweep: at 0
    // degrees with a positive sweep it is (0,-1), straight up the screen.
    const QPointF tangent(-qSin(radians) * turn, -qCos(radians) * turn);
    const QPointF base = onCircle(centre, radius, end) - tangent * 1.0;

    return band.united(arrowHead(base, tangent, headLength, headWidth)).simplified();
}
