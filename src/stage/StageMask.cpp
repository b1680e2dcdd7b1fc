#include "stage/StageMask.h"

#include "store/CandidateStore.h"

StoreResult<QStringList> StageMask::shown(const QList<qint64> &ids, const QStringList &texts)
{
    if (!m_on)
        return texts;
    const StoreResult<QHash<qint64, QString>> masked =
        CandidateStore(m_store).maskedTexts(m_pool, ids);
    if (!masked)
        return masked.error();
    QStringList shown = texts;
    for (qsizetype i = 0; i < shown.size() && i < ids.size(); ++i)
        shown[i] = masked.value().value(ids[i], shown[i]);
    return shown;
}
