#pragma once

#include "store/DrawJournal.h"
#include "store/PoolSnapshot.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <map>
#include <optional>

// What the journal's rows say the tables hold, one mode at a time, replayed row by row: who has
// won which level, the voids in force with their reasons, the presets set (and whether a stop
// has used each since the last reset), and the mode's last row, against whose pool digest the
// pool is checked.
class JournalReplay {
public:
    // A winner the journal says is in the tables, and the row that put it there.
    struct Winner {
        JournalWinner winner;
        qint64 seq = 0;
    };
    // A void in force: the entry, its level, whether it went back to the pool, its reason.
    struct Void {
        qint64 entryId = 0;
        QString level;
        bool returned = false;
        QString reason;
        qint64 seq = 0;
    };
    // A preset as its row set it: id 0, the picture's path or the text, MD5, level.
    struct Preset {
        JournalWinner preset;
        bool pending = true; // no stop has injected it since it was set or since the last reset
        qint64 seq = 0;
    };
    struct Mode {
        std::map<qint64, Winner> winners;
        QList<Void> voids;
        QList<Preset> presets;
        // The mode's last row that hashed the whole pool; the stops under a level's rule after
        // it hashed only the part the rule let win, and took their winners out of the pool.
        std::optional<JournalEntry> last;
        QList<JournalEntry> ruledStops;
        // The preset winners that had not won before, of `last` and the ruled stops after it.
        QSet<qint64> newPresetWinners;
    };

    // Applies one row. A stop's preset winner that no pending preset of its level accounts for
    // is returned: a preset slipped into the tables around the journal.
    std::optional<JournalWinner> apply(const JournalEntry &row);

    Mode mode(const QString &name) const { return m_modes.value(name); }

    // Letters A-Z in either case are equal, as the tables compare texts and levels.
    static bool sameNoCase(const QString &a, const QString &b);
    // The pool `last` read: the pool now with the winners that its stop and the ruled stops after
    // it took from it put back (their ordinary winners, and their presets' entries when they were
    // in the pool as well, which the row's pool size tells).
    static QList<PoolEntry> poolBefore(const QList<PoolEntry> &poolNow, const Mode &mode);

    // A stop of a level with a rule: its kind carries the rule as a note.
    static bool isRuledStop(const JournalEntry &row);

private:
    std::optional<JournalWinner> usePresets(Mode &mode, const JournalEntry &stop);

    QHash<QString, Mode> m_modes;
};
