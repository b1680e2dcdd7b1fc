#pragma once

#include <QSize>

class QPainter;

// The start screen's picture. Three wide buttons cover its middle, so the decoration keeps to
// the top band, the sides and the bottom strip.
class StartPicture {
public:
    static void paint(QPainter &painter, const QSize &size);
};
