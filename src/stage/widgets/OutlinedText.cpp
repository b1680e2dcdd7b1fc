#include "stage/widgets/OutlinedText.h"

#include <QCache>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {
// Glyphs are placed on sixteenths of a pixel, finer than anyone sees: the advances between
// letters are fractions of a pixel. Large letters take eighths, which keeps fewer of their
// large pieces and looks the same.
constexpr int steps = 16;
constexpr int largeLetters = 48; // pixels
constexpr int largeStep = 2;     // sixteenths

struct PieceKey {
    int font = 0;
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

// A small number for each font face and size met, so that a piece's key is quick to compare.
int fontIdOf(const QRawFont &font)
{
    static QHash<QString, int> ids;
    const QString name = QStringLiteral("%1|%2|%3|%4|%5|%6")
                             .arg(font.familyName(), font.styleName())
                             .arg(font.pixelSize())
                             .arg(font.weight())
                             .arg(int(font.style()))
                             .arg(int(font.hintingPreference()));
    const auto found = ids.constFind(name);
    return found != ids.cend() ? *found : *ids.insert(name, int(ids.size()));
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
    Piece copy = *made; // the cache may drop it as soon as it holds it
    pieceCache().insert(key, made, made->image.sizeInBytes() + 64);
    return copy;
}

// Where a glyph's origin falls: its pixel and the step within it.
std::pair<int, int> pixelAndStep(qreal device, int unit)
{
    int pixel = int(std::floor(device));
    int step = int(std::lround((device - pixel) * steps / unit)) * unit;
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

void keepLarger(uchar *target, const uchar *source, qsizetype bytes)
{
    qsizetype i = 0;
#ifdef __SSE2__
    for (; i + 16 <= bytes; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(target + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + i), _mm_max_epu8(a, b));
    }
    // A row is whole pixels: the last one to three go four bytes at a time.
    for (; i + 4 <= bytes; i += 4) {
        int a = 0;
        int b = 0;
        std::memcpy(&a, target + i, 4);
        std::memcpy(&b, source + i, 4);
        a = _mm_cvtsi128_si32(_mm_max_epu8(_mm_cvtsi32_si128(a), _mm_cvtsi32_si128(b)));
        std::memcpy(target + i, &a, 4);
    }
#endif
    for (; i < bytes; ++i)
        target[i] = std::max(target[i], source[i]);
}

// Pieces of one colour put together into `bits` (premultiplied, zeroed, `stride` bytes a row,
// its top left at `origin`): where two meet, the larger coverage of the two. Every channel of a
// premultiplied colour grows with its coverage, so that is the larger byte.
void mergePieces(const QList<Piece> &pieces, uchar *bits, qsizetype stride, const QPoint &origin)
{
    for (const Piece &piece : pieces) {
        const QPoint at = piece.at - origin;
        const qsizetype bytes = qsizetype(piece.image.width()) * 4;
        const qsizetype from = piece.image.bytesPerLine();
        const uchar *source = piece.image.constBits();
        uchar *target = bits + at.y() * stride + qsizetype(at.x()) * 4;
        const int rows = piece.image.height();
        for (int y = 0; y < rows; ++y, source += from, target += stride)
            keepLarger(target, source, bytes);
    }
}

// Each channel of a premultiplied pixel times alpha/255, rounded.
quint32 byteMul(quint32 pixel, quint32 alpha)
{
    quint32 even = (pixel & 0xff00ff) * alpha + 0x800080;
    even = ((even + ((even >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
    quint32 odd = ((pixel >> 8) & 0xff00ff) * alpha + 0x800080;
    odd = (odd + ((odd >> 8) & 0xff00ff)) & 0xff00ff00;
    return odd | even;
}

// A premultiplied pixel laid over another, as the painter draws it.
quint32 over(quint32 above, quint32 below)
{
    return above + byteMul(below, 255 - qAlpha(above));
}

#ifdef __SSE2__
// As over, for two pixels on 16-bit lanes.
__m128i over16(__m128i above, __m128i below)
{
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(above, 0xff), 0xff);
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(below, inverse), _mm_set1_epi16(128));
    return _mm_add_epi16(above, _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8));
}
#endif

#if defined(__GNUC__) && defined(__x86_64__)
#define OUTLINED_TEXT_AVX2 1
// As over16, eight pixels at a time where the processor can.
__attribute__((target("avx2"))) __m256i over32(__m256i above, __m256i below)
{
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(above, 0xff), 0xff);
    const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(below, inverse), _mm256_set1_epi16(128));
    return _mm256_add_epi16(above,
                            _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8));
}

// The first pixels of a row laid over, eight at a time; returns how many it did.
__attribute__((target("avx2"))) int layOverRow8(const quint32 *above, quint32 *target, int width)
{
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i top = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(above + x));
        if (_mm256_testz_si256(top, top))
            continue;
        auto *at = reinterpret_cast<__m256i *>(target + x);
        const __m256i bottom = _mm256_loadu_si256(at);
        // Unpacking and packing both work within each half, so the pixels keep their order.
        const __m256i low =
            over32(_mm256_unpacklo_epi8(top, zero), _mm256_unpacklo_epi8(bottom, zero));
        const __m256i high =
            over32(_mm256_unpackhi_epi8(top, zero), _mm256_unpackhi_epi8(bottom, zero));
        _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
    }
    return x;
}

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// The letters (`stride` bytes a row, as large as `outline`) laid over the outline, as drawing
// the two in turn would put them on a picture: one image to draw instead of two. Where there
// are no letters, which is most of a line, the outline stays as it is.
void layOver(const uchar *letters, qsizetype stride, QImage &outline)
{
    const int width = outline.width();
    for (int y = 0; y < outline.height(); ++y) {
        auto *target = reinterpret_cast<quint32 *>(outline.scanLine(y));
        const auto *above = reinterpret_cast<const quint32 *>(letters + y * stride);
        int x = 0;
#ifdef OUTLINED_TEXT_AVX2
        if (hasAvx2())
            x = layOverRow8(above, target, width);
#endif
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        for (; x + 4 <= width; x += 4) {
            const __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i *>(above + x));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(top, zero)) == 0xffff)
                continue;
            auto *at = reinterpret_cast<__m128i *>(target + x);
            const __m128i bottom = _mm_loadu_si128(at);
            const __m128i low =
                over16(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero));
            const __m128i high =
                over16(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero));
            _mm_storeu_si128(at, _mm_packus_epi16(low, high));
        }
#endif
        for (; x < width; ++x) {
            if (above[x] != 0)
                target[x] = over(above[x], target[x]);
        }
    }
}

// A zeroed image of `size` for the letters, kept across lines: a batch makes a hundred lines
// a tick, and only the one being made needs it.
QImage &lettersScratch(const QSize &size)
{
    thread_local QImage scratch;
    if (scratch.width() < size.width() || scratch.height() < size.height())
        scratch = QImage(size.expandedTo(scratch.size()), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        std::memset(scratch.scanLine(y), 0, std::size_t(size.width()) * 4);
    return scratch;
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
    // The line starts on a whole device pixel: less than half a pixel off, which nobody sees,
    // and every line then takes the same pieces of its letters.
    const QPointF start(std::round(origin.x() * scale), std::round(origin.y() * scale));
    QList<Piece> letters;
    QList<Piece> outlines;
    QRect area;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const int fontId = fontIdOf(font);
        const int unit = font.pixelSize() * scale >= largeLetters ? largeStep : 1;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // The run's positions are on the line's baseline, which lies at its ascent.
            const QPointF at = start + (positions[i] - QPointF(0, line.ascent())) * scale;
            const auto [x, stepX] = pixelAndStep(at.x(), unit);
            const auto [y, stepY] = pixelAndStep(at.y(), unit);
            PieceKey key{fontId, glyphs[i], style.fill.rgba(), 0, int(std::lround(scale * 64)),
                         stepX,  stepY};
            Piece letter = piece(font, key);
            if (letter.image.isNull())
                continue; // a blank
            letter.at += QPoint(x, y);
            area |= placedRect(letter);
            letters.append(letter);
            if (pen > 0) {
                // Put together by their larger coverage, not laid over each other, the outlines
                // of two letters are no darker where they overlap than elsewhere.
                key.color = style.outline.rgba();
                key.pen = pen;
                Piece outline = piece(font, key);
                outline.at += QPoint(x, y);
                area |= placedRect(outline);
                outlines.append(outline);
            }
        }
    }
    if (area.isEmpty())
        return;
    m_image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    m_image.fill(0);
    if (outlines.isEmpty()) {
        mergePieces(letters, m_image.bits(), m_image.bytesPerLine(), area.topLeft());
    } else {
        mergePieces(outlines, m_image.bits(), m_image.bytesPerLine(), area.topLeft());
        QImage &scratch = lettersScratch(area.size());
        mergePieces(letters, scratch.bits(), scratch.bytesPerLine(), area.topLeft());
        layOver(scratch.constBits(), scratch.bytesPerLine(), m_image);
    }
    m_image.setDevicePixelRatio(scale);
    m_at = QPointF(area.topLeft()) / scale;
    m_rect = QRectF(m_at, QSizeF(area.size()) / scale).toAlignedRect();
}

void OutlinedText::draw(QPainter &painter) const
{
    painter.drawImage(m_at, m_image);
}
