#include "StageBackground.h"

#include "Motifs.h"

#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace {

// Drawn on a 1920 x 1080 canvas and scaled to the requested size.
const QSizeF canvas(1920, 1080);
// The light heart of the picture: the main title sits at the top centre, the subtitles at 70%
// and 75% of the height, the photos and the big text in between.
const QPointF heart(960, 470);
const qreal heartStretch = 0.75; // the glow is an ellipse, wider than high

QPainterPath keepClear()
{
    QPainterPath ellipse;
    ellipse.addEllipse(heart, 780, 600);
    QPainterPath band;
    band.addRect(QRectF(430, 0, 1060, 920));
    return ellipse.united(band);
}

void paintGlow(QPainter &painter)
{
    painter.save();
    painter.translate(heart);
    painter.scale(1.0, heartStretch);
    QRadialGradient glow(QPointF(0, 0), 1100);
    glow.setColorAt(0.00, Motifs::ivory());
    glow.setColorAt(0.42, QColor(0xfd, 0xeb, 0xc4));
    glow.setColorAt(0.62, QColor(0xf6, 0xcf, 0x77));
    glow.setColorAt(0.78, QColor(0xec, 0x98, 0x3a));
    glow.setColorAt(0.90, QColor(0xc8, 0x32, 0x2a));
    glow.setColorAt(1.00, Motifs::deepRed());
    painter.fillRect(QRectF(-2000, -2000, 4000, 4000), glow);

    Motifs::lightRays(painter, QPointF(0, 0), 32, 520, 1500, QColor(255, 246, 214, 60));

    // A soft darkening of the far corners gives the frame some depth.
    QRadialGradient vignette(QPointF(0, 0), 1350);
    vignette.setColorAt(0.0, QColor(0x5a, 0x05, 0x0a, 0));
    vignette.setColorAt(0.72, QColor(0x5a, 0x05, 0x0a, 0));
    vignette.setColorAt(1.0, QColor(0x5a, 0x05, 0x0a, 150));
    painter.fillRect(QRectF(-2000, -2000, 4000, 4000), vignette);
    painter.restore();
}

} // namespace

void StageBackground::paint(QPainter &painter, const QSize &size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / canvas.width(), size.height() / canvas.height());
    const QRectF area(QPointF(0, 0), canvas);
    const QPainterPath clear = keepClear();
    QRandomGenerator random(20240101); // fixed seed: the same picture on every build

    paintGlow(painter);
    Motifs::bokeh(painter, area, clear, 46, 60, random);

    // Ribbons of gold along the foot of the stage.
    const QRectF foot(0, 860, 1920, 220);
    Motifs::goldWave(painter, foot.translated(0, 10), 26, 0.0, 70, 0.55);
    Motifs::goldWave(painter, foot, 34, 2.1, 56, 0.75);
    Motifs::goldWave(painter, foot.translated(0, 26), 20, 4.0, 46, 0.9);

    Motifs::confetti(painter, area, clear, 240, 22, random);
    Motifs::starField(painter, area, clear, 44, 22, random);

    // Pennants in the two upper corners; the main title keeps the top centre.
    Motifs::bunting(painter, QPointF(-20, 8), QPointF(430, -10), 60, 7, 58);
    Motifs::bunting(painter, QPointF(1490, -10), QPointF(1940, 8), 60, 7, 58);

    // Lanterns hang down both sides, the nearer ones larger.
    Motifs::lantern(painter, QPointF(150, 330), 200, 0);
    Motifs::lantern(painter, QPointF(320, 190), 130, 0);
    Motifs::lantern(painter, QPointF(1770, 330), 200, 0);
    Motifs::lantern(painter, QPointF(1600, 190), 130, 0);

    Motifs::goldStar(painter, QPointF(110, 620), 34);
    Motifs::goldStar(painter, QPointF(1810, 620), 34);
    Motifs::goldStar(painter, QPointF(250, 760), 22);
    Motifs::goldStar(painter, QPointF(1670, 760), 22);
    painter.restore();
}
