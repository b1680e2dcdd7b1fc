/*
 * Opens the Chinese manual only for a Chinese locale whose file exists; otherwise the English one.
 */
#include "base/Manual.h"

#include "base/Language.h"
#include "base/ProgramFolder.h"

#include <QFileInfo>

QString Manual::path(const ProgramFolder &folder, const QLocale &language)
{
    if (Language::speaksChinese(language) && QFileInfo::exists(folder.chineseHelpFile()))
        return folder.chineseHelpFile();
    return folder.helpFile();
}
