// Runs photo (or text) draws as fast as it can on a database file, each with a pending preset of
// its level, until it is killed. The crash test kills it at random moments and then checks that
// every stop's writes, its journal row included, are in the file completely or not at all.
// With "voids", each stop is followed by a void of one drawn winner: undone again, kept, or sent
// back to the pool, in turn.
#include "stage/DrawController.h"
#include "stage/PhotoDraw.h"
#include "stage/RevealedVoid.h"
#include "stage/SeededRandom.h"
#include "stage/TextDraw.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/PresetStore.h"
#include "store/WinnerVoids.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <unistd.h>

namespace {

// Voids the last drawn winner that was not the preset (the test checks the preset on its own):
// undone at once, kept, or back to the pool, by the stop's number.
bool voidOne(DrawStore &store, DrawController &controller, int stop)
{
    const QList<CandidateDraw::Winner> revealed = controller.revealedWinners();
    for (qsizetype i = revealed.size() - 1; i >= 0; --i) {
        const CandidateDraw::Winner &winner = revealed.at(i);
        if (winner.preset)
            continue;
        const bool toPool = stop % 3 == 2;
        if (!RevealedVoid(store)
                 .voidWinner(controller.mode(), winner, controller.awardLevel(),
                             WinnerVoids::absent, toPool)
                 .voided)
            return false;
        const PoolKind pool =
            controller.mode() == DrawMode::Text ? PoolKind::Texts : PoolKind::Photos;
        return stop % 3 != 0 || WinnerVoids(store).undoVoid(pool, winner.id).ok();
    }
    return false;
}

// Sets the stop's preset as the preset windows do: the preset and its "preset added" row in one
// transaction, so that the audit finds every injected preset in the journal.
bool presetFor(DrawStore &store, int stop, bool text, const QString &presetFolder)
{
    const QString level = QStringLiteral("stop-%1").arg(stop);
    DrawStore::Transaction transaction(store);
    JournalWinner preset{0, QString(), QString(), level, true};
    if (text) {
        preset.name = QStringLiteral("preset-%1").arg(stop);
        if (!store.presets().insertPresetText(preset.name, level).ok())
            return false;
    } else {
        preset.name = presetFolder + QStringLiteral("/preset-%1.jpg").arg(stop);
        preset.md5 = QStringLiteral("MD5-%1").arg(stop);
        QFile(preset.name).open(QIODevice::WriteOnly);
        if (!store.presets().insertPresetPhoto(preset.name, level, preset.md5).ok())
            return false;
    }
    const PoolKind pool = text ? PoolKind::Texts : PoolKind::Photos;
    return DrawJournal(store)
               .appendPoolChange(DrawJournal::presetAdded, pool, level, {preset})
               .ok() &&
           transaction.commit().ok();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 5) {
        std::fprintf(stderr,
                     "usage: crashdriver DATABASE FIRST-STOP [text | PHOTOS-PER-STOP] [voids]\n");
        return 2;
    }
    const QString databaseFile = args[1];
    const int firstStop = args[2].toInt();
    const bool text = args.size() >= 4 && args[3] == QLatin1String("text");
    const bool voids = args.size() == 5 && args[4] == QLatin1String("voids");
    const QString presetFolder = QFileInfo(databaseFile).absolutePath();

    DrawStore store;
    if (!store.open(databaseFile).ok())
        return 3;
    SeededRandom random{quint64(getpid())};
    DrawController controller(store);
    PhotoDraw draw(store, controller.model(), random);
    TextDraw textDraw(store, controller.model(), random);
    controller.setPhotoDraw(&draw);
    controller.setTextDraw(&textDraw);
    controller.setMode(text ? DrawMode::Text : DrawMode::Photo);
    controller.choices().setPerDraw(args.size() >= 4 && !text ? args[3].toInt() : 3);
    controller.setShowWinner(false);

    std::printf("ready\n");
    std::fflush(stdout);
    for (int stop = firstStop;; ++stop) {
        const QString level = QStringLiteral("stop-%1").arg(stop);
        if (!presetFor(store, stop, text, presetFolder))
            return 4;
        controller.choices().setLevelNames({level});
        controller.pressDrawButton(); // start (arms first when needed)
        controller.tick();
        if (!controller.pressDrawButton().acted) // stop: the writes
            return 5;
        if (voids && !voidOne(store, controller, stop))
            return 6;
        controller.pressDrawButton(); // clear screen
        std::printf("%d\n", stop);
        std::fflush(stdout);
    }
}
