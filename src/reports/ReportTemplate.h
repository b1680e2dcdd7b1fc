#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A cell marker that names a query field: the field's value goes into the cell, or for a picture
// marker the picture file the field names goes over it.
struct FieldMarker {
    QString name;
    bool picture = false;
    bool operator==(const FieldMarker &) const = default;
};

// The mark-up of a report template sheet: where the detail area lies, how often a page ends,
// and which query fields the sheet names. Plain text rules, read from the sheet's cell texts.
class ReportTemplate {
public:
    // More field markers than this are refused rather than silently dropped.
    static constexpr int maxFields = 1000;

    // Cell texts row by row (column A first); nullopt for a cell whose value cannot be read as
    // text (an error value, typically a formula's).
    using Grid = QList<QList<std::optional<QString>>>;

    enum class Problem { None, NoDetail, TooManyFields };

    static ReportTemplate scan(const Grid &grid);

    // The marker rules, applied to one cell text.
    static std::optional<FieldMarker> fieldMarker(const QString &text);
    // The 1-based list position a parameter marker asks for; nullopt when the text is not one
    // or its number does not read.
    static std::optional<int> parameterIndex(const QString &text);
    // The value a parameter marker takes from `values`, nullopt when the cell stays as it is.
    static std::optional<QString> parameterValue(const QString &text, const QStringList &values);
    static int pageBreakCount(const QString &detailCell);
    static QStringList splitParamList(const QString &text);
    // A path that begins with ".\" (or "./") is relative to the program folder.
    static QString resolvePath(const QString &path, const QString &programFolder);

    Problem problem() const { return m_problem; }
    int start() const { return m_start; }
    int end() const { return m_end; }
    int detailRows() const { return m_end - m_start + 1; }
    int pageBreakEvery() const { return m_pageBreakEvery; }
    bool readFailure() const { return m_readFailure; }
    // Field names in row-major order; a picture marker's entry ends in "{pic}".
    QStringList fields() const { return m_fields; }
    // The first field-list entry (as listed) that is not among the query's columns.
    std::optional<QString> missingField(const QStringList &queryColumns) const;

private:
    void scanCell(int row, int column, const std::optional<QString> &cell);

    Problem m_problem = Problem::None;
    int m_start = 0;
    int m_end = 0;
    int m_pageBreakEvery = 0;
    bool m_readFailure = false;
    QStringList m_fields;
};
