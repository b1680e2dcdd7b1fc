// Imports a photo folder into a program folder's database with compression on, like the photo
// tab does, until it is done or killed. The import test kills it half-way to see what a killed
// run leaves in the copies folder.
#include "base/ProgramFolder.h"
#include "content/PhotoImportRun.h"
#include "store/DrawStore.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: importdriver PROGRAM-FOLDER PHOTO-FOLDER\n");
        return 2;
    }
    const ProgramFolder folder(args[1]);
    DrawStore store;
    if (!store.open(folder.databaseFile()).ok())
        return 3;
    PhotoImportRun run(store, folder, args[2], PhotoImportOptions());
    const PhotoImportOutcome outcome = run.runToEnd();
    return outcome.status == PhotoImportOutcome::Status::Finished ? 0 : 4;
}
