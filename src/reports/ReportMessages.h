/*
 * Declares the stateless set of static functions that return the report engine's operator
 * messages, already translated. Those taking arguments insert the caller's path, folder, field
 * entry, limit or office text into the sentence. No instance is ever needed: callers use the class
 * only as a namespace for these texts.
 */
#pragma once

#include <QString>

// The report engine's texts for the operator.
class ReportMessages {
public:
    static QString noOffice();
    static QString templateMissing();
    static QString templateUnreadable(const QString &templatePath);
    static QString sheetNameMissing();
    static QString outputInUse(const QString &outputPath);
    static QString outputFolderMissing(const QString &outputPath, const QString &folder);
    static QString outputFolderReadOnly(const QString &outputPath, const QString &folder);
    static QString outputFileReadOnly(const QString &outputPath);
    static QString outputNotSaved(const QString &outputPath, const QString &officeText);
    static QString noDetailDefinition();
    static QString tooManyFields(int limit);
    static QString noDatabase();
    static QString fieldMissing(const QString &entry);
    static QString mergeRefusedFormulas();
    static QString mergeRefusedManyRows();
    static QString progressCaption();
};
