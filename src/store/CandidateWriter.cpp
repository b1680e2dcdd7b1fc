#include "store/CandidateWriter.h"

#include "store/CandidateStore.h"
#include "store/DrawJournal.h"

namespace {
namespace sql {
const QString insertText = QStringLiteral("insert into wz(wz) values(?)");
// Changes() tells whether the entry was still in the pool.
const QString renamePoolText = QStringLiteral("update wz set wz=? where id=? and prize is null");
} // namespace sql
} // namespace

CandidateWriter::CandidateWriter(DrawStore &store)
    : m_insertText(store.database(), sql::insertText),
      m_renamePoolText(store.database(), sql::renamePoolText),
      m_setFields(store.database(), CandidateStore::setFieldsStatement())
{
}

StoreResult<qint64> CandidateWriter::addText(const QString &shown, const CandidateFields &fields,
                                             const QString &photo, const QString &masked)
{
    if (StoreStatus inserted = m_insertText.execWith({shown}); !inserted)
        return inserted.error();
    const qint64 id = m_insertText.query().lastInsertId().toLongLong();
    if (StoreStatus set = setFields(id, fields, photo, masked); !set)
        return set.error();
    return id;
}

StoreStatus CandidateWriter::updatePoolText(qint64 id, const QString &shown,
                                            const CandidateFields &fields, const QString &photo,
                                            const QString &masked)
{
    if (StoreStatus renamed = m_renamePoolText.execWith({shown, id}); !renamed)
        return renamed;
    if (m_renamePoolText.query().numRowsAffected() == 0)
        return storeSuccess();
    return setFields(id, fields, photo, masked);
}

StoreStatus CandidateWriter::setFields(qint64 id, const CandidateFields &fields,
                                       const QString &photo, const QString &masked)
{
    return m_setFields.execWith({DrawJournal::modeName(PoolKind::Texts), id, fields.id, fields.name,
                                 fields.group, fields.phone, photo, masked});
}
