#pragma once

#include "store/DrawStore.h"
#include "store/StoreResult.h"

#include <QList>
#include <QString>
#include <QStringList>

// Names and phone numbers partly hidden where the audience reads them (the stage, the phone
// pages), when the operator asks for it: a candidate a staff list brought shows the masked form
// kept beside it since the import; any other candidate shows its text as it is. Either way the
// text is shown visibly (VisibleText), so that no name passes for another. The recorded winners,
// the journal and every list keep the full text.
class StageMask {
public:
    StageMask(DrawStore &store, PoolKind pool) : m_store(store), m_pool(pool) {}

    void setOn(bool on) { m_on = on; }
    bool isOn() const { return m_on; }

    // The texts as the audience sees them: texts[i] is the full text of entry ids[i]. One
    // statement for the whole batch, none while the mask is off.
    StoreResult<QStringList> shown(const QList<qint64> &ids, const QStringList &texts);

private:
    DrawStore &m_store;
    PoolKind m_pool;
    bool m_on = false;
};
