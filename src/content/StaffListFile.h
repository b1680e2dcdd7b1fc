#pragma once

#include "base/Failure.h"
#include "content/DelimitedText.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class OfficeProcess;
class SheetReader;

// A staff list as the import reads it: a workbook (.xlsx, .xls, .ods) through the office, sheet by
// sheet, or a CSV or text file with its encoding and delimiter found or chosen. The file's bytes
// are hashed once, so the journal can name the very list a draw was made from.
class StaffListFile {
    Q_DECLARE_TR_FUNCTIONS(StaffListFile)

public:
    // The office is started only for a workbook, and kept by the caller for the next one.
    explicit StaffListFile(OfficeProcess &office);
    ~StaffListFile();
    StaffListFile(const StaffListFile &) = delete;
    StaffListFile &operator=(const StaffListFile &) = delete;

    // Whether the name says workbook; anything else is read as delimited text.
    static bool isWorkbookName(const QString &path);

    // Opens the file: hashes it, and for a workbook lists its sheets. Nothing is read yet.
    Failure open(const QString &path);
    const QString &path() const { return m_path; }
    bool isWorkbook() const { return m_workbook; }
    // The SHA-256 of the file's bytes, lowercase hex.
    const QString &sha256() const { return m_sha256; }
    // A workbook's sheets in tab order and the one it opens at; none for a text file.
    const QStringList &sheets() const { return m_sheets; }
    int activeSheet() const { return m_activeSheet; }

    // Reads one sheet (empty: the one the workbook opens at) into rows().
    Failure readSheet(const QString &sheet = {});
    // Reads a text file into rows() with the operator's encoding and delimiter, or detected.
    Failure readText(const DelimitedText::Choice &choice = {});
    const QList<QStringList> &rows() const { return m_rows; }
    // How the text file was read: its encoding and delimiter, and whether they were detected.
    const DelimitedText::Table &textTable() const { return m_table; }

private:
    OfficeProcess &m_office;
    std::unique_ptr<SheetReader> m_reader;
    QString m_path;
    bool m_workbook = false;
    QString m_sha256;
    QByteArray m_bytes; // a text file's bytes, read again with another choice
    QStringList m_sheets;
    int m_activeSheet = 0;
    QList<QStringList> m_rows;
    DelimitedText::Table m_table;
};
