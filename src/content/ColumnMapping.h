#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// What a column of a staff list holds.
enum class ColumnRole { Ignored, Name, EmployeeId, Group, Phone, PhotoFile };

// Which column of a sheet is what, and whether its first row is a header. Each role is held by
// at most one column. Worked out from the header's words (Chinese or English) or, without them,
// from the cells; kept between imports and given on the command line as a short text such as
// "name=B,id=A,group=C,phone=D,photo=E" (columns by letter, A, B, ... Z, AA, ...).
class ColumnMapping {
    Q_DECLARE_TR_FUNCTIONS(ColumnMapping)

public:
    // The roles in their order in the drop-downs and in the short text.
    static constexpr std::array<ColumnRole, 5> roles = {ColumnRole::Name, ColumnRole::EmployeeId,
                                                        ColumnRole::Group, ColumnRole::Phone,
                                                        ColumnRole::PhotoFile};

    ColumnMapping();

    // The header detected from the first row, the roles from its words.
    static ColumnMapping detect(const QList<QStringList> &rows);
    // The operator's say on the header; without one, only the name column is worked out.
    static ColumnMapping detect(const QList<QStringList> &rows, bool header);

    // Whether a cell of the first row is a known header word.
    static bool firstRowIsHeader(const QList<QStringList> &rows);
    // The role a header word stands for; case and blanks do not count.
    static ColumnRole roleOfHeader(const QString &cell);

    bool header() const { return m_header; }
    void setHeader(bool header) { m_header = header; }

    // Ignored for a column without a role.
    ColumnRole role(int column) const;
    // -1 when no column has the role.
    int column(ColumnRole role) const;
    bool has(ColumnRole role) const { return column(role) >= 0; }
    // A role already held by another column moves here; Ignored clears the column.
    void setRole(int column, ColumnRole role);

    // "name=B,id=A": the roles held, in the order of `roles`; the header is not part of it.
    QString toText() const;
    // The mapping a short text gives, header off; nullopt and the reason in `error` when the
    // text names an unknown role, is no column letter, or gives a role or a column twice.
    static std::optional<ColumnMapping> fromText(const QString &text, QString *error = nullptr);

    // 0 -> "A", 25 -> "Z", 26 -> "AA"; -1 for a text that is no column letter.
    static QString columnLetters(int column);
    static int columnOfLetters(const QString &letters);

    // The role's word in the short text ("name", "id", "group", "phone", "photo").
    static QString roleKey(ColumnRole role);
    // The role as the column drop-downs show it.
    static QString roleCaption(ColumnRole role);

    bool operator==(const ColumnMapping &) const = default;

private:
    static qsizetype slot(ColumnRole role);
    void guessNameColumn(const QList<QStringList> &rows);

    std::array<int, roles.size()> m_columns;
    bool m_header = false;
};
