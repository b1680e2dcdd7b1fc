#pragma once

#include "office/OfficeSheet.h"

#include <QList>
#include <QString>
#include <com/sun/star/lang/XComponent.hpp>
#include <optional>

class OfficeProcess;

// Another run took the output file between the check at the start and the save.
struct OutputTaken {};

// The spreadsheet application as a program that fills a sheet from a template sees it: the
// office process, the output workbook and its scratch sheet. Office errors are raised as the
// office's exceptions.
class SpreadsheetApp {
public:
    static constexpr const char *scratchSheetName = "NewSheetPelmorax";

    // Why the output workbook could not be opened; the caller says it in its own words.
    enum class OpenFailure { NoOffice, TemplateMissing, TemplateUnreadable };

    // With `keepOfficeRunning` the office outlives the run (for many runs in a row); otherwise
    // closing the application ends it.
    SpreadsheetApp(OfficeProcess &office, bool keepOfficeRunning);
    ~SpreadsheetApp();

    // Opens the output workbook with a copy of the template sheet as the active scratch sheet.
    // What failed when the office, the template or its file is not available (the application
    // is then closed).
    std::optional<OpenFailure> openFromTemplate(const QString &templatePath,
                                                const QString &templateSheet,
                                                const QString &outputPath, bool replaceFile);
    // Turns the scratch sheet into the output sheet (or adds it below an existing one) and
    // saves; close() ends the rest.
    void finishOutput(const QString &outputSheet);
    // Closes every workbook without saving and ends the application.
    void close();
    // A failed run: nothing more is saved; the application ends.
    void abandon() { close(); }

    OfficeSheet &activeSheet() { return *m_active; }
    // Spares the office its work per edit (views, undo, recalculation) while the report is
    // filled; resumeUpdates() turns it back on and recalculates.
    void holdUpdates();
    void resumeUpdates();
    void save();
    void print();
    com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> context() const;

private:
    using Document = com::sun::star::uno::Reference<com::sun::star::lang::XComponent>;

    Document open(const QString &path, bool readOnly);
    // The output opened for filling; OutputTaken when another run is saving it this moment.
    Document openOutput(const QString &outputPath);
    void prepareNewOutput(const Document &templateDocument, const QString &templateSheet,
                          const QString &outputPath);
    void prepareAppend(const Document &templateDocument, const QString &templateSheet,
                       const QString &outputPath);
    void copyPageStyle(const Document &templateDocument, const QString &templateSheet);
    std::optional<OfficeSheet> sheetNamed(const QString &name) const;
    QList<OfficeSheet> sheets() const;
    void removeSheet(const QString &name);
    void appendBelow(OfficeSheet &target);

    OfficeProcess &m_office;
    bool m_keepOfficeRunning = false;
    bool m_started = false;
    QList<Document> m_documents;
    Document m_output;
    std::optional<OfficeSheet> m_active;
};
