#pragma once

#include "office/XlsxNumberFormat.h"
#include "office/ZipPackage.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Reads an .xlsx workbook straight from its package, without the office: its sheets in tab
// order and each sheet's cells from A1 as they show. It answers only where it knows the shown
// text for certain (see XlsxNumberFormat); for anything else (a format it does not know, a
// formula saved without its value, an error or a yes/no cell, a 1904 date system) it gives no
// answer and the office reads the workbook. Runs on one thread.
class XlsxWorkbook {
public:
    // Opens the package and reads its workbook part, styles and shared texts. False when the
    // file is not an .xlsx package this reader understands: the office decides what it is.
    bool open(const QString &path);
    const QStringList &sheets() const { return m_sheets; }
    int activeSheet() const { return m_active; }

    // The sheet's rows, every one as long as the longest, with trailing empty rows and columns
    // left out (empty for an empty sheet); none when the office must read it.
    std::optional<QList<QStringList>> read(const QString &sheet);

private:
    bool readRelations(const QString &part, QHash<QString, QString> &targets,
                       QHash<QString, QString> *byType = nullptr) const;
    bool readWorkbookPart(const QString &part);
    bool readStyles(const QString &part);
    bool readSharedTexts(const QString &part);
    std::optional<QList<QStringList>> readSheet(const QString &part) const;

    ZipPackage m_package;
    QStringList m_sheets;
    QStringList m_sheetParts;
    int m_active = 0;
    bool m_dates1904 = false;
    QList<XlsxNumberFormat> m_styleFormats; // each cell style's
    QStringList m_sharedTexts;
    QHash<QString, QList<QStringList>> m_read;
};
