#pragma once

#include <QCoreApplication>
#include <QString>

// The texts of the photo count tip along the bottom of the photo library.
class PhotoCountTip {
    Q_DECLARE_TR_FUNCTIONS(PhotoCountTip)

public:
    // Before anything is counted.
    static QString designed();
    // During and after an import (no blank before "photos").
    static QString afterImport(qint64 count);
    // After one entry is deleted.
    static QString afterDelete(qint64 count);
    // After the library is emptied.
    static QString afterEmpty();
    // When the photo tab is shown.
    static QString onShow(qint64 count);
};
