#include "content/PhotoImportRun.h"
#include "content/TextEntries.h"
#include "stage/DrawController.h"
#include "stage/PhotoDraw.h"
#include "stage/SeededRandom.h"
#include "stage/StageModel.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/PresetStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "support/FaultyDisk.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using Failure = FaultyDisk::Failure;

// Steps that are one unit of work (a text import, a batch of photos, a stop with a preset) meet
// a failing disk at every point in turn: each either happens whole or leaves the database as
// it was, and a failed one says so.
class TestDiskFaults : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<DrawStore> m_store;

    // A change by another connection: the store then reads its pages from disk again, so that
    // the step under test meets the disk throughout rather than only at its commit.
    void changeFromElsewhere()
    {
        DrawStore other;
        STORE_OK(other.open(m_folder->folder().databaseFile()));
        STORE_OK(
            other.presets().insertPresetText(QStringLiteral("elsewhere"), QStringLiteral("none")));
    }

    // Runs `step` with the first, second, third … read or write of this thread failing, one
    // run each, until a run meets no failure; `check` judges every run by its result.
    void everyFailurePoint(Failure failure, const std::function<bool()> &step,
                           const std::function<void(bool succeeded)> &check,
                           const std::function<void()> &prepare = {})
    {
        int failedRuns = 0;
        for (int nth = 1; nth <= 400; ++nth) {
            if (prepare)
                prepare();
            changeFromElsewhere();
            FaultyDisk::arm(failure, nth);
            const bool succeeded = step();
            const bool fired = FaultyDisk::fired();
            FaultyDisk::disarm();
            check(succeeded);
            if (QTest::currentTestFailed()) {
                qWarning("with operation %d failing", nth);
                return;
            }
            if (!fired) {
                QVERIFY2(failedRuns > 0, "the failure never met the step");
                QVERIFY(succeeded);
                return;
            }
            failedRuns += succeeded ? 0 : 1;
        }
        QFAIL("the step met a failure at every one of 400 points");
    }

    static void addFailures_data()
    {
        QTest::addColumn<int>("failure");
        QTest::newRow("read error") << int(Failure::Read);
        QTest::newRow("disk full") << int(Failure::Write);
    }

    qint64 textCount() { return m_store->texts().textPoolIds().value().size(); }

private Q_SLOTS:
    void initTestCase() { FaultyDisk::install(); }
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_store = std::make_unique<DrawStore>();
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
    }
    void cleanup()
    {
        FaultyDisk::disarm();
        m_store.reset();
        m_folder.reset();
    }

    void textImportIsAllOrNothing_data() { addFailures_data(); }
    void textImportIsAllOrNothing()
    {
        QFETCH(int, failure);
        // Entries already there spread over many pages; the file mixes them with new ones.
        QVERIFY(TextEntries(*m_store).generateTexts(QStringLiteral("Guest "), 0, 3999).ok);
        QByteArray lines;
        for (int i = 0; i < 400; ++i)
            lines += (i % 2 == 0 ? QByteArray("Guest ") + QByteArray::number(i * 10)
                                 : QByteArray("New ") + QByteArray::number(i)) +
                     "\r\n";
        m_folder->writeFile(QStringLiteral("names.txt"), lines);
        const qint64 before = textCount();

        TextEntries::Outcome outcome;
        everyFailurePoint(
            Failure(failure),
            [&] {
                outcome = TextEntries(*m_store).importTextFile(
                    m_folder->filePath(QStringLiteral("names.txt")));
                return outcome.ok;
            },
            [&](bool succeeded) {
                if (succeeded) {
                    QCOMPARE(outcome.added, 200);
                    QCOMPARE(textCount(), before + 200);
                } else {
                    QCOMPARE(textCount(), before);
                    QCOMPARE(outcome.added, 0);
                    QVERIFY(!outcome.problems.isEmpty());
                    QVERIFY(outcome.message != QStringLiteral("Import completed!"));
                }
            });
    }

    void photoBatchIsAllOrNothing_data() { addFailures_data(); }
    void photoBatchIsAllOrNothing()
    {
        QFETCH(int, failure);
        // A library of many entries, and a folder of new pictures (one batch).
        {
            DrawStore::Transaction transaction(*m_store);
            for (int i = 0; i < 3000; ++i) {
                const QString md5 = QString::number(qHash(i), 16).toUpper().rightJustified(32, '0');
                STORE_OK(m_store->photos().insertPhoto(
                    QStringLiteral("p%1").arg(i), QStringLiteral("/photos/p%1.jpg").arg(i), md5));
            }
            STORE_OK(transaction.commit());
        }
        QTemporaryDir sources;
        for (int i = 0; i < 30; ++i) {
            // Wider than the copies' box: each gets a compressed copy in TempPhoto.
            QImage picture(1100, 20, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 11, 200, 200));
            QVERIFY(picture.save(QDir(sources.path()).filePath(QStringLiteral("n%1.jpg").arg(i))));
        }
        const qint64 before = m_store->photos().countPhotos().value();

        // Pictures arrive in batches as the workers finish them; a batch that meets the failure
        // is reported photo by photo and leaves neither an entry nor a copy.
        PhotoImportOutcome outcome;
        everyFailurePoint(
            Failure(failure),
            [&] {
                PhotoImportRun run(*m_store, m_folder->folder(), sources.path(), {});
                outcome = run.runToEnd();
                return outcome.imported == 30;
            },
            [&](bool) {
                QCOMPARE(m_store->photos().countPhotos().value(), before + outcome.imported);
                QCOMPARE(outcome.errors.size(), 30 - outcome.imported);
                const QDir copies(m_folder->filePath(QStringLiteral("TempPhoto")));
                QCOMPARE(copies.entryList(QDir::Files).size(), outcome.imported);
                STORE_VALUE(entries, m_store->photos().photoEntries());
                QStringList imported;
                for (const PhotoStore::PhotoEntry &entry : entries) {
                    if (entry.name.startsWith(u'n'))
                        imported.append(entry.name);
                }
                for (int i = 0; i < 30; ++i) {
                    const QString name = QStringLiteral("n%1").arg(i);
                    const bool reported = outcome.errors.join(u'\n').contains(u'/' + name + u'.');
                    QVERIFY2(imported.contains(name) != reported, qPrintable(name));
                }
                // Put the library back for the next run.
                for (const PhotoStore::PhotoEntry &entry : entries) {
                    if (entry.name.startsWith(u'n'))
                        STORE_OK(m_store->photos().deletePhotoById(entry.id));
                }
                QDir(copies).removeRecursively();
            });
    }

    void stopWithPresetIsAllOrNothing_data() { addFailures_data(); }
    void stopWithPresetIsAllOrNothing()
    {
        QFETCH(int, failure);
        const QString level = QStringLiteral("First Prize");
        {
            DrawStore::Transaction transaction(*m_store);
            for (int i = 0; i < 3000; ++i) {
                STORE_OK(m_store->photos().insertPhoto(QStringLiteral("p%1").arg(i),
                                                       QStringLiteral("/photos/p%1.jpg").arg(i),
                                                       QStringLiteral("M%1").arg(i)));
            }
            STORE_OK(transaction.commit());
        }
        // The preset picture has no entry: the stop adds it as a winner.
        const QString preset = m_folder->filePath(QStringLiteral("Lucky.jpg"));
        QImage picture(16, 12, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(preset));
        STORE_OK(m_store->presets().insertPresetPhoto(preset, level, QStringLiteral("MLUCKY")));
        const qint64 before = m_store->photos().countPhotos().value();

        StageModel model;
        model.setSlotBox(QSize(16, 12));
        SeededRandom random(20261213);
        PhotoDraw draw(*m_store, model, random);
        DrawController controller(*m_store);
        controller.setPhotoDraw(&draw);
        controller.setMode(DrawMode::Photo);
        controller.choices().setPerDraw(3);
        controller.setShowWinner(false);
        controller.choices().setLevelNames({level});

        everyFailurePoint(
            Failure(failure),
            [&] {
                return controller.pressDrawButton().acted &&
                       controller.state() == DrawController::State::Revealed;
            },
            [&](bool succeeded) {
                if (succeeded) {
                    QCOMPARE(m_store->winners().countPhotoWinners(level).value(), 3);
                    QVERIFY(m_store->presets().pendingPresetPhotos(level).value().isEmpty());
                    QCOMPARE(m_store->photos().countPhotos().value(), before + 1);
                } else {
                    QCOMPARE(controller.state(), DrawController::State::Armed);
                    QCOMPARE(m_store->winners().countPhotoWinners(level).value(), 0);
                    QCOMPARE(m_store->presets().pendingPresetPhotos(level).value().size(), 1);
                    QCOMPARE(m_store->photos().countPhotos().value(), before);
                }
            },
            [&] {
                // Scrolling with three photos on screen, before the disk fails.
                if (controller.state() != DrawController::State::Scrolling)
                    controller.pressDrawButton();
                QCOMPARE(controller.state(), DrawController::State::Scrolling);
                QTRY_COMPARE_WITH_TIMEOUT(draw.shownCount(), 3, 5000);
            });
    }
};

QTEST_MAIN(TestDiskFaults)
#include "tst_diskfaults.moc"
