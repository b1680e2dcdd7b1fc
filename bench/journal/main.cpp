// What the draw journal adds to a text stop at 1 000 000 entries: the same stop (ten lines)
// written with and without its journal row, alternately, in one run. The pool digest is
// computed on a worker thread while the "scroll" runs, as the stage does; its own time is shown
// too, as is the digest read inside the stop that the stop falls back to when the pool changed.
#include "stage/StageModel.h"
#include "stage/StopJournal.h"
#include "stage/SystemRandom.h"
#include "stage/TextDraw.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/TextStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const qint64 entries = argc > 1 ? QString::fromLatin1(argv[1]).toLongLong() : 1000000;
    const int stops = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 30;

    QTemporaryDir dir;
    DrawStore store;
    if (!store.open(dir.filePath(QStringLiteral("bench.sqlite"))).ok())
        return 1;
    {
        QSqlQuery fill(store.database());
        fill.exec(QStringLiteral("BEGIN"));
        fill.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n "
                                 "where i < %1) insert into wz(wz) select 'Entry ' || i from n")
                      .arg(entries));
        fill.exec(QStringLiteral("COMMIT"));
    }
    out << "text entries: " << store.texts().countTextPool().value() << "\n";

    StageModel model;
    SystemRandom random;
    TextDraw draw(store, model, random);
    StopJournal journal(store);
    journal.setRandomSourceName(random.name());

    std::vector<double> plain, journaled, ahead, ownWork;
    int aheadUsed = 0;
    for (int i = 0; i < 2 * stops; ++i) {
        const bool withJournal = i % 2 == 1;
        QElapsedTimer scroll;
        scroll.start();
        if (withJournal)
            journal.scrollStarted(PoolKind::Texts);
        draw.showNewPick(10);
        if (withJournal) {
            // The scroll lasts seconds; the digest is ready long before the stop.
            while (!journal.digestAheadReady())
                QThread::msleep(1);
            ahead.push_back(double(scroll.nsecsElapsed()) / 1e6);
        }
        const QString level = QStringLiteral("Level %1").arg(i);
        QElapsedTimer timer;
        timer.start();
        DrawStore::Transaction transaction(store);
        StoreResult<PoolDigest> pool = PoolDigest();
        QElapsedTimer own;
        qint64 ownNs = 0;
        if (withJournal) {
            own.start();
            pool = journal.poolBeforeStop(PoolKind::Texts);
            ownNs += own.nsecsElapsed();
        }
        CandidateDraw::StopRecord record = draw.writeStop(level);
        if (withJournal && record.written) {
            own.start();
            record.written = journal.write(PoolKind::Texts, level, record, pool.value()).ok();
            ownNs += own.nsecsElapsed();
            ownWork.push_back(double(ownNs) / 1e6);
        }
        if (!record.written || !transaction.commit().ok()) {
            out << "stop failed\n";
            return 1;
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        (withJournal ? journaled : plain).push_back(ms);
        aheadUsed += withJournal && journal.usedDigestAhead() ? 1 : 0;
        draw.reveal(record);
    }

    QElapsedTimer inside;
    inside.start();
    const StoreResult<PoolDigest> digest =
        DrawJournal::poolDigest(store.database(), PoolKind::Texts);
    const double insideMs = double(inside.nsecsElapsed()) / 1e6;

    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(3);
    out << "stops: " << stops << " with the journal, " << stops << " without, alternately\n";
    out << "stop without journal  median " << median(plain) << " ms, p90 " << percentile(plain, 0.9)
        << " ms\n";
    out << "stop with journal     median " << median(journaled) << " ms, p90 "
        << percentile(journaled, 0.9) << " ms (digest from the scroll used " << aheadUsed << "/"
        << stops << ")\n";
    out << "journal adds          median " << median(journaled) - median(plain)
        << " ms (goal <= 1 ms; the commit's fsync dominates both and varies)\n";
    out << "the journal's own statements in the stop: median " << median(ownWork) << " ms, p90 "
        << percentile(ownWork, 0.9) << " ms, max "
        << *std::max_element(ownWork.begin(), ownWork.end()) << " ms\n";
    out << "pool digest on the worker during the scroll: median " << median(ahead)
        << " ms (off the window thread)\n";
    out << "pool digest inside a stop, when the pool changed during the scroll: " << insideMs
        << " ms over " << digest.value().size << " entries\n";
    return 0;
}
