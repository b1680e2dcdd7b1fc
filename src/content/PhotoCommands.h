#pragma once

#include "context/CliCommand.h"

#include <QCoreApplication>

// The photo library's operations for scripts: import-photos.
class PhotoCommands {
    Q_DECLARE_TR_FUNCTIONS(PhotoCommands)

public:
    static QList<CliCommand> all();

    // import-photos FOLDER [--no-compress] [--size WxH] [--quality Q]
    static int importPhotos(const QStringList &arguments, AppContext &context, QTextStream &out,
                            QTextStream &err);
};
