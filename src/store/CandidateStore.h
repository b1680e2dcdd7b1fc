#pragma once

#include "base/CandidateFields.h"
#include "store/DrawStore.h"
#include "store/StoreResult.h"

#include <QHash>
#include <QList>
#include <QString>

// One candidate as the lists name it: the entry, the text (or photo name) it shows, the fields a
// staff list gave it and the level it won.
struct CandidateRecord {
    qint64 entryId = 0;
    QString shown;
    CandidateFields fields; // all empty for an entry no staff list named
    QString photo;          // the photo file the list named
    QString masked;         // what it shows with names and phones partly hidden; empty: as shown
    bool won = false;
    QString level; // the level won (may be empty even when won)
    bool operator==(const CandidateRecord &) const = default;
};

// The fields of candidates (table candidate_fields), kept beside the text and photo entries:
// the entries' own tables keep their columns, and deleting an entry takes its fields along.
class CandidateStore {
public:
    explicit CandidateStore(DrawStore &store) : m_store(store) {}

    // Every candidate's entry of the pool's mode, winners included, in the order they were added
    // (not the copies that hold repeat wins).
    StoreResult<QList<CandidateRecord>> candidates(PoolKind pool);
    // The fields of every entry of the mode that has some, by entry id.
    StoreResult<QHash<qint64, CandidateFields>> fieldsByEntry(PoolKind pool);
    // The fields of the mode's winners that have some, by entry id: the entries holding a level
    // and those voided back into the pool, as the winners lists show them.
    StoreResult<QHash<qint64, CandidateFields>> winnerFields(PoolKind pool);
    // Every group the candidates of either mode carry, once each, sorted; blank ones left out.
    StoreResult<QStringList> groups();
    // The masked texts of these entries, for those that have one.
    StoreResult<QHash<qint64, QString>> maskedTexts(PoolKind pool, const QList<qint64> &ids);
    // Gives an entry its fields, replacing any it had.
    // The statement setFields() runs, for a writer that prepares it once for many entries.
    static const QString &setFieldsStatement();
    StoreStatus setFields(PoolKind pool, qint64 entryId, const CandidateFields &fields,
                          const QString &photo = {}, const QString &masked = {});

    // The photo winners report's statement: class, name and filename as before, then the fields
    // id, group and phone (empty for a winner without them). Voided winners are left out unless
    // asked for.
    static QString photoReportStatement(bool withVoided = false);
    // The printed list of the mode's winners (voided ones left out): level and name or text as
    // before, then the employee id and the group when asked for.
    static QString printListStatement(PoolKind pool, bool withId, bool withGroup);

private:
    DrawStore &m_store;
};
