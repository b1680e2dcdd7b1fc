#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

class QPainter;

// One line of text with an outline around its letters, drawn as stroking the glyphs' outlines
// and filling the glyphs on top would draw it, but put together from glyph pieces kept across
// paints: stroking a path of large letters costs milliseconds, and a scroll tick shows new
// words every time, made of the same few letters. The line is put together once into images on
// whole device pixels, the outline under the letters, so that a repaint only copies them.
class OutlinedText {
public:
    struct Style {
        QFont font;
        QColor fill;
        QColor outline;
        qreal penWidth = 0; // the outline's pen, centred on the letters' edges
        qreal devicePixelRatio = 1;
    };

    OutlinedText() = default;
    // The line with the left end of its baseline at `origin`, in logical coordinates.
    OutlinedText(const QString &text, const Style &style, const QPointF &origin);

    bool isNull() const { return m_image.isNull(); }
    // Where the line's pixels lie, in logical coordinates (whole pixels, the outline included).
    QRect rect() const { return m_rect; }
    void draw(QPainter &painter) const;

    // Glyph pieces are kept up to this many bytes; the least recently used go first.
    static constexpr qsizetype pieceCacheBytes = 96 * 1024 * 1024;

private:
    QImage m_image; // the outlined letters, premultiplied, at the style's device pixel ratio
    QPointF m_at;   // their top left, on a device pixel
    QRect m_rect;
};
