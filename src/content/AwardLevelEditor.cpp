/*
 * Reads and writes award levels through the store's level table and records a journal entry for
 * each change. Every writing method follows the same order: refuse bad input first, open a
 * DrawStore::Transaction, write through m_store.levels(), append the journal row with journal(),
 * then commit. Any failed step returns its error as a Message at once, before commit is reached.
 * Methods that need a level's current name or position read levelsInOrder() first. move and
 * setOrder only build the new order and leave the writing to writeOrder.
 */
#include "content/AwardLevelEditor.h"

#include "context/LevelRuleText.h"
#include "store/AwardLevelStore.h"
#include "store/DrawJournal.h"

#include <algorithm>

namespace {
// Turns a store error into an error Message, so every method can return a failure in one line.
std::optional<Message> failure(const SqlError &error)
{
    return Message::error(error.reason);
}

// Journal wording for a quota: 5 gives "quota 5", while 0 or -1 both give "no quota".
QString quotaNote(qint64 quota)
{
    return quota > 0 ? QStringLiteral("quota %1").arg(quota) : QStringLiteral("no quota");
}

// What changed in a level's prize and rules, as the journal keeps it.
QString settingsNote(const AwardLevelStore::LevelSettings &before,
                     const AwardLevelStore::LevelSettings &after)
{
    // Adds one clause per changed field and joins them with "; ". An empty result means nothing
    // differs, and setPrizeAndRules then writes nothing. Rules are compared by their described
    // text, so two settings that describe the same way count as unchanged.
    QStringList notes;
    if (after.picture != before.picture)
        notes.append(QStringLiteral("picture ") +
                     (after.picture.isEmpty() ? QStringLiteral("none") : after.picture));
    if (after.description != before.description)
        notes.append(QStringLiteral("description ") + after.description);
    const QString rule = LevelRuleText::describe(after);
    if (rule != LevelRuleText::describe(before))
        notes.append(QStringLiteral("rule ") + (rule.isEmpty() ? QStringLiteral("none") : rule));
    return notes.join(QStringLiteral("; "));
}
} // namespace

AwardLevelEditor::AwardLevelEditor(DrawStore &store) : m_store(store)
{
}

StoreResult<QList<AwardLevelStore::Level>> AwardLevelEditor::levels()
{
    return m_store.levels().levelsInOrder();
}

AwardLevelEditor::Row AwardLevelEditor::rowOf(const AwardLevelStore::Level &level)
{
    return {level.id, level.name, level.amount};
}

std::optional<Message> AwardLevelEditor::checkName(const QString &name, qint64 exceptId)
{
    // Checks the trimmed name, so a name of blanks only is refused. The store count leaves out the
    // level with id exceptId; add passes 0.
    if (name.trimmed().isEmpty())
        return Message::warning(tr("Please enter a name for the award level."));
    const StoreResult<qint64> same =
        m_store.levels().countAwardLevelsNamed(name.trimmed(), exceptId);
    if (!same)
        return failure(same.error());
    if (same.value() > 0)
        return Message::warning(
            tr("The award level \"%1\" already exists. Please choose another name.")
                .arg(name.trimmed()));
    return std::nullopt;
}

std::optional<Message> AwardLevelEditor::add(const QString &name, qint64 quota, qint64 *newId)
{
    if (std::optional<Message> refused = checkName(name, 0))
        return refused;
    // The transaction opens only after the name check, so a refused name writes nothing.
    DrawStore::Transaction transaction(m_store);
    const StoreResult<qint64> added = m_store.levels().addAwardLevel(name.trimmed(), quota);
    if (!added)
        return failure(added.error());
    if (StoreStatus noted = journal(name.trimmed(), QStringLiteral("added, ") + quotaNote(quota));
        !noted)
        return failure(noted.error());
    if (StoreStatus committed = transaction.commit(); !committed)
        return failure(committed.error());
    // The new id is handed out only once the commit has succeeded.
    if (newId)
        *newId = added.value();
    return std::nullopt;
}

std::optional<Message> AwardLevelEditor::change(const Row &before, const QString &name,
                                                qint64 quota)
{
    const QString trimmed = name.trimmed();
    // The duplicate check runs only on a real rename, so a level that keeps its own name is not
    // refused as its own duplicate.
    if (trimmed != before.name) {
        if (std::optional<Message> refused = checkName(trimmed, before.id))
            return refused;
    }
    // Both columns in one step: a refused quota must not leave a half-written rename.
    DrawStore::Transaction transaction(m_store);
    QStringList notes;
    if (trimmed != before.name) {
        if (StoreStatus renamed = m_store.levels().renameAwardLevel(before.id, trimmed); !renamed)
            return failure(renamed.error());
        notes.append(QStringLiteral("renamed from ") + before.name);
    }
    // A level without a quota keeps its empty amount until someone gives it one.
    if (quota != shownQuota(before)) {
        if (StoreStatus set = m_store.levels().setAwardLevelQuota(before.id, quota); !set)
            return failure(set.error());
        notes.append(quotaNote(quota));
    }
    // Nothing changed: returns before journaling or committing, and nothing has been written.
    if (notes.isEmpty())
        return std::nullopt;
    // The journal row carries the new trimmed name; a rename's old name is kept in the note.
    if (StoreStatus noted = journal(trimmed, notes.join(QStringLiteral("; "))); !noted)
        return failure(noted.error());
    if (StoreStatus committed = transaction.commit(); !committed)
        return failure(committed.error());
    return std::nullopt;
}

std::optional<Message> AwardLevelEditor::remove(qint64 id)
{
    // The levels are read before deleting so the journal can still name the removed level.
    const StoreResult<QList<AwardLevelStore::Level>> levels = m_store.levels().levelsInOrder();
    if (!levels)
        return failure(levels.error());
    const auto level = std::find_if(levels.value().cbegin(), levels.value().cend(),
                                    [id](const AwardLevelStore::Level &l) { return l.id == id; });
    DrawStore::Transaction transaction(m_store);
    if (StoreStatus removed = m_store.levels().deleteAwardLevel(id); !removed)
        return failure(removed.error());
    // An unknown id still goes to deleteAwardLevel, but no journal row is written for it.
    if (level != levels.value().cend()) {
        if (StoreStatus noted = journal(level->name, QStringLiteral("removed")); !noted)
            return failure(noted.error());
    }
    if (StoreStatus committed = transaction.commit(); !committed)
        return failure(committed.error());
    return std::nullopt;
}

std::optional<Message> AwardLevelEditor::move(qint64 id, int offset)
{
    StoreResult<QList<AwardLevelStore::Level>> read = m_store.levels().levelsInOrder();
    if (!read)
        return failure(read.error());
    QList<AwardLevelStore::Level> levels = read.value();
    const auto at = std::find_if(levels.cbegin(), levels.cend(),
                                 [id](const AwardLevelStore::Level &l) { return l.id == id; });
    // An id not among the levels is not an error; nothing happens.
    if (at == levels.cend())
        return std::nullopt;
    const qsizetype from = at - levels.cbegin();
    // Clamps to the ends. With 4 levels and the level at index 1, offset -3 gives clamp(-2, 0, 3)
    // = 0, and offset +5 gives 3.
    const qsizetype to = std::clamp<qsizetype>(from + offset, 0, levels.size() - 1);
    if (to == from)
        return std::nullopt;
    levels.move(from, to);
    return writeOrder(levels);
}

std::optional<Message> AwardLevelEditor::setOrder(const QList<qint64> &ids)
{
    StoreResult<QList<AwardLevelStore::Level>> read = m_store.levels().levelsInOrder();
    if (!read)
        return failure(read.error());
    QList<AwardLevelStore::Level> levels;
    // Ids that match no level are dropped, so a list with unknown or missing ids comes out shorter
    // than the stored list.
    for (const qint64 id : ids) {
        const auto level =
            std::find_if(read.value().cbegin(), read.value().cend(),
                         [id](const AwardLevelStore::Level &l) { return l.id == id; });
        if (level != read.value().cend())
            levels.append(*level);
    }
    // A list that does not match the stored level count is ignored without a message, and so is an
    // unchanged order.
    if (levels.size() != read.value().size() || levels == read.value())
        return std::nullopt;
    return writeOrder(levels);
}

// Writes the whole order in one setOrder call. The journal row has an empty level name and a note
// listing all names in their new order, such as "order First, Second".
std::optional<Message> AwardLevelEditor::writeOrder(const QList<AwardLevelStore::Level> &levels)
{
    QList<qint64> ids;
    QStringList names;
    for (const AwardLevelStore::Level &level : levels) {
        ids.append(level.id);
        names.append(level.name);
    }
    DrawStore::Transaction transaction(m_store);
    if (StoreStatus placed = m_store.levels().setOrder(ids); !placed)
        return failure(placed.error());
    if (StoreStatus noted =
            journal({}, QStringLiteral("order ") + names.join(QStringLiteral(", ")));
        !noted)
        return failure(noted.error());
    if (StoreStatus committed = transaction.commit(); !committed)
        return failure(committed.error());
    return std::nullopt;
}

std::optional<Message>
AwardLevelEditor::setPrizeAndRules(qint64 id, const AwardLevelStore::LevelSettings &settings)
{
    const StoreResult<QList<AwardLevelStore::Level>> levels = m_store.levels().levelsInOrder();
    if (!levels)
        return failure(levels.error());
    const auto level = std::find_if(levels.value().cbegin(), levels.value().cend(),
                                    [id](const AwardLevelStore::Level &l) { return l.id == id; });
    // An unknown id returns no message and writes nothing.
    if (level == levels.value().cend())
        return std::nullopt;
    const QString note = settingsNote(level->settings, settings);
    if (note.isEmpty())
        return std::nullopt;
    DrawStore::Transaction transaction(m_store);
    if (StoreStatus set = m_store.levels().setSettings(id, settings); !set)
        return failure(set.error());
    if (StoreStatus noted = journal(level->name, note); !noted)
        return failure(noted.error());
    if (StoreStatus committed = transaction.commit(); !committed)
        return failure(committed.error());
    return std::nullopt;
}

// The entry's kind combines DrawJournal::levelChanged with the note. The journal is built over the
// same store, and of the appended entry only its success or error is passed on.
StoreStatus AwardLevelEditor::journal(const QString &level, const QString &note)
{
    JournalEntry entry;
    entry.kind = DrawJournal::kindWithNote(DrawJournal::levelChanged, note);
    entry.level = level;
    const StoreResult<JournalEntry> appended = DrawJournal(m_store).append(entry);
    if (!appended)
        return appended.error();
    return storeSuccess();
}
