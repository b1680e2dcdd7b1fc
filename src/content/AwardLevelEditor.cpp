#include "content/AwardLevelEditor.h"

#include "store/AwardLevelStore.h"

namespace {
std::optional<Message> failure(const SqlError &error)
{
    return Message::error(error.reason);
}
} // namespace

AwardLevelEditor::AwardLevelEditor(DrawStore &store) : m_store(store)
{
}

StoreResult<QList<AwardLevelEditor::Row>> AwardLevelEditor::rows()
{
    return m_store.levels().awardLevelRows();
}

std::optional<Message> AwardLevelEditor::checkName(const QString &name, qint64 exceptId)
{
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
    const StoreResult<qint64> added = m_store.levels().addAwardLevel(name.trimmed(), quota);
    if (!added)
        return failure(added.error());
    if (newId)
        *newId = added.value();
    return std::nullopt;
}

std::optional<Message> AwardLevelEditor::change(const Row &before, const QString &name,
                                                qint64 quota)
{
    const QString trimmed = name.trimmed();
    if (trimmed != before.name) {
        if (std::optional<Message> refused = checkName(trimmed, before.id))
            return refused;
    }
    // Both columns in one step: a refused quota must not leave a half-written rename.
    DrawStore::Transaction transaction(m_store);
    if (trimmed != before.name) {
        if (StoreStatus renamed = m_store.levels().renameAwardLevel(before.id, trimmed); !renamed)
            return failure(renamed.error());
    }
    // A level without a quota keeps its empty amount until someone gives it one.
    if (quota != shownQuota(before)) {
        if (StoreStatus set = m_store.levels().setAwardLevelQuota(before.id, quota); !set)
            return failure(set.error());
    }
    if (StoreStatus committed = transaction.commit(); !committed)
        return failure(committed.error());
    return std::nullopt;
}

std::optional<Message> AwardLevelEditor::remove(qint64 id)
{
    if (StoreStatus removed = m_store.levels().deleteAwardLevel(id); !removed)
        return failure(removed.error());
    return std::nullopt;
}
