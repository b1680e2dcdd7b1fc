#pragma once

#include "base/DrawMode.h"
#include "base/Message.h"
#include "store/AwardLevelStore.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class DrawStore;

// What the operator has chosen for the next draw: the award level (out of the levels in the
// stage's order, each with its quota and winners so far), the winners per draw within the
// mode's range, and the scroll speed. This is the one place these live: the toolbar, the
// console, the phone pages, the quota check and the draw read them here and write the
// operator's changes back, and nothing else changes them. While levels exist one of them is
// always chosen.
class OperatorChoices : public QObject {
    Q_OBJECT

public:
    struct Level {
        QString name;
        std::optional<qint64> winners;           // nullopt: the count failed
        std::optional<qint64> quota;             // nullopt or <= 0: no limit
        AwardLevelStore::LevelSettings settings; // the prize and the rules
        bool operator==(const Level &) const = default;

        // Whether the level can take another winner (a failed count counts as yes).
        bool hasPlaces() const { return !quota || *quota <= 0 || !winners || *winners < *quota; }
    };

    // Milliseconds between two picks of the scroll.
    static constexpr int fastestScroll = 10;
    static constexpr int slowestScroll = 1000;

    explicit OperatorChoices(DrawStore &store, QObject *parent = nullptr);

    // --- the award levels ---------------------------------------------------------------------
    // The levels' winners are counted in the mode's pool; the winners per draw keep to its range.
    void setMode(DrawMode mode);
    DrawMode mode() const { return m_mode; }
    // Reads the levels in the operator's order, their quotas, prizes, rules and counts again.
    // The chosen level stays while it exists; otherwise the first level with places left is
    // chosen (the first level when none has). On failure everything stays as it was, and the
    // messages say why.
    Messages reload();
    // Reads the quotas and counts of the levels already known (after a draw or a void).
    void recount();
    // The chosen level's prize and rules; all empty when no level is chosen.
    AwardLevelStore::LevelSettings currentSettings() const;
    // The levels as given (tests, or a list read elsewhere), with the same rule for the choice.
    void setLevels(const QList<Level> &levels);
    // The same, by name alone, with nothing counted.
    void setLevelNames(const QStringList &names);
    const QList<Level> &levels() const { return m_levels; }
    QStringList levelNames() const;

    QString currentLevel() const { return m_current; }
    // Whether `name` is one of the levels; anything else leaves the choice as it is.
    bool chooseLevel(const QString &name);

    // --- winners per draw and speed -----------------------------------------------------------
    int perDraw() const { return m_perDraw; }
    int perDrawMinimum() const { return 1; }
    int perDrawMaximum() const { return m_perDrawMaximum; }
    // Kept within the range.
    void setPerDraw(int count);
    int scrollInterval() const { return m_scrollInterval; }
    // Kept within fastestScroll..slowestScroll.
    void setScrollInterval(int ms);

    // --- what the choices allow ---------------------------------------------------------------
    // The line the toolbar shows while the pointer rests on the award list: the chosen level's
    // winners, counted now; empty when the count fails.
    QString statisticsLine();
    // Whether the next draw fits the chosen level's quota: nullopt allows it.
    std::optional<Messages> checkQuota();
    // The places left at the chosen level when the next draw would pass its quota with some
    // left (see AwardLevels::placesShort).
    std::optional<qint64> placesShort();

Q_SIGNALS:
    // The list, a quota or a count changed.
    void levelsChanged();
    void currentLevelChanged(const QString &name);
    void perDrawChanged(int count);
    void perDrawRangeChanged(int minimum, int maximum);
    void scrollIntervalChanged(int ms);

private:
    QList<Level> read(const QList<AwardLevelStore::Level> &levels);
    void takeLevels(const QList<Level> &levels);
    void setCurrent(const QString &name);

    DrawStore &m_store;
    DrawMode m_mode = DrawMode::Photo;
    QList<Level> m_levels;
    QString m_current;
    int m_perDraw = 1;
    int m_perDrawMaximum;
    int m_scrollInterval = fastestScroll;
};
