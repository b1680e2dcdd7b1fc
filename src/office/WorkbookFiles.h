#pragma once

#include "office/Workbook.h"

#include <optional>

class OfficeProcess;

// Writes and reads whole workbooks through the office (templates for tests and tools; reading
// back what a report run wrote). Runs on the office's thread.
class WorkbookFiles {
public:
    explicit WorkbookFiles(OfficeProcess &office);

    // The format follows the file's extension (.xls, .xlsx, .ods).
    WorkbookWrite write(const QString &path, const Workbook &workbook);
    std::optional<Workbook> read(const QString &path);

private:
    OfficeProcess &m_office;
};
