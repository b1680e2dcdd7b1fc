/*
 * Holds one staff list between reading and writing. Each setter stores its input and then calls
 * check(), so the import plan is rebuilt from the current rows, column mapping and existing
 * candidates. In the photo pool, once a source is set, the plan is also matched to pictures.
 * setRows() maps columns first: it prefers the mapping saved in settings when the new list's first
 * row (or, without a header, its width) equals what was saved, and otherwise uses detection.
 * write() covers only the text pool, and it saves the mapping only after a write that completed.
 */
#include "content/StaffImportSession.h"

#include "base/Settings.h"
#include "content/ImportPlanText.h"
#include "content/StaffPhotoMatchText.h"

#include <algorithm>

StaffImportSession::StaffImportSession(PoolKind pool, Settings &settings)
    : m_pool(pool), m_settings(settings)
{
}

void StaffImportSession::setExisting(QList<ImportPlan::Existing> existing)
{
    m_existing = std::move(existing);
    check();
}

void StaffImportSession::setRows(QList<QStringList> rows)
{
    m_rows = std::move(rows);
    // The mapping must be settled before check(), or the plan would be built with the previous
    // list's columns.
    mapColumns();
    check();
}

int StaffImportSession::columnCount() const
{
    // Rows may be ragged: rows of 3 and 5 cells give 5. No rows give 0.
    qsizetype widest = 0;
    for (const QStringList &row : m_rows)
        widest = std::max(widest, row.size());
    return int(widest);
}

void StaffImportSession::setRole(int column, ColumnRole role)
{
    m_columns.setRole(column, role);
    // Marks the mapping as the operator's, so a later setHeader() keeps it instead of detecting
    // again.
    m_rolesChosen = true;
    check();
}

void StaffImportSession::setHeader(bool header)
{
    // A mapping from the operator or from memory only changes its header flag. Otherwise detection
    // runs again, since the first row's words now count as names or as data.
    if (m_rolesChosen || m_remembered)
        m_columns.setHeader(header);
    else
        m_columns = ColumnMapping::detect(m_rows, header);
    check();
}

void StaffImportSession::setShownAs(const QString &pattern)
{
    // No check() here: the plan does not depend on the pattern, and sampleTexts() reads it
    // directly.
    m_shownAs = ShownText(pattern);
}

QStringList StaffImportSession::sampleTexts(int count) const
{
    QList<const ImportPlan::Row *> rows;
    for (const ImportPlan::Row &row : m_plan.toAdd)
        rows.append(&row);
    for (const ImportPlan::Update &update : m_plan.toUpdate)
        rows.append(&update.row);
    // Adds and updates are merged and sorted by row number, so the samples follow the list's
    // order. For example, adds at rows 2 and 5 and an update at row 3 give samples for rows 2, 3
    // and 5.
    std::sort(rows.begin(), rows.end(), [](const ImportPlan::Row *a, const ImportPlan::Row *b) {
        return a->number < b->number;
    });
    QStringList texts;
    for (const ImportPlan::Row *row : rows) {
        // With a count of 0 this stops before the first text and returns an empty list.
        if (texts.size() == count)
            break;
        texts.append(m_shownAs.text(row->fields));
    }
    return texts;
}

void StaffImportSession::setPhotoLibrary(QList<CandidateRecord> library)
{
    m_library = std::move(library);
    check();
}

void StaffImportSession::setPhotoSource(const StaffPhotoMatch::Source &source)
{
    m_photoSource = source;
    check();
}

QStringList StaffImportSession::checkLines() const
{
    QStringList lines = ImportPlanText::checkLines(m_plan);
    // The match lines appear only once a source is set, because m_match is recomputed only then.
    if (m_pool == PoolKind::Photos && m_photoSource)
        lines += StaffPhotoMatchText::checkLines(m_match);
    return lines;
}

QString StaffImportSession::importBlocker() const
{
    // The reasons are checked in order, and the first one that fails is the one shown.
    if (m_rows.isEmpty())
        return tr("The list has no rows.");
    if (!m_columns.has(ColumnRole::Name))
        return tr("Choose the column that holds the names.");
    if (!m_shownAs.namesAField())
        return tr("\"Show as\" names no field: use {name}, {id}, {group} or {phone}.");
    if (m_pool == PoolKind::Photos && !m_photoSource)
        return tr("Choose where the pictures are.");
    // In the photo pool a person comes in only with a picture.
    const qsizetype adding =
        m_plan.toAdd.size() - (m_pool == PoolKind::Photos ? m_match.rowsWithoutPicture() : 0);
    if (adding == 0 && m_plan.toUpdate.isEmpty())
        return tr("Nothing to add or update.");
    return {};
}

StoreResult<SheetImport::Ending> StaffImportSession::write(SheetImport &import,
                                                           const SheetImport::Source &source,
                                                           const SheetImport::Progress &progress)
{
    Q_ASSERT(m_pool == PoolKind::Texts); // the photo pool is written by StaffPhotoImport
    StoreResult<SheetImport::Ending> written =
        import.writeTexts(m_plan, m_shownAs, source, progress);
    // A failed or cancelled write leaves the saved mapping as it was.
    if (written && written.value() == SheetImport::Ending::Written)
        rememberMapping();
    return written;
}

QString StaffImportSession::headerRowText(const QList<QStringList> &rows)
{
    if (rows.isEmpty())
        return {};
    QStringList cells;
    for (const QString &cell : rows.first())
        cells.append(cell.trimmed());
    // Dropping trailing empty cells makes " Name ", "Id", "" read as "Name | Id", the same as a
    // row without the blank cell.
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells.join(QStringLiteral(" | "));
}

void StaffImportSession::mapColumns()
{
    // A new list starts with neither flag set, so setHeader() may detect again until a role is
    // chosen or memory applies.
    m_rolesChosen = false;
    m_remembered = false;
    const StaffListMemory memory = m_settings.staffListMemory();
    const std::optional<ColumnMapping> kept = ColumnMapping::fromText(memory.columns);
    const ColumnMapping detected = ColumnMapping::detect(m_rows);
    // A list without a header row has no words to compare: the same width stands in for them.
    const bool sameColumns =
        memory.header ? !memory.headerRow.isEmpty() && memory.headerRow == headerRowText(m_rows)
                      : !detected.header() && memory.headerRow == QString::number(columnCount());
    // The memory is used only if its text parses and assigns a name column. With a header, an
    // empty saved row never matches. Without one, the new list must also not look headed to
    // detection.
    if (kept && kept->has(ColumnRole::Name) && sameColumns) {
        m_columns = *kept;
        // The header flag is stored apart from the column text, so it is restored separately.
        m_columns.setHeader(memory.header);
        m_shownAs = ShownText(memory.shownAs);
        m_remembered = true;
        return;
    }
    // On no match, the current "Show as" pattern is left unchanged.
    m_columns = detected;
}

void StaffImportSession::check()
{
    // m_match is refreshed only in the photo pool with a source; otherwise it keeps its last
    // value.
    m_plan = ImportPlan::check(m_rows, m_columns, m_existing);
    if (m_pool == PoolKind::Photos && m_photoSource)
        m_match = StaffPhotoMatch::match(m_plan, *m_photoSource, m_library);
}

void StaffImportSession::rememberMapping() const
{
    // Saves the same key that mapColumns() compares against: the trimmed header text, or the width
    // as a number such as "4".
    const StaffListMemory memory{m_columns.header() ? headerRowText(m_rows)
                                                    : QString::number(columnCount()),
                                 m_columns.toText(), m_columns.header(), m_shownAs.pattern()};
    // A memory that cannot be written costs the operator only a few clicks next time.
    m_settings.saveStaffListMemory(memory);
}
