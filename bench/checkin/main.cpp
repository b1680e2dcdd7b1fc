// The check-in window over 5,000 candidates (offscreen): how long it takes to open, to show one
// guest's arrival from a page, to read the whole roster again (what an arrival would cost if the
// window rebuilt its table each time) and to filter on one keystroke, against the store's own
// read of the roster in the same run.
#include "context/AppContext.h"
#include "remote/CheckinDesk.h"
#include "remote/WebRemoteServer.h"
#include "remote/widgets/CheckinWindow.h"
#include "store/CandidateWriter.h"
#include "store/CheckinStore.h"
#include "store/PairingKeyStore.h"
#include "support/ScriptedPrompter.h"
#include "support/StageFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int candidates = 5000;
constexpr int runs = 20;

// The median of `runs` timings of `step`, in milliseconds.
double medianMs(const std::function<void(int)> &step)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        step(run);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StageFixture fixture;
    fixture.setUp("[prize]\n");
    AppContext &context = fixture.context();
    if (!context.openDatabase().ok())
        return 1;
    DrawStore &store = context.store();
    {
        DrawStore::Transaction transaction(store);
        CandidateWriter writer(store);
        for (int i = 0; i < candidates; ++i) {
            const QString id = QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0'));
            const QString name = QStringLiteral("Person %1").arg(i);
            if (!writer.addText(name, {id, name, {}, {}}, {}, {}).ok())
                return 1;
        }
        if (!transaction.commit().ok())
            return 1;
    }
    WebRemoteServer server(QByteArray{});
    CheckinDesk desk(server, store.databaseFile(),
                     {[] { return PoolKind::Texts; }, [] { return false; }});
    desk.setKey(store.pairing().checkinKey().value());

    const double roster = medianMs([&](int) { (void)CheckinStore(store).roster(PoolKind::Texts); });
    const double open = medianMs([&](int) {
        CheckinWindow window(context, fixture.prompter(), PoolKind::Texts, &desk, 40123,
                             [] { return QStringList{QStringLiteral("192.0.2.7")}; });
        window.show();
        QApplication::processEvents();
    });
    CheckinWindow window(context, fixture.prompter(), PoolKind::Texts, &desk, 40123,
                         [] { return QStringList{QStringLiteral("192.0.2.7")}; });
    window.show();
    QApplication::processEvents();
    // An arrival as the desk reports it once recorded: the window's part of it.
    CheckinStore checkins(store);
    const double arrival = medianMs([&](int run) {
        const CheckinStore::Found found =
            checkins
                .find(PoolKind::Texts,
                      QStringLiteral("E%1").arg(100 + run * 37, 5, 10, QLatin1Char('0')))
                .value();
        (void)checkins.checkIn(PoolKind::Texts, found.person.entryId, CheckinStore::byPage);
        Q_EMIT desk.checkedIn(found.person);
        QApplication::processEvents();
    });
    const double reload = medianMs([&](int) {
        window.reload();
        QApplication::processEvents();
    });
    const double keystroke = medianMs([&](int run) {
        window.searchField()->setText(run % 2 ? QStringLiteral("E0123") : QString());
        QApplication::processEvents();
    });
    std::printf("check-in window, %d candidates, median of %d runs (ms)\n", candidates, runs);
    std::printf("  store's roster read (baseline) %8.2f\n", roster);
    std::printf("  window opened and shown        %8.2f\n", open);
    std::printf("  one arrival from a page        %8.2f\n", arrival);
    std::printf("  whole roster read again        %8.2f\n", reload);
    std::printf("  one search keystroke           %8.2f\n", keystroke);
    return 0;
}
