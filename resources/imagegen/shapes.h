#pragma once

#include <QPainterPath>
#include <QPointF>

// Geometry shared by the icons, in the 100 x 100 design grid every icon is drawn on.

// A toothed wheel with rounded tooth tips; `holeRadius` 0 leaves it solid.
QPainterPath gearPath(QPointF centre, qreal tipRadius, qreal rootRadius, int teeth, qreal holeRadius,
                      qreal phaseDegrees = 0);

// A regular polygon whose first corner lies at `phaseDegrees` (0 is three o'clock, counter-clockwise on screen).
QPainterPath regularPolygon(QPointF centre, qreal radius, int corners, qreal phaseDegrees);

// An arrow as one closed outline: a shaft of `shaftWidth` from `tail` to the base of a head of `headLength`
// and `headWidth` whose point lies at `tip`.
QPainterPath straightArrow(QPointF tail, QPointF tip, qreal shaftWidth, qreal headLength, qreal headWidth);

// An arc of a circle drawn as a band of `width`, from `startDegrees` turning by `sweepDegrees` (positive is
// counter-clockwise on screen), with a round cap at its start and an arrow head at its end.
QPainterPath arcArrow(QPointF centre, qreal radius, qreal width, qreal startDegrees, qreal sweepDegrees,
                      qreal headLength, qreal headWidth);
