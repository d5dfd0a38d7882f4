#pragma once

#include <QImage>
#include <QString>

#include <vector>

class QPainter;

// One picture of the application's icon set: its file name, its square size in pixels, how it is drawn on
// the 100 x 100 design grid, and the radius (as a share of the size) beyond which it is cleared, 0 for none.
struct Icon
{
    QString fileName;
    int size;
    void (*draw)(QPainter&);
    qreal clearRadius = 0;
};

const std::vector<Icon>& iconSet();

// Draws `icon` at its size as 8-bit RGBA with straight alpha.
QImage renderIcon(const Icon& icon);
