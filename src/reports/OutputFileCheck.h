#pragma once

#include "base/Failure.h"

#include <QString>

// Why a report cannot be saved where the operator asked, in words: checked before the office
// starts, and again after the office failed to save, when its own error text says little.
class OutputFileCheck {
public:
    // A message when `outputPath` cannot be written (missing or read-only folder, read-only
    // file); `shownPath` is the name as the operator gave it.
    static Failure beforeRun(const QString &outputPath, const QString &shownPath);
    // The message for an office error raised while saving to `outputPath`.
    static QString afterSaveFailure(const QString &outputPath, const QString &shownPath,
                                    const QString &officeText);
};
