/*
 * Works out which sheet column holds which role. m_columns has one entry per role slot, in the
 * order of `roles`, holding a column index or -1; role() finds a column's role by scanning these
 * entries. detect takes roles from the first row's header words, which are matched after removing
 * blanks and folding case. When no column gets the name role that way, guessNameColumn picks it
 * from the cell contents. toText and fromText turn the mapping into and out of the short
 * role=letters text.
 */
#include "content/ColumnMapping.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace {

// How many rows the name column is guessed from: enough to outvote a few odd cells.
constexpr qsizetype rowsForGuess = 1000;
// Spreadsheets end at column XFD; three letters are plenty.
constexpr qsizetype maxLetters = 3;

// Removes every blank, not only those at the ends, then folds case, so "Employee ID" and
// "employeeid" give the same key.
QString headerKey(const QString &cell)
{
    QString key;
    key.reserve(cell.size());
    for (const QChar c : cell) {
        if (!c.isSpace())
            key += c;
    }
    return key.toCaseFolded();
}

const QHash<QString, ColumnRole> &headerWords()
{
    // Built once, on the first call, from the per-role word lists; each word is stored under its
    // normalised key.
    static const QHash<QString, ColumnRole> words = [] {
        const QList<std::pair<ColumnRole, QStringList>> lists = {
            {ColumnRole::EmployeeId,
             {QStringLiteral("工号"), QStringLiteral("员工编号"), QStringLiteral("员工号"),
              QStringLiteral("编号"), QStringLiteral("ID"), QStringLiteral("Employee ID"),
              QStringLiteral("Staff ID"), QStringLiteral("No.")}},
            {ColumnRole::Name,
             {QStringLiteral("姓名"), QStringLiteral("名字"), QStringLiteral("员工姓名"),
              QStringLiteral("Name"), QStringLiteral("Full name")}},
            {ColumnRole::Group,
             {QStringLiteral("部门"), QStringLiteral("组"), QStringLiteral("部门名称"),
              QStringLiteral("组别"), QStringLiteral("Department"), QStringLiteral("Dept"),
              QStringLiteral("Group"), QStringLiteral("Team")}},
            {ColumnRole::Phone,
             {QStringLiteral("手机"), QStringLiteral("手机号"), QStringLiteral("电话"),
              QStringLiteral("联系电话"), QStringLiteral("Phone"), QStringLiteral("Mobile"),
              QStringLiteral("Tel")}},
            {ColumnRole::PhotoFile,
             {QStringLiteral("照片"), QStringLiteral("相片"), QStringLiteral("头像"),
              QStringLiteral("Photo"), QStringLiteral("Picture"), QStringLiteral("Image")}}};
        QHash<QString, ColumnRole> table;
        for (const auto &[role, list] : lists) {
            for (const QString &word : list)
                table.insert(headerKey(word), role);
        }
        return table;
    }();
    return words;
}

// An id, a phone number or a count rather than a name: more than half of its characters that
// are not blanks are digits.
bool mostlyDigits(const QString &cell)
{
    // "E0001" has 4 digits to 1 other character, so it counts as digits. "A1" is a tie and does
    // not, since digits must outnumber the rest.
    qsizetype digits = 0;
    qsizetype others = 0;
    for (const QChar c : cell) {
        if (c.isDigit())
            ++digits;
        else if (!c.isSpace())
            ++others;
    }
    return digits > others;
}

} // namespace

ColumnMapping::ColumnMapping()
{
    // -1 in every slot: a new mapping holds no role.
    m_columns.fill(-1);
}

ColumnMapping ColumnMapping::detect(const QList<QStringList> &rows)
{
    return detect(rows, firstRowIsHeader(rows));
}

ColumnMapping ColumnMapping::detect(const QList<QStringList> &rows, bool header)
{
    ColumnMapping mapping;
    mapping.m_header = header;
    // The first row is read as header words only when the caller says it is a header.
    if (header && !rows.isEmpty()) {
        const QStringList &words = rows.first();
        for (int column = 0; column < int(words.size()); ++column) {
            const ColumnRole role = roleOfHeader(words.at(column));
            // The first column with a role keeps it (工号 before 编号).
            if (role != ColumnRole::Ignored && !mapping.has(role))
                mapping.setRole(column, role);
        }
    }
    // Guesses only when the header gave no name column, so a header-given name is never
    // overridden.
    if (!mapping.has(ColumnRole::Name))
        mapping.guessNameColumn(rows);
    return mapping;
}

bool ColumnMapping::firstRowIsHeader(const QList<QStringList> &rows)
{
    // An empty sheet has no header.
    if (rows.isEmpty())
        return false;
    const QStringList &first = rows.first();
    return std::any_of(first.cbegin(), first.cend(), [](const QString &cell) {
        return roleOfHeader(cell) != ColumnRole::Ignored;
    });
}

ColumnRole ColumnMapping::roleOfHeader(const QString &cell)
{
    return headerWords().value(headerKey(cell), ColumnRole::Ignored);
}

ColumnRole ColumnMapping::role(int column) const
{
    // Scans the five role slots for this column and returns Ignored when none holds it.
    for (const ColumnRole candidate : roles) {
        if (m_columns.at(slot(candidate)) == column)
            return candidate;
    }
    return ColumnRole::Ignored;
}

int ColumnMapping::column(ColumnRole role) const
{
    return role == ColumnRole::Ignored ? -1 : m_columns.at(slot(role));
}

void ColumnMapping::setRole(int column, ColumnRole role)
{
    // First clears whatever role the column had. Writing the role's slot then takes the role from
    // any other column. For example, with name at B, setRole(2, Name) leaves B Ignored and C as
    // the name.
    const ColumnRole old = this->role(column);
    if (old != ColumnRole::Ignored)
        m_columns[slot(old)] = -1;
    if (role != ColumnRole::Ignored && column >= 0)
        m_columns[slot(role)] = column;
}

QString ColumnMapping::toText() const
{
    QStringList parts;
    // Output follows the order of `roles`, so a mapping with name on B and id on A gives
    // "name=B,id=A".
    for (const ColumnRole role : roles) {
        if (has(role))
            parts.append(roleKey(role) + QLatin1Char('=') + columnLetters(column(role)));
    }
    return parts.join(QLatin1Char(','));
}

std::optional<ColumnMapping> ColumnMapping::fromText(const QString &text, QString *error)
{
    const auto fail = [error](const QString &reason) -> std::optional<ColumnMapping> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    ColumnMapping mapping;
    // Empty parts are skipped, so an empty text or a trailing comma yields a mapping with no
    // roles.
    for (const QString &rawPart : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString part = rawPart.trimmed();
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals < 0)
            return fail(tr("\"%1\" is not of the form role=column, as in name=B.").arg(part));
        // The role word is matched in lower case; the letters are matched case-insensitively by
        // columnOfLetters.
        const QString key = part.left(equals).trimmed().toLower();
        const QString letters = part.mid(equals + 1).trimmed();
        const auto found = std::find_if(roles.cbegin(), roles.cend(),
                                        [&key](ColumnRole role) { return roleKey(role) == key; });
        if (found == roles.cend())
            return fail(tr("\"%1\" is not a column role: use name, id, group, phone or photo.")
                            .arg(part.left(equals).trimmed()));
        const int column = columnOfLetters(letters);
        if (column < 0)
            return fail(tr("\"%1\" is not a column letter (A, B, … AA).").arg(letters));
        // Both duplicate checks come before setRole, which would otherwise move the role or
        // replace the column's role silently.
        if (mapping.has(*found))
            return fail(tr("The role %1 is given twice.").arg(key));
        if (mapping.role(column) != ColumnRole::Ignored)
            return fail(tr("Column %1 is given two roles.").arg(letters.toUpper()));
        mapping.setRole(column, *found);
    }
    return mapping;
}

QString ColumnMapping::columnLetters(int column)
{
    QString letters;
    // Bijective base 26. Column 27 gives rest 28, then 'B' from (27 % 26), then rest 1 gives 'A',
    // so the result is "AB". A negative column yields an empty text.
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters;
}

int ColumnMapping::columnOfLetters(const QString &letters)
{
    // At most three letters are accepted, so "ZZZ" (column 18277) is the highest.
    if (letters.isEmpty() || letters.size() > maxLetters)
        return -1;
    int number = 0;
    for (const QChar c : letters) {
        const char16_t upper = c.toUpper().unicode();
        if (upper < u'A' || upper > u'Z')
            return -1;
        // "AA" becomes 1*26+1 = 27, and subtracting 1 gives column 26.
        number = number * 26 + (upper - u'A' + 1);
    }
    return number - 1;
}

QString ColumnMapping::roleKey(ColumnRole role)
{
    switch (role) {
    case ColumnRole::Name:
        return QStringLiteral("name");
    case ColumnRole::EmployeeId:
        return QStringLiteral("id");
    case ColumnRole::Group:
        return QStringLiteral("group");
    case ColumnRole::Phone:
        return QStringLiteral("phone");
    case ColumnRole::PhotoFile:
        return QStringLiteral("photo");
    case ColumnRole::Ignored:
        break;
    }
    return {};
}

QString ColumnMapping::roleCaption(ColumnRole role)
{
    switch (role) {
    case ColumnRole::Name:
        return tr("Name");
    case ColumnRole::EmployeeId:
        return tr("Employee id");
    case ColumnRole::Group:
        return tr("Group");
    case ColumnRole::Phone:
        return tr("Phone");
    case ColumnRole::PhotoFile:
        return tr("Photo file");
    case ColumnRole::Ignored:
        break;
    }
    return tr("Ignore");
}

// Ignored is not in `roles`, so it would give roles.size(); column() and setRole handle Ignored
// before calling this.
qsizetype ColumnMapping::slot(ColumnRole role)
{
    return qsizetype(std::find(roles.cbegin(), roles.cend(), role) - roles.cbegin());
}

// One column: it is the name. Else the first free column whose cells are mostly words, not
// numbers (ids such as E0001 and phone numbers are mostly digits).
void ColumnMapping::guessNameColumn(const QList<QStringList> &rows)
{
    // Leaves out the header row and looks at no more than rowsForGuess rows.
    const QList<QStringList> sample = rows.mid(m_header ? 1 : 0, rowsForGuess);
    qsizetype columns = 0;
    for (const QStringList &row : sample)
        columns = std::max(columns, row.size());
    // The width is the longest sampled row, so a single-column sheet's column becomes the name
    // unless it already has a role.
    if (columns == 1 && role(0) == ColumnRole::Ignored) {
        setRole(0, ColumnRole::Name);
        return;
    }
    for (int column = 0; column < int(columns); ++column) {
        if (role(column) != ColumnRole::Ignored)
            continue;
        qsizetype filled = 0;
        qsizetype words = 0;
        for (const QStringList &row : sample) {
            const QString cell = row.value(column).trimmed();
            if (cell.isEmpty())
                continue;
            ++filled;
            words += mostlyDigits(cell) ? 0 : 1;
        }
        // Words must be more than half of the non-empty cells: with 10 filled cells, 6 words wins
        // and 5 does not.
        if (filled > 0 && words * 2 > filled) {
            setRole(column, ColumnRole::Name);
            return;
        }
    }
}
