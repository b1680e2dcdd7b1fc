/*
 * Turns entry texts into what the audience sees: masked forms from the store while on, then
 * visible text.
 */
#include "stage/StageMask.h"

#include "base/VisibleText.h"
#include "store/CandidateStore.h"

StoreResult<QStringList> StageMask::shown(const QList<qint64> &ids, const QStringList &texts)
{
    QStringList shown = texts;
    if (m_on) {
        const StoreResult<QHash<qint64, QString>> masked =
            CandidateStore(m_store).maskedTexts(m_pool, ids);
        if (!masked)
            return masked.error();
        // An id without a masked form keeps its full text; texts past the end of ids stay as
        // given.
        for (qsizetype i = 0; i < shown.size() && i < ids.size(); ++i)
            shown[i] = masked.value().value(ids[i], shown[i]);
    }
    for (QString &text : shown)
        text = VisibleText::of(text);
    return shown;
}
