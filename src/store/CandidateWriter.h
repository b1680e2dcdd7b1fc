#pragma once

#include "base/CandidateFields.h"
#include "store/BoundStatement.h"
#include "store/DrawStore.h"
#include "store/StoreResult.h"

#include <QString>

// Writes many text candidates with their fields one after the other, each statement prepared
// once: a staff list of a hundred thousand people goes in within seconds. Meant to run inside
// one transaction.
class CandidateWriter {
public:
    explicit CandidateWriter(DrawStore &store);

    // A new text entry showing `shown`, with its fields; its id.
    StoreResult<qint64> addText(const QString &shown, const CandidateFields &fields,
                                const QString &photo, const QString &masked);
    // A text entry still in the pool shown anew, with new fields; a winner is left as it is.
    StoreStatus updatePoolText(qint64 id, const QString &shown, const CandidateFields &fields,
                               const QString &photo, const QString &masked);

private:
    StoreStatus setFields(qint64 id, const CandidateFields &fields, const QString &photo,
                          const QString &masked);

    BoundStatement m_insertText;
    BoundStatement m_renamePoolText;
    BoundStatement m_setFields;
};
