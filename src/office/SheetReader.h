#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

class OfficeProcess;
class XlsxWorkbook;

// Reads a workbook the office can open (.xlsx, .xls, .ods: the office tells them by their
// content) as rows of the texts its cells show: an id formatted 00123 keeps its zeros, a
// formula gives its value, a date its shown form; a merged area's text stands in its first
// cell. An .xlsx is read straight from its file where that gives the same texts (in a fraction
// of the time and memory the office needs to load it); any other workbook, and an .xlsx with
// cells only the office can show, is opened in the office, hidden and read-only. The office is
// started when needed and left running. Every call that waits for the office has a time limit.
// Runs on one thread.
class SheetReader {
    Q_DECLARE_TR_FUNCTIONS(SheetReader)

public:
    enum class Failure {
        NoOffice, // not installed, or it does not start
        FileMissing,
        PasswordProtected, // no password is ever given
        Damaged,
        NotASpreadsheet, // a text file, a text document, an image...
        EmptyWorkbook,   // no sheet holds anything
        NoSuchSheet,
        EmptySheet,
        NoAnswer, // the office did not answer in time and was ended
    };

    struct Sheets {
        QStringList names; // in tab order
        int active = 0;    // the sheet the workbook opens at
    };

    // The chosen sheet's cells from A1, every row as long as the longest; trailing empty rows
    // and columns are left out.
    struct Rows {
        QList<QStringList> cells;
        std::optional<Failure> failure;
    };

    explicit SheetReader(OfficeProcess &office);
    ~SheetReader();
    SheetReader(const SheetReader &) = delete;
    SheetReader &operator=(const SheetReader &) = delete;

    // The time each call into the office may take (loading a large workbook is one call).
    void setTimeLimit(std::chrono::milliseconds limit) { m_limit = limit; }

    // Every workbook through the office, as before the .xlsx was read straight (to compare).
    void setOfficeOnly(bool officeOnly) { m_officeOnly = officeOnly; }
    // Whether the office holds the workbook opened last (false when it was read straight).
    bool readsThroughOffice() const;

    // Opens the workbook at `path` (closing any opened before).
    std::optional<Failure> open(const QString &path);
    const Sheets &sheets() const { return m_sheets; }
    Rows read(const QString &sheetName);
    // Closes the workbook; the office keeps running.
    void close();

    // The failure in the operator's words.
    static QString describe(Failure failure, const QString &path, const QString &sheetName = {});

private:
    struct Document; // the office's document, kept out of the callers' sight

    std::optional<Failure> openStraight(const QString &path);
    std::optional<Failure> openInOffice(const QString &path);
    std::optional<Failure> load(const QString &path);
    std::optional<Failure> listSheets();
    std::optional<Failure> exportSheet(int index, const QString &csvPath);
    bool officeAnswers();
    void officeGone();

    OfficeProcess &m_office;
    std::chrono::milliseconds m_limit{std::chrono::minutes(2)};
    std::unique_ptr<Document> m_document;
    std::unique_ptr<XlsxWorkbook> m_straight;
    bool m_officeOnly = false;
    QString m_path;
    Sheets m_sheets;
};
