/*
 * Paints synthetic portraits on a 300 by 400 design grid scaled to the requested size. Ground,
 * skin and clothes colours are picked by index modulo each palette. The face ellipse is placed
 * from faceShare, so the drawing and the share agree.
 */
#include "support/Portraits.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

QImage Portraits::make(int index, const QSize &size)
{
    static const std::array<QColor, 5> grounds{QColor(70, 110, 160), QColor(200, 200, 190),
                                               QColor(120, 40, 40), QColor(40, 90, 60),
                                               QColor(230, 220, 160)};
    static const std::array<QColor, 4> skins{QColor(241, 194, 160), QColor(224, 172, 130),
                                             QColor(198, 134, 90), QColor(141, 85, 50)};
    static const std::array<QColor, 4> clothes{QColor(30, 30, 40), QColor(160, 20, 30),
                                               QColor(240, 240, 240), QColor(30, 60, 130)};
    // The palettes hold 5, 4 and 4 colours. Index 6 picks ground 1, skin 2 and clothes 2, and the
    // colour combination repeats only every 20 indices.
    const auto pick = [index](const auto &list) { return list[std::size_t(index) % list.size()]; };
    QImage image(size, QImage::Format_RGB32);
    image.fill(pick(grounds));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A size that is not 3:4 stretches the drawing, because x and y scale separately.
    painter.scale(size.width() / 300.0, size.height() / 400.0);
    // Shoulders, neck, head, hair, eyes, mouth.
    painter.setPen(Qt::NoPen);
    painter.setBrush(pick(clothes));
    painter.drawRoundedRect(QRectF(30, 300, 240, 160), 80, 80);
    painter.setBrush(pick(skins));
    painter.drawRect(QRectF(125, 240, 50, 70));
    const QRectF face = QRectF(faceShare().x() * 300, faceShare().y() * 400,
                               faceShare().width() * 300, faceShare().height() * 400);
    painter.drawEllipse(face);
    painter.setBrush(QColor(40, 30, 25));
    QPainterPath hair;
    hair.moveTo(face.left(), face.center().y());
    // The hair is the upper half of a slightly enlarged face box, swept from 180 to 0 degrees and
    // closed across the face's middle.
    hair.arcTo(face.adjusted(-4, -8, 4, 0), 180, -180);
    hair.closeSubpath();
    painter.drawPath(hair);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(130, 160), 12, 8);
    painter.drawEllipse(QPointF(170, 160), 12, 8);
    painter.setBrush(QColor(40, 30, 25));
    painter.drawEllipse(QPointF(130, 160), 5, 5);
    painter.drawEllipse(QPointF(170, 160), 5, 5);
    painter.setPen(QPen(QColor(150, 60, 60), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(130, 185, 40, 25), 200 * 16, 140 * 16);
    return image;
}

QRectF Portraits::faceShare()
{
    return {0.3, 0.2, 0.4, 0.45};
}

bool Portraits::save(int index, const QString &path)
{
    return make(index).save(path);
}
