#pragma once

#include <QString>

// Program-wide facts: the title, the version text and the operator's desktop folder.
class AppInfo {
public:
    static QString applicationTitle();
    // Four numbers joined by ".", from the build's project version.
    static QString versionText();
    // Where the import and export dialogs start.
    static QString desktopFolder();
    // The maker's web site, opened from the about box.
    static QString makerWebAddress();
};
