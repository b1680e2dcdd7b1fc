#pragma once

#include "base/Message.h"
#include "store/AwardLevelStore.h"
#include "store/DrawStore.h"
#include "store/StoreResult.h"

#include <QList>
#include <QString>
#include <optional>

// What the draw cycle asks of the photo or the text draw. A draw keeps the candidates it has put
// on screen; a stop records exactly those (with one pending preset in first place), and the
// screen then shows exactly what was recorded.
class CandidateDraw {
public:
    // One recorded winner, as the screen shows it after the stop.
    struct Winner {
        qint64 id = 0;
        QString name; // as recorded
        bool preset = false;
        QString shown;       // as the stage and the phone pages show it (masked); empty: the name
        qint64 repeatOf = 0; // a repeat win: the candidate's own entry, of which `id` is a copy
        bool operator==(const Winner &) const = default;

        const QString &onStage() const { return shown.isEmpty() ? name : shown; }
    };

    // What a stop wrote, inside its transaction; nothing on screen has changed yet.
    struct StopRecord {
        Messages messages;     // for the operator, whether or not the stop was written
        bool written = false;  // false: the stop's transaction must be rolled back
        QList<Winner> winners; // in screen order, the preset first
        std::optional<PoolStamp> stampBefore; // the pool's stamp before the stop's writes
    };

    virtual ~CandidateDraw() = default;

    // A scroll tick: show a fresh random pick of `count` candidates. A pick that cannot be made
    // leaves the screen as it was and returns why (the scroll goes on).
    virtual Messages showNewPick(int count) = 0;
    // How many candidates are on screen since the last clear (0: nothing has been shown yet).
    virtual int shownCount() const = 0;
    // The stop, inside its transaction: one pending preset winner of the level takes first
    // place, then the candidates on screen become winners of the level.
    virtual StopRecord writeStop(const QString &level) = 0;
    // After the commit: the screen shows exactly the recorded winners, and they leave the pool.
    virtual void reveal(const StopRecord &record) = 0;
    // After the reveal, when the congratulation is on. `withSound`: a result sound is playing
    // and the congratulation lasts as long as it does; otherwise it ends by itself.
    virtual void congratulate(const QString &level, bool withSound) {}
    virtual bool isCongratulating() const { return false; }
    // The clear step: forget what was shown (and end a congratulation).
    virtual void clearShown() = 0;
    // Between draws: when the pool may have changed elsewhere, read it ahead of the next start.
    virtual void refreshPool() {}
    // The start: get the first pick ready (decoding photos ahead where that takes time).
    virtual void prepareFirstPick(int count) {}
    // The pool's size as kept in memory; nullopt before it has been read.
    virtual std::optional<qint64> poolSize() const { return std::nullopt; }
    // The chosen level's rule: the picks and the stop's preset keep to the candidates it lets
    // win from now on.
    virtual void setRule(const AwardLevelStore::LevelSettings &rule) { m_rule = rule; }
    const AwardLevelStore::LevelSettings &rule() const { return m_rule; }
    // The pool's size under the rule now, read first when it may have changed.
    virtual StoreResult<qint64> currentPoolSize() { return poolSize().value_or(0); }

private:
    AwardLevelStore::LevelSettings m_rule;
};
