#include "store/JournalReplay.h"

#include <algorithm>

namespace {

bool samePreset(const JournalWinner &a, const JournalWinner &b)
{
    return a.name == b.name && a.md5 == b.md5 && a.level == b.level;
}

void removePreset(QList<JournalReplay::Preset> &presets, const JournalWinner &preset)
{
    const auto found =
        std::find_if(presets.begin(), presets.end(), [&preset](const JournalReplay::Preset &p) {
            return samePreset(p.preset, preset);
        });
    if (found != presets.end())
        presets.erase(found);
}

QString noteOf(const QString &kind)
{
    const QString base = DrawJournal::baseKind(kind);
    return base.size() < kind.size() ? kind.mid(base.size() + 2) : QString();
}

void applyVoid(JournalReplay::Mode &mode, const JournalEntry &row, const QString &kind)
{
    const bool returned = kind == DrawJournal::voidedToPool;
    for (const JournalWinner &w : row.winners) {
        mode.voids.append({w.id, w.level, returned, noteOf(row.kind), row.seq});
        if (returned)
            mode.winners.erase(w.id);
    }
}

void applyUndo(JournalReplay::Mode &mode, const JournalEntry &row, const QString &kind)
{
    for (const JournalWinner &w : row.winners) {
        for (qsizetype i = mode.voids.size() - 1; i >= 0; --i) {
            if (mode.voids.at(i).entryId == w.id) {
                mode.voids.removeAt(i);
                break;
            }
        }
        if (kind == DrawJournal::voidUndoneFromPool)
            mode.winners[w.id] = {w, row.seq};
    }
}

} // namespace

bool JournalReplay::sameNoCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        const auto lower = [](char16_t c) {
            return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
        };
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

std::optional<JournalWinner> JournalReplay::apply(const JournalEntry &row)
{
    if (row.mode.isEmpty())
        return std::nullopt; // about neither pool
    Mode &mode = m_modes[row.mode];
    if (isRuledStop(row)) {
        mode.ruledStops.append(row);
    } else {
        mode.last = row;
        mode.ruledStops.clear();
        mode.newPresetWinners.clear();
    }

    const QString kind = DrawJournal::baseKind(row.kind);
    if (kind == DrawJournal::journalStarted) {
        mode = Mode{{}, {}, {}, row, {}, {}};
        for (const JournalWinner &w : row.winners) {
            if (w.preset)
                mode.presets.append({w, true, row.seq});
            else
                mode.winners[w.id] = {w, row.seq};
        }
    } else if (kind == DrawJournal::reset || kind == DrawJournal::empty) {
        mode.winners.clear();
        mode.voids.clear();
        // A new draw may inject every preset again; emptying the entries leaves them as they are.
        if (kind == DrawJournal::reset) {
            for (Preset &preset : mode.presets)
                preset.pending = true;
        }
    } else if (kind == DrawJournal::stop) {
        for (const JournalWinner &w : row.winners) {
            if (w.preset && !mode.winners.contains(w.id))
                mode.newPresetWinners.insert(w.id);
        }
        for (const JournalWinner &w : row.winners)
            mode.winners[w.id] = {w, row.seq};
        return usePresets(mode, row);
    } else if (kind == DrawJournal::presetAdded) {
        for (const JournalWinner &w : row.winners)
            mode.presets.append({w, true, row.seq});
    } else if (kind == DrawJournal::presetRemoved) {
        for (const JournalWinner &w : row.winners)
            removePreset(mode.presets, w);
    } else if (kind == DrawJournal::presetChanged && row.winners.size() == 2) {
        removePreset(mode.presets, row.winners.at(0));
        mode.presets.append({row.winners.at(1), true, row.seq});
    } else if (kind == DrawJournal::voided || kind == DrawJournal::voidedToPool) {
        applyVoid(mode, row, kind);
    } else if (kind == DrawJournal::voidUndone || kind == DrawJournal::voidUndoneFromPool) {
        applyUndo(mode, row, kind);
    }
    return std::nullopt;
}

std::optional<JournalWinner> JournalReplay::usePresets(Mode &mode, const JournalEntry &stop)
{
    const bool texts = stop.mode == DrawJournal::modeName(PoolKind::Texts);
    // A text preset wins with every entry of its text: one preset per distinct text (or picture).
    QList<JournalWinner> used;
    for (const JournalWinner &w : stop.winners) {
        if (!w.preset)
            continue;
        const auto same = [&](const JournalWinner &other) {
            return texts ? sameNoCase(other.name, w.name) : other.md5 == w.md5;
        };
        if (std::any_of(used.cbegin(), used.cend(), same))
            continue;
        const auto preset =
            std::find_if(mode.presets.begin(), mode.presets.end(), [&](const Preset &p) {
                return p.pending && sameNoCase(p.preset.level, stop.level) && same(p.preset);
            });
        if (preset == mode.presets.end())
            return w;
        preset->pending = false;
        used.append(w);
    }
    return std::nullopt;
}

bool JournalReplay::isRuledStop(const JournalEntry &row)
{
    return DrawJournal::baseKind(row.kind) == DrawJournal::stop &&
           row.kind.size() > DrawJournal::stop.size();
}

QList<PoolEntry> JournalReplay::poolBefore(const QList<PoolEntry> &poolNow, const Mode &mode)
{
    QList<JournalEntry> stops = mode.ruledStops;
    if (mode.last && DrawJournal::baseKind(mode.last->kind) == DrawJournal::stop)
        stops.prepend(*mode.last);
    if (!mode.last || stops.isEmpty())
        return poolNow;
    QList<PoolEntry> taken;
    for (const JournalEntry &stop : std::as_const(stops)) {
        for (const JournalWinner &w : stop.winners) {
            // A repeat win's copy was never in the pool.
            if (!w.preset && !w.repeatOf)
                taken.append({w.id, w.name});
        }
    }
    if (poolNow.size() + taken.size() < mode.last->poolSize) {
        for (const JournalEntry &stop : std::as_const(stops)) {
            for (const JournalWinner &w : stop.winners) {
                if (w.preset && mode.newPresetWinners.contains(w.id))
                    taken.append({w.id, w.name});
            }
        }
    }
    std::map<qint64, QString> pool;
    for (const PoolEntry &entry : poolNow)
        pool.emplace(entry.id, entry.name);
    for (const PoolEntry &entry : taken)
        pool.emplace(entry.id, entry.name);
    QList<PoolEntry> before;
    before.reserve(qsizetype(pool.size()));
    for (const auto &[id, name] : pool)
        before.append({id, name});
    return before;
}
