#pragma once

#include <QSize>

class QPainter;

// The stage's fallback background: warm festive edges around a calm, light centre where
// photos, the big draw text and the titles stay readable from the back of the hall.
class StageBackground {
public:
    static void paint(QPainter &painter, const QSize &size);
};
