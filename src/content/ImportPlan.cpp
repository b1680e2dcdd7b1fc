#include "content/ImportPlan.h"

#include "base/ShownText.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

using Existing = ImportPlan::Existing;

QString cell(const QStringList &row, int column)
{
    return column < 0 ? QString() : row.value(column).trimmed();
}

bool isBlank(const QStringList &row)
{
    return std::all_of(row.cbegin(), row.cend(),
                       [](const QString &cell) { return cell.trimmed().isEmpty(); });
}

bool tooLong(const QString &text)
{
    // Characters, not UTF-16 units: counted only for the rare text that might be too long.
    return text.size() > ShownText::maxLength && text.toUcs4().size() > ShownText::maxLength;
}

bool hasLongCell(const CandidateFields &fields)
{
    return tooLong(fields.id) || tooLong(fields.name) || tooLong(fields.group) ||
           tooLong(fields.phone);
}

// Sorts rows into the plan; one pass over the sheet and hash look-ups, so that a list of a
// hundred thousand rows against as many candidates is checked in a blink.
class Checker {
public:
    Checker(const ColumnMapping &columns, const QList<Existing> &existing)
        : m_existing(existing), m_claimed(size_t(existing.size()), false),
          m_id(columns.column(ColumnRole::EmployeeId)), m_name(columns.column(ColumnRole::Name)),
          m_group(columns.column(ColumnRole::Group)), m_phone(columns.column(ColumnRole::Phone)),
          m_photo(columns.column(ColumnRole::PhotoFile))
    {
        m_plan.columns = columns;
    }

    ImportPlan run(const QList<QStringList> &rows)
    {
        m_ids.reserve(m_existing.size() + rows.size());
        indexExisting();
        m_firstWithName.reserve(rows.size());
        for (qsizetype i = m_plan.columns.header() ? 1 : 0; i < rows.size(); ++i)
            takeRow(int(i + 1), rows.at(i));
        matchByName();
        sortByRow();
        return std::move(m_plan);
    }

private:
    void indexExisting()
    {
        for (qsizetype i = 0; i < m_existing.size(); ++i) {
            const CandidateFields &fields = m_existing.at(i).fields;
            if (!fields.id.isEmpty() && !m_ids.contains(fields.id))
                m_ids.insert(fields.id, {i, false});
            // With an id column, a row without an id can only be someone listed without one.
            if (m_id >= 0 && !fields.id.isEmpty())
                continue;
            // Lines imported one per line before kept their blanks; they match as the sheet's
            // cells do, trimmed.
            const CandidateFields cleaned{
                {}, fields.name.simplified(), fields.group.trimmed(), fields.phone.trimmed()};
            m_byName[cleaned.name].append(i);
            m_byWholeRow[wholeRowKey(cleaned)].append(i);
        }
    }

    // Name, and group and phone when the sheet has them: a row that finds its candidate this
    // way changes nothing.
    QString wholeRowKey(const CandidateFields &fields) const
    {
        QString key = fields.name;
        if (m_group >= 0)
            key += QChar(u'\x1f') + fields.group;
        if (m_phone >= 0)
            key += QChar(u'\x1f') + fields.phone;
        return key;
    }

    void takeRow(int number, const QStringList &cells)
    {
        ImportPlan::Row row{number,
                            {cell(cells, m_id), cells.value(m_name).simplified(),
                             cell(cells, m_group), cell(cells, m_phone)},
                            cell(cells, m_photo)};
        if (row.fields.name.isEmpty()) {
            if (isBlank(cells))
                m_plan.blankRows.append(number);
            else
                m_plan.withoutName.append(number);
        } else if (row.fields.id.isEmpty()) {
            m_byNameRows.append(row);
        } else {
            takeRowWithId(row);
        }
    }

    // One look-up tells a repeated id, a candidate already there and a new one.
    void takeRowWithId(const ImportPlan::Row &row)
    {
        IdSeen &id = m_ids[row.fields.id];
        if (id.onSheet) {
            m_plan.repeatedIds.append(row.number);
            return;
        }
        id.onSheet = true;
        noteName(row);
        if (id.candidate < 0)
            add(row);
        else
            compare(row, id.candidate);
    }

    // Most names are carried by one id: only the first row of each is kept until a second
    // comes along.
    void noteName(const ImportPlan::Row &row)
    {
        const auto first = m_firstWithName.constFind(row.fields.name);
        if (first == m_firstWithName.cend()) {
            m_firstWithName.insert(row.fields.name, {row.fields.id, row.number});
            return;
        }
        const auto shared = m_sharedIndex.constFind(row.fields.name);
        if (shared == m_sharedIndex.cend()) {
            m_sharedIndex.insert(row.fields.name, m_plan.sharedNames.size());
            m_plan.sharedNames.append({row.fields.name,
                                       {first.value().first, row.fields.id},
                                       {first.value().second, row.number}});
        } else {
            ImportPlan::SharedName &name = m_plan.sharedNames[shared.value()];
            name.ids.append(row.fields.id);
            name.rows.append(row.number);
        }
    }

    // Rows without an id: first those that find a candidate with all their fields, then the
    // rest by name alone, each candidate found once; whoever is left over is new.
    void matchByName()
    {
        QList<ImportPlan::Row> unmatched;
        for (const ImportPlan::Row &row : std::as_const(m_byNameRows)) {
            const qsizetype found = claim(m_byWholeRow[wholeRowKey(row.fields)]);
            if (found >= 0)
                m_plan.unchanged.append(row.number);
            else
                unmatched.append(row);
        }
        for (const ImportPlan::Row &row : std::as_const(unmatched)) {
            const qsizetype found = claim(m_byName[row.fields.name]);
            if (found >= 0)
                compare(row, found);
            else
                add(row);
        }
    }

    // The first candidate of the list nobody has claimed yet; -1 when there is none.
    qsizetype claim(QList<qsizetype> &candidates)
    {
        while (!candidates.isEmpty()) {
            const qsizetype index = candidates.takeFirst();
            if (!m_claimed[size_t(index)]) {
                m_claimed[size_t(index)] = true;
                return index;
            }
        }
        return -1;
    }

    void compare(const ImportPlan::Row &row, qsizetype index)
    {
        const Existing &candidate = m_existing.at(index);
        const bool changed = row.fields.name != candidate.fields.name ||
                             (m_group >= 0 && row.fields.group != candidate.fields.group) ||
                             (m_phone >= 0 && row.fields.phone != candidate.fields.phone);
        if (!changed) {
            m_plan.unchanged.append(row.number);
        } else if (candidate.won) {
            m_plan.keptWinners.append({row, candidate.key});
        } else {
            noteLength(row);
            m_plan.toUpdate.append({row, candidate.key});
        }
    }

    void add(const ImportPlan::Row &row)
    {
        noteLength(row);
        m_plan.toAdd.append(row);
    }

    void noteLength(const ImportPlan::Row &row)
    {
        if (hasLongCell(row.fields))
            m_plan.longCells.append(row.number);
    }

    // Rows matched by name were sorted in after those with ids.
    void sortByRow()
    {
        const auto byNumber = [](const auto &a, const auto &b) { return a.number < b.number; };
        const auto byRow = [](const auto &a, const auto &b) { return a.row.number < b.row.number; };
        std::sort(m_plan.toAdd.begin(), m_plan.toAdd.end(), byNumber);
        std::sort(m_plan.toUpdate.begin(), m_plan.toUpdate.end(), byRow);
        std::sort(m_plan.keptWinners.begin(), m_plan.keptWinners.end(), byRow);
        std::sort(m_plan.unchanged.begin(), m_plan.unchanged.end());
        std::sort(m_plan.longCells.begin(), m_plan.longCells.end());
        // By the first row that carries the name, not by the row that shared it.
        std::sort(m_plan.sharedNames.begin(), m_plan.sharedNames.end(),
                  [](const auto &a, const auto &b) { return a.rows.first() < b.rows.first(); });
    }

    const QList<Existing> &m_existing;
    std::vector<bool> m_claimed;
    int m_id;
    int m_name;
    int m_group;
    int m_phone;
    int m_photo;
    ImportPlan m_plan;
    // Every id of the candidates already there and of the sheet.
    struct IdSeen {
        qsizetype candidate = -1; // in m_existing
        bool onSheet = false;
    };
    QHash<QString, IdSeen> m_ids;
    QHash<QString, QList<qsizetype>> m_byName;
    QHash<QString, QList<qsizetype>> m_byWholeRow;
    QList<ImportPlan::Row> m_byNameRows;
    QHash<QString, std::pair<QString, int>> m_firstWithName; // its first id and row
    QHash<QString, qsizetype> m_sharedIndex;                 // in m_plan.sharedNames
};

} // namespace

int ImportPlan::skippedCount() const
{
    return int(repeatedIds.size() + blankRows.size() + withoutName.size());
}

ImportPlan ImportPlan::check(const QList<QStringList> &rows, const ColumnMapping &columns,
                             const QList<Existing> &existing)
{
    return Checker(columns, existing).run(rows);
}
