#pragma once

#include "stage/StageModel.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// Lays out the stage text so that every line is wholly visible: the candidates of a text draw
// one per line, shrinking the font from its configured size down to a readable minimum and
// only then using columns; the congratulation at the foot of the stage, wrapping long lines
// between words (a name is never cut) and shrinking until it fits.
class StageTextLayout {
public:
    // Below this the text would be hard to read from the back of a hall.
    static constexpr int minimumPointSize = 16;
    static constexpr int maxColumns = 4;
    // Up to this many candidates keep the layout above; a larger batch flows into columns at
    // the configured size first and shrinks only as far as the best column count needs, with
    // up to batchColumns columns before it goes below the minimum.
    static constexpr int mostShrinkFirst = 10;
    static constexpr int batchColumns = 10;
    // Up to this many revealed winners of a text draw are shown large, under their level's
    // name: as wide as the stage allows, up to largeGrowth times the configured size.
    static constexpr int mostLarge = 3;
    static constexpr int largeGrowth = 3;
    // The level's name to the winners' size.
    static constexpr qreal headingShare = 0.5;

    struct Line {
        QString text;
        QRectF rect;    // where the line is drawn, its outline included
        qreal baseline; // the text's baseline, in the same coordinates
    };
    struct Result {
        QFont font;
        int columns = 1;
        qreal outline = 0; // width of the outline drawn around the letters
        QList<Line> lines;
        bool fits = true; // false: even the smallest size left a line too wide or tall
        // The level's name above large winners; its text is empty otherwise.
        Line heading;
        QFont headingFont;
        // What the layout was made for.
        QFont requested;
        QRectF area;
        StageModel::TextFlow flow = StageModel::TextFlow::Candidates;
    };

    // `font` carries the family and the configured (largest) point size.
    static Result fit(const QStringList &lines, StageModel::TextFlow flow, const QRectF &area,
                      const QFont &font);
    // As fit(), but candidates keep the size and columns of `previous` when it was made for as
    // many lines in the same area and font and the new lines fit them: a scroll tick then does
    // not search for a size again, and the size holds steady while the names change.
    static Result refit(const QStringList &lines, StageModel::TextFlow flow, const QRectF &area,
                        const QFont &font, const Result &previous);

    // A few revealed winners, large, with `heading` (their level) above them: the largest size
    // up to largeGrowth times the configured one at which every line and the heading fit.
    static Result fitWinners(const QStringList &lines, const QString &heading, const QRectF &area,
                             const QFont &font);

    // The configured size is for a stage of this many pixels' height: a stage of another height
    // shows the text in proportion, so that every screen shows the same picture.
    static constexpr int referenceStageHeight = 1080;
    static int scaledPointSize(int configured, qreal stageHeight);

    // The outline's width for a font: enough to read light text on light pictures.
    static qreal outlineWidth(const QFont &font);
};
