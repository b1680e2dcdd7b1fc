#pragma once

#include "base/Message.h"
#include "store/DrawJournal.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class DrawStore;

// Fixing winners in advance: a picture (table zb) or a text (table zb1) is stored with the
// award level it is to win and taken out of the random pool at once, so that no other level
// can draw it first.
class PresetWinners {
    Q_DECLARE_TR_FUNCTIONS(PresetWinners)

public:
    // What presetting did: whether the preset row was offered to the database and whether it
    // was stored, and the message boxes to show, in order.
    struct Outcome {
        bool attempted = false;
        bool stored = false;
        Messages messages;
    };

    explicit PresetWinners(DrawStore &store);

    // The award levels the dialogs offer, in the order the database returns them; the
    // failure's message boxes go to `messages`.
    QStringList awardLevels(Messages *messages = nullptr);

    // Stores the picture as a preset winner of `level` and removes every photo entry of the
    // same picture (by its MD5) from the library. The picture file must exist, and no entry of
    // it may have won already (the message names the level it won).
    // A level that is not set (a row added in the grid without one) stays missing.
    Outcome presetPhoto(const QString &path, const QVariant &level);
    // Stores the text as a preset winner of `level` and removes every text entry equal to it;
    // refused like a picture when an entry with this text has won.
    Outcome presetText(const QVariant &text, const QVariant &level);
    // Changes one preset's picture (its path) or text, or its level, as the grid does: checked
    // like a new preset, its new candidate taken out of the pool, one "preset changed" row.
    Outcome changePreset(PoolKind pool, qint64 id, const std::optional<QVariant> &name,
                         const std::optional<QVariant> &level);
    // The date shown beside a preset picture; it has no part in who wins, so no row.
    Outcome setPresetDate(qint64 id, const QVariant &date);
    // Removes one preset (by its row) and journals it; its entries do not come back to the pool.
    Outcome removePreset(PoolKind pool, qint64 id);

private:
    // The change's journal row (`kind`, naming `presets`), then the commit; whether the change
    // was stored.
    bool commitWithRow(const QString &kind, PoolKind pool, const QList<JournalWinner> &presets,
                       DrawStore::Transaction &transaction, Messages &messages);
    // The picture's MD5, when the file exists, can be read and has not won; else why not.
    std::optional<QString> presettableMd5(const QString &path, Messages &messages);
    // Whether no entry with this text has won; else why not.
    bool presettableText(const QString &text, Messages &messages);
    // Whether the level's rule lets the preset's candidate (a text, or a picture's path) win
    // it; else why not.
    bool fitsRule(PoolKind pool, const QString &candidate, const QVariant &level,
                  Messages &messages);

    DrawStore &m_store;
};
