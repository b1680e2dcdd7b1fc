#include "stage/widgets/OutlinedText.h"

#include <QCache>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>
#include <cmath>

namespace {
// Glyphs are placed on sixteenths of a pixel, finer than anyone sees: the advances between
// letters are fractions of a pixel.
constexpr int steps = 16;

struct PieceKey {
    QString font;
    quint32 glyph = 0;
    QRgb color = 0;
    int pen = 0;   // the outline's pen in 1/64 device pixels; 0: the letter itself
    int scale = 0; // the device pixel ratio in 1/64
    int x = 0;     // the glyph's offset into its pixel, in steps
    int y = 0;
    bool operator==(const PieceKey &) const = default;
};

size_t qHash(const PieceKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.glyph, key.color, key.pen, key.scale, key.x, key.y);
}

// A glyph's outline stroked or its letter filled, as the painter draws it, and where its top
// left lies from the pixel the glyph's origin falls in.
struct Piece {
    QImage image; // premultiplied; null for a blank
    QPoint at;
};

QCache<PieceKey, Piece> &pieceCache()
{
    static QCache<PieceKey, Piece> cache(OutlinedText::pieceCacheBytes);
    return cache;
}

QString fontKey(const QRawFont &font)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(font.familyName(), font.styleName())
        .arg(font.pixelSize())
        .arg(font.weight())
        .arg(int(font.style()))
        .arg(int(font.hintingPreference()));
}

Piece makePiece(const QRawFont &font, const PieceKey &key)
{
    const qreal scale = key.scale / 64.0;
    const qreal pen = key.pen / 64.0;
    const QPainterPath path =
        QTransform(scale, 0, 0, scale, qreal(key.x) / steps, qreal(key.y) / steps)
            .map(font.pathForGlyph(key.glyph));
    if (path.isEmpty())
        return {};
    const int reach = int(std::ceil(pen / 2)) + 1;
    const QRect area = path.boundingRect().toAlignedRect().adjusted(-reach, -reach, reach, reach);
    Piece piece{QImage(area.size(), QImage::Format_ARGB32_Premultiplied), area.topLeft()};
    piece.image.fill(Qt::transparent);
    QPainter painter(&piece.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-area.topLeft());
    const QColor color = QColor::fromRgba(key.color);
    if (key.pen > 0)
        painter.strokePath(path, QPen(color, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        painter.fillPath(path, color);
    painter.end();
    piece.image.setDevicePixelRatio(scale);
    return piece;
}

Piece piece(const QRawFont &font, const PieceKey &key)
{
    if (const Piece *kept = pieceCache().object(key))
        return *kept;
    auto *made = new Piece(makePiece(font, key));
    const Piece copy = *made; // the cache may drop it as soon as it holds it
    pieceCache().insert(key, made, made->image.sizeInBytes() + 64);
    return copy;
}

// Where a glyph's origin falls: its pixel and the step within it.
std::pair<int, int> pixelAndStep(qreal device)
{
    int pixel = int(std::floor(device));
    int step = int(std::lround((device - pixel) * steps));
    if (step == steps) {
        ++pixel;
        step = 0;
    }
    return {pixel, step};
}

QRect placedRect(const Piece &piece)
{
    return QRect(piece.at, piece.image.size());
}
} // namespace

OutlinedText::OutlinedText(const QString &text, const Style &style, const QPointF &origin)
{
    if (text.isEmpty())
        return;
    QTextLayout layout(text, style.font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal scale = style.devicePixelRatio;
    const int pen = int(std::lround(style.penWidth * scale * 64));
    // The outline is drawn opaque into a layer that goes on with the outline's alpha, so that
    // where the outlines of two letters overlap it is no darker than elsewhere.
    QColor opaque = style.outline;
    opaque.setAlpha(255);
    m_outlineOpacity = style.outline.alphaF();
    // The line starts on a whole device pixel: less than half a pixel off, which nobody sees,
    // and every line then takes the same pieces of its letters.
    const QPointF start(std::round(origin.x() * scale), std::round(origin.y() * scale));
    QList<Piece> outlines;
    QRect area;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QString name = fontKey(font);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // The run's positions are on the line's baseline, which lies at its ascent.
            const QPointF at = start + (positions[i] - QPointF(0, line.ascent())) * scale;
            const auto [x, stepX] = pixelAndStep(at.x());
            const auto [y, stepY] = pixelAndStep(at.y());
            PieceKey key{name,  glyphs[i], style.fill.rgba(), 0, int(std::lround(scale * 64)),
                         stepX, stepY};
            Piece letter = piece(font, key);
            if (letter.image.isNull())
                continue; // a blank
            letter.at += QPoint(x, y);
            area |= placedRect(letter);
            m_letters.append({letter.image, letter.at});
            if (pen > 0) {
                key.color = opaque.rgba();
                key.pen = pen;
                Piece outline = piece(font, key);
                outline.at += QPoint(x, y);
                area |= placedRect(outline);
                outlines.append(outline);
            }
        }
    }
    m_scale = scale;
    if (!outlines.isEmpty()) {
        m_outline = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        m_outline.setDevicePixelRatio(scale);
        m_outline.fill(Qt::transparent);
        QPainter painter(&m_outline);
        for (const Piece &outline : std::as_const(outlines))
            painter.drawImage(QPointF(outline.at - area.topLeft()) / scale, outline.image);
        m_outlineAt = QPointF(area.topLeft()) / scale;
    }
    m_rect = QRectF(QPointF(area.topLeft()) / scale, QSizeF(area.size()) / scale).toAlignedRect();
}

void OutlinedText::draw(QPainter &painter) const
{
    if (!m_outline.isNull()) {
        const qreal opacity = painter.opacity();
        painter.setOpacity(opacity * m_outlineOpacity);
        painter.drawImage(m_outlineAt, m_outline);
        painter.setOpacity(opacity);
    }
    for (const Letter &letter : m_letters)
        painter.drawImage(QPointF(letter.at) / m_scale, letter.image);
}
