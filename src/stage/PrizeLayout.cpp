/*
 * Lays out a prize's picture and description on the stage. lay() chooses one of two arrangements:
 * in the Announce phase the picture sits above the description, the pair centred in an announce
 * area; in other phases they sit side by side in the band whose height band() gives. Both
 * arrangements share fitText, which chooses the description's font and wording, and textSize,
 * which gives the box that text takes. freeBand finds the tallest stretch of rows that the given
 * rectangles leave free.
 */
#include "stage/PrizeLayout.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace {
QFont withPixelSize(QFont font, int pixels)
{
    // A pixel size below 1 is raised to 1.
    font.setPixelSize(std::max(1, pixels));
    return font;
}

int share(int length, double part)
{
    return int(std::lround(length * part));
}

// The description on one line within `width`: the largest size from `largest` down to
// `smallest` that holds it whole, else the smallest with the end cut short.
void fitText(PrizeLayout::Result &result, const QString &text, const QFont &font, int largest,
             int smallest, int width)
{
    // The size drops by about a twentieth at each step: from 54 it tries 54, 52, 50 and so on.
    // Below 20, size/20 is 0, so the step is 1. A step may skip `smallest`, but the fallback below
    // uses it anyway.
    for (int size = largest; size >= smallest; size -= std::max(1, size / 20)) {
        result.font = withPixelSize(font, size);
        if (QFontMetrics(result.font).horizontalAdvance(text) <= width) {
            result.shown = text;
            return;
        }
    }
    // Nothing fitted whole, so the text is shown at the smallest size with its end replaced by an
    // ellipsis within `width`.
    result.font = withPixelSize(font, smallest);
    result.shown = QFontMetrics(result.font).elidedText(text, Qt::ElideRight, width);
}

QSize textSize(const PrizeLayout::Result &result)
{
    const QFontMetrics metrics(result.font);
    // The box is two pixels wider than the text's advance and one line high.
    return {metrics.horizontalAdvance(result.shown) + 2, metrics.height()};
}

PrizeLayout::Result announce(const QSize &stage, const QRect &area, const QSize &picture,
                             const QString &description, const QFont &font)
{
    PrizeLayout::Result result;
    const int gap = share(stage.height(), 0.02);
    QSize shownPicture;
    // The picture keeps its proportions inside the announce shares of the stage's width and
    // height.
    if (!picture.isEmpty())
        shownPicture = picture.scaled(share(stage.width(), PrizeLayout::announceWidthShare),
                                      share(stage.height(), PrizeLayout::announceHeightShare),
                                      Qt::KeepAspectRatio);
    QSize shownText;
    if (!description.isEmpty()) {
        fitText(result, description, font, share(stage.height(), PrizeLayout::announceTextShare),
                share(stage.height(), PrizeLayout::smallestTextShare), share(stage.width(), 0.9));
        shownText = textSize(result);
    }
    // A band lower than the prize: the picture gives way, the description keeps its size.
    const int between = shownPicture.isEmpty() || shownText.isEmpty() ? 0 : gap;
    // This is the height left for the picture after a gap above and below, the gap between, and
    // the text line. When it is negative, the picture shrinks to 1 pixel high.
    const int room = area.height() - 2 * gap - between - shownText.height();
    if (!shownPicture.isEmpty() && shownPicture.height() > room)
        shownPicture =
            shownPicture.scaled(shownPicture.width(), std::max(1, room), Qt::KeepAspectRatio);
    // The block is centred vertically in the area, but each piece is centred horizontally on the
    // whole stage, not on the area.
    int top =
        area.top() + (area.height() - shownPicture.height() - between - shownText.height()) / 2;
    if (!shownPicture.isEmpty()) {
        result.picture =
            QRect(QPoint((stage.width() - shownPicture.width()) / 2, top), shownPicture);
        top += shownPicture.height() + between;
    }
    if (!shownText.isEmpty())
        result.text = QRect(QPoint((stage.width() - shownText.width()) / 2, top), shownText);
    return result;
}

// Picture and description side by side on one line inside the band.
PrizeLayout::Result inBand(PrizeLayout::Phase phase, const QSize &stage, const QSize &picture,
                           const QString &description, const QFont &font)
{
    PrizeLayout::Result result;
    const int band = PrizeLayout::band(stage, true);
    // For example, a band 100 high gives margin 10 and inner 80. The picture then fits within
    // 160x80, and the description is sized from 40 down to 24 pixels.
    const int margin = std::max(2, share(band, 0.1));
    const int inner = band - 2 * margin;
    const int gap = margin;
    QSize shownPicture;
    if (!picture.isEmpty())
        shownPicture = picture.scaled(2 * inner, inner, Qt::KeepAspectRatio);
    QSize shownText;
    if (!description.isEmpty()) {
        // The text gets what remains beside the picture, but never more than 60% of the stage's
        // width.
        const int room = std::min(stage.width() - 2 * margin - shownPicture.width() - gap,
                                  share(stage.width(), 0.6));
        fitText(result, description, font, share(inner, 0.5), share(inner, 0.3), std::max(1, room));
        shownText = textSize(result);
    }
    const int between = shownPicture.isEmpty() || shownText.isEmpty() ? 0 : gap;
    const int width = shownPicture.width() + between + shownText.width();
    // While scrolling, the group starts at the left margin; in every other phase it is centred
    // across the stage.
    int left = phase == PrizeLayout::Phase::Scroll ? margin : (stage.width() - width) / 2;
    if (!shownPicture.isEmpty()) {
        result.picture =
            QRect(QPoint(left, margin + (inner - shownPicture.height()) / 2), shownPicture);
        left += shownPicture.width() + between;
    }
    if (!shownText.isEmpty())
        result.text =
            QRect(QPoint(left, margin + std::max(0, (inner - shownText.height()) / 2)), shownText);
    return result;
}
} // namespace

PrizeLayout::Result PrizeLayout::lay(Phase phase, const QSize &stage, const QSize &picture,
                                     const QString &description, const QFont &font,
                                     const QRect &announceArea)
{
    if (stage.isEmpty() || (picture.isEmpty() && description.isEmpty()))
        return {};
    const QRect whole(QPoint(0, 0), stage);
    // An empty announce area means the whole stage; any other area is clipped to the stage.
    const QRect area = announceArea.isEmpty() ? whole : announceArea.intersected(whole);
    return phase == Phase::Announce ? announce(stage, area, picture, description, font)
                                    : inBand(phase, stage, picture, description, font);
}

QRect PrizeLayout::freeBand(const QSize &stage, const QList<QRect> &obstacles)
{
    // The obstacles' rows, top to bottom; the bands lie between them.
    QList<std::pair<int, int>> taken;
    for (const QRect &obstacle : obstacles) {
        if (!obstacle.isEmpty())
            taken.append({obstacle.top(), obstacle.bottom() + 1});
    }
    // The list is sorted by top, and `from` only grows, so overlapping or nested obstacles merge
    // into one taken span.
    std::sort(taken.begin(), taken.end());
    QRect best;
    int from = 0;
    const auto consider = [&](int to) {
        // Only a strictly taller gap replaces the best, so of equal gaps the first wins.
        if (to - from > best.height())
            best = QRect(0, from, stage.width(), to - from);
    };
    for (const auto &[top, bottom] : taken) {
        // An obstacle starting below the stage ends its gap at the stage's foot.
        consider(std::min(top, stage.height()));
        from = std::max(from, bottom);
    }
    consider(stage.height());
    // For example, on a stage 1080 high with obstacles on rows 0–99 and 800–1079, the gaps are 0,
    // 700 and 0 rows. The 700-row band from row 100 is returned if it reaches smallestBandShare of
    // 1080; otherwise the whole stage is returned.
    return best.height() >= share(stage.height(), smallestBandShare) ? best
                                                                     : QRect(QPoint(0, 0), stage);
}

int PrizeLayout::band(const QSize &stage, bool prize)
{
    // Without a prize there is no band.
    return prize ? share(stage.height(), bandShare) : 0;
}
