#include "stage/StageTextLayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

namespace {
using Flow = StageModel::TextFlow;

constexpr qreal columnGap = 0.04; // of the area's width

QFont sized(QFont font, int pointSize)
{
    font.setPointSize(pointSize);
    return font;
}

// Greedy wrap at blanks; a word longer than the width stays on a line of its own.
QStringList wrap(const QString &line, const QFontMetricsF &metrics, qreal width)
{
    const QStringList words = line.split(QLatin1Char(' '));
    QStringList lines;
    QString current;
    for (const QString &word : words) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (!current.isEmpty() && metrics.horizontalAdvance(candidate.trimmed()) > width) {
            lines.append(current.trimmed());
            current = word;
        } else {
            current = candidate;
        }
    }
    lines.append(current.trimmed());
    return lines;
}

// A batch's widths at each size tried, so that a search over columns measures each size once.
using Widths = QHash<int, QList<qreal>>;

// The rows a text of `flow` takes at this font in `columns` columns, or an empty list when it
// does not fit the area.
struct Trial {
    QStringList rows;
    QList<qreal> widths; // of the rows
    bool fits = false;
};

Trial tryLayout(const QStringList &lines, Flow flow, const QRectF &area, const QFont &font,
                int columns, Widths *known = nullptr)
{
    const QFontMetricsF metrics(font);
    const qreal outline = 2 * StageTextLayout::outlineWidth(font);
    const qreal gap = columns > 1 ? area.width() * columnGap : 0;
    const qreal columnWidth = (area.width() - gap * (columns - 1)) / columns - outline;
    Trial trial;
    if (flow == Flow::Congratulation) {
        for (const QString &line : lines)
            trial.rows += wrap(line, metrics, columnWidth);
    } else {
        trial.rows = lines;
    }
    const qsizetype perColumn = (trial.rows.size() + columns - 1) / columns;
    // Wrapped rows depend on the columns; candidates' rows are the lines at any column count.
    Widths *widths = flow == Flow::Candidates ? known : nullptr;
    if (widths && widths->contains(font.pointSize())) {
        trial.widths = widths->value(font.pointSize());
    } else {
        trial.widths.reserve(trial.rows.size());
        for (const QString &row : std::as_const(trial.rows))
            trial.widths.append(metrics.horizontalAdvance(row));
        if (widths)
            widths->insert(font.pointSize(), trial.widths);
    }
    trial.fits = perColumn * metrics.lineSpacing() + outline <= area.height() &&
                 std::all_of(trial.widths.cbegin(), trial.widths.cend(),
                             [columnWidth](qreal width) { return width <= columnWidth; });
    return trial;
}

// The rows of a trial placed in their columns.
void place(const Trial &trial, Flow flow, const QRectF &area, StageTextLayout::Result &result)
{
    const QFontMetricsF metrics(result.font);
    const QStringList &rows = trial.rows;
    const int columns = result.columns;
    const qsizetype perColumn = std::max<qsizetype>(1, (rows.size() + columns - 1) / columns);
    const qreal lineHeight = metrics.lineSpacing();
    const qreal blockHeight = perColumn * lineHeight;
    const qreal gap = columns > 1 ? area.width() * columnGap : 0;
    const qreal columnWidth = (area.width() - gap * (columns - 1)) / columns;
    // Candidates sit in the middle of the stage, the congratulation at its foot.
    const qreal top = flow != Flow::Candidates ? area.bottom() - blockHeight - result.outline
                                               : area.top() + (area.height() - blockHeight) / 2;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const qsizetype column = i / perColumn;
        const qsizetype row = i % perColumn;
        const qreal width = trial.widths[i] + 2 * result.outline;
        const qreal left = area.left() + column * (columnWidth + gap) + (columnWidth - width) / 2;
        const qreal lineTop = top + row * lineHeight;
        result.lines.append({rows[i], QRectF(left, lineTop, width, lineHeight),
                             lineTop + metrics.leading() / 2 + metrics.ascent()});
    }
}

// The largest size in [low, high] at which the text fits, or nullopt.
std::optional<int> largestFitting(const QStringList &lines, Flow flow, const QRectF &area,
                                  const QFont &font, int columns, int low, int high, Widths &widths)
{
    if (low > high || !tryLayout(lines, flow, area, sized(font, low), columns, &widths).fits)
        return std::nullopt;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (tryLayout(lines, flow, area, sized(font, middle), columns, &widths).fits)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}
// A batch of candidates: the largest size in [low, high] over 1..mostColumns columns, and the
// fewest columns that reach it.
std::optional<std::pair<int, int>> largestOverColumns(const QStringList &lines, const QRectF &area,
                                                      const QFont &font, int mostColumns, int low,
                                                      int high, Widths &widths)
{
    std::optional<std::pair<int, int>> best;
    for (int c = 1; c <= mostColumns; ++c) {
        // Not a size larger than the best so far: only a larger one would change the choice.
        const int from = best ? best->first + 1 : low;
        if (std::optional<int> found =
                largestFitting(lines, Flow::Candidates, area, font, c, from, high, widths))
            best = std::pair(*found, c);
        if (best && best->first == high)
            break;
    }
    return best;
}

// The heading's font for lines of `font`.
QFont headingFor(const QFont &font)
{
    return sized(font,
                 std::max(1, int(std::lround(font.pointSize() * StageTextLayout::headingShare))));
}

// Whether the heading and the lines fit the area at this size of the lines.
bool winnersFit(const QStringList &lines, const QString &heading, const QRectF &area,
                const QFont &font)
{
    const QFontMetricsF metrics(font);
    const QFontMetricsF headingMetrics(headingFor(font));
    const qreal outline = 2 * StageTextLayout::outlineWidth(font);
    qreal height = lines.size() * metrics.lineSpacing() + outline;
    if (!heading.isEmpty()) {
        height += headingMetrics.lineSpacing();
        if (headingMetrics.horizontalAdvance(heading) + outline > area.width())
            return false;
    }
    return height <= area.height() &&
           std::all_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
               return metrics.horizontalAdvance(line) + outline <= area.width();
           });
}
} // namespace

StageTextLayout::Result StageTextLayout::fitWinners(const QStringList &lines,
                                                    const QString &heading, const QRectF &area,
                                                    const QFont &font)
{
    int low = 1;
    int high = std::max(1, font.pointSize()) * largeGrowth;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (winnersFit(lines, heading, area, sized(font, middle)))
            low = middle;
        else
            high = middle - 1;
    }
    Result result;
    result.font = sized(font, low);
    result.fits = winnersFit(lines, heading, area, result.font);
    result.columns = 1;
    result.outline = outlineWidth(result.font);
    result.requested = font;
    result.area = area;
    result.flow = Flow::Winners;
    result.headingFont = headingFor(result.font);
    const QFontMetricsF metrics(result.font);
    const QFontMetricsF headingMetrics(result.headingFont);
    const qreal headingHeight = heading.isEmpty() ? 0 : headingMetrics.lineSpacing();
    const qreal block = headingHeight + lines.size() * metrics.lineSpacing();
    qreal top = area.top() + (area.height() - block) / 2;
    const auto lineAt = [&](const QString &text, const QFontMetricsF &m, qreal outline) {
        const qreal width = m.horizontalAdvance(text) + 2 * outline;
        const QRectF rect(area.left() + (area.width() - width) / 2, top, width, m.lineSpacing());
        Line line{text, rect, top + m.leading() / 2 + m.ascent()};
        top += m.lineSpacing();
        return line;
    };
    if (!heading.isEmpty())
        result.heading = lineAt(heading, headingMetrics, outlineWidth(result.headingFont));
    for (const QString &text : lines)
        result.lines.append(lineAt(text, metrics, result.outline));
    return result;
}

int StageTextLayout::scaledPointSize(int configured, qreal stageHeight)
{
    return std::max(1, int(std::lround(configured * stageHeight / referenceStageHeight)));
}

qreal StageTextLayout::outlineWidth(const QFont &font)
{
    return std::max(1.0, QFontMetricsF(font).height() / 28.0);
}

StageTextLayout::Result StageTextLayout::fit(const QStringList &lines, Flow flow,
                                             const QRectF &area, const QFont &font)
{
    Result result;
    const int preferred = std::max(1, font.pointSize());
    const int smallest = std::min(preferred, minimumPointSize);
    const int mostColumns = flow == Flow::Candidates ? maxColumns : 1;
    const bool batch = flow == Flow::Candidates && lines.size() > mostShrinkFirst;
    int size = smallest;
    int columns = batch ? batchColumns : mostColumns;
    result.fits = false;
    Widths widths;
    if (batch) {
        // Columns before a smaller size; below the readable minimum only when nothing else
        // puts every candidate on the stage.
        std::optional<std::pair<int, int>> found =
            largestOverColumns(lines, area, font, batchColumns, smallest, preferred, widths);
        if (!found && smallest > 1)
            found = largestOverColumns(lines, area, font, batchColumns, 1, smallest - 1, widths);
        if (found) {
            std::tie(size, columns) = *found;
            result.fits = true;
        }
    }
    // Shrink first; only a text that does not fit at the smallest size spreads into columns.
    for (int c = 1; c <= mostColumns && !result.fits && !batch; ++c) {
        if (std::optional<int> found =
                largestFitting(lines, flow, area, font, c, smallest, preferred, widths)) {
            size = *found;
            columns = c;
            result.fits = true;
        }
    }
    result.font = sized(font, size);
    result.columns = columns;
    result.outline = outlineWidth(result.font);
    result.requested = font;
    result.area = area;
    result.flow = flow;
    place(tryLayout(lines, flow, area, result.font, columns, &widths), flow, area, result);
    return result;
}

StageTextLayout::Result StageTextLayout::refit(const QStringList &lines, Flow flow,
                                               const QRectF &area, const QFont &font,
                                               const Result &previous)
{
    const bool same = flow == Flow::Candidates && previous.flow == flow && previous.fits &&
                      previous.lines.size() == lines.size() && previous.area == area &&
                      previous.requested == font && !lines.isEmpty();
    if (!same)
        return fit(lines, flow, area, font);
    const Trial trial = tryLayout(lines, flow, area, previous.font, previous.columns);
    if (!trial.fits)
        return fit(lines, flow, area, font);
    Result result;
    result.font = previous.font;
    result.columns = previous.columns;
    result.outline = previous.outline;
    result.requested = font;
    result.area = area;
    result.flow = flow;
    place(trial, flow, area, result);
    return result;
}
