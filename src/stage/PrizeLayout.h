#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// Where a level's prize (its picture and description) sits on the visible stage. Before a draw
// the operator announces it: large in the middle. While a draw runs and at its reveal it keeps
// to a band at the top of the stage that the lines and photos leave free: small in the corner
// during the scroll, centred above the winners at the reveal.
class PrizeLayout {
public:
    enum class Phase { Announce, Scroll, Reveal };

    // The band at the top of the stage kept for the prize.
    static constexpr double bandShare = 0.12;
    // Before a draw: the picture within these shares of the stage, the description under it.
    static constexpr double announceWidthShare = 0.6;
    static constexpr double announceHeightShare = 0.55;
    static constexpr double announceTextShare = 0.055;
    static constexpr double smallestTextShare = 0.03;
    // A band between the titles lower than this share of the stage is too low to announce in.
    static constexpr double smallestBandShare = 0.4;

    struct Result {
        QRect picture; // empty: no picture
        QRect text;    // empty: no description
        QFont font;    // the description's, its pixel size set
        QString shown; // the description as it fits, cut short with "…" when it does not
        QRect bounds() const { return picture.united(text); }
    };

    // `picture` is the picture's own size (empty: none); `font` carries the family. The
    // announced prize is centred in `announceArea` (empty: the whole stage).
    static Result lay(Phase phase, const QSize &stage, const QSize &picture,
                      const QString &description, const QFont &font,
                      const QRect &announceArea = QRect());
    // The tallest band across the stage that none of `obstacles` (the event's titles) reaches
    // into; the whole stage when that band would be too low for a prize worth announcing.
    static QRect freeBand(const QSize &stage, const QList<QRect> &obstacles);
    // The band's height on a stage of this size; 0 when there is no prize to keep it for.
    static int band(const QSize &stage, bool prize);
};
