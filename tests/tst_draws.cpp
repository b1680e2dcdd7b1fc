/*
 * Drives PhotoDraw and TextDraw against a real DrawStore in a temporary program folder, using real
 * picture files and a fixed-seed SeededRandom. They cover picks shown on the StageModel, stops
 * that record winners, presets, masking and bidi-safe names, the congratulation, quotas and
 * DrawReset. The helper stop() does what the draw cycle does: writeStop inside a transaction, then
 * reveal only after the commit succeeds. Each test gets a fresh folder and store from init, and
 * cleanup releases the store before the folder.
 */
#include "base/Settings.h"
#include "base/ShownText.h"
#include "base/VisibleText.h"
#include "stage/AwardLevels.h"
#include "stage/Congratulation.h"
#include "stage/DrawController.h"
#include "stage/DrawReset.h"
#include "stage/PhotoDraw.h"
#include "stage/SeededRandom.h"
#include "stage/SoundPlayer.h"
#include "stage/StageModel.h"
#include "stage/TextDraw.h"
#include "store/CandidateStore.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/PresetStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

namespace {
// A player whose stopped state the test sets.
class FakePlayer : public SoundPlayer {
public:
    // Starting a sound marks the player as playing; the test ends the sound by setting stopped.
    SoundError play(const QString &, bool) override
    {
        stopped = false;
        return {};
    }
    void stop() override { stopped = true; }
    bool isStopped() const override { return stopped; }
    bool isPlaying() const override { return !stopped; }
    bool stopped = false;
};

const QString cr = QStringLiteral("\r");
} // namespace

// The photo and text draws, the congratulation, quotas and the reset, on a real database and
// real picture files.
class TestDraws : public QObject {
    Q_OBJECT

private:
    // A fresh folder per test, holding the database and picture files.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<DrawStore> m_store;
    std::unique_ptr<SeededRandom> m_random;

    // Saves a plain 64×48 picture of one colour and returns its path. The result of save is not
    // checked.
    QString writePicture(const QString &name, const QColor &color)
    {
        const QString path = m_folder->filePath(name);
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(color);
        image.save(path);
        return path;
    }
    // Adds a photo entry named name at name.jpg. With withFile false, only the path is stored and
    // no file is written. The MD5 field is derived from the name, so each entry gets its own.
    QString addPhoto(const QString &name, bool withFile = true)
    {
        const QString path = withFile ? writePicture(name + QStringLiteral(".jpg"), Qt::red)
                                      : m_folder->filePath(name + QStringLiteral(".jpg"));
        [&] {
            STORE_OK(m_store->photos().insertPhoto(name, path, QStringLiteral("MD5") + name));
        }();
        return path;
    }
    void addTexts(const QStringList &texts)
    {
        for (const QString &text : texts)
            STORE_OK(m_store->texts().insertText(text));
    }
    qint64 photoWinners(const QString &level)
    {
        return m_store->winners().countPhotoWinners(level).value();
    }
    // A stop as the cycle makes it: written in one transaction, revealed after the commit.
    CandidateDraw::StopRecord stop(CandidateDraw &draw, const QString &level)
    {
        DrawStore::Transaction transaction(*m_store);
        CandidateDraw::StopRecord record = draw.writeStop(level);
        // A failed commit clears written, so callers see the stop as not made and nothing is
        // revealed.
        if (record.written && transaction.commit().ok())
            draw.reveal(record);
        else
            record.written = false;
        return record;
    }
    static QStringList names(const QList<CandidateDraw::Winner> &winners)
    {
        QStringList list;
        for (const CandidateDraw::Winner &winner : winners)
            list << winner.name;
        return list;
    }
    qint64 textWinners(const QString &level)
    {
        return m_store->winners().countTextWinners(level).value();
    }

    // The names the store holds as winners of the mode.
    QStringList recordedWinners(bool photos)
    {
        QStringList recorded;
        if (photos) {
            // Photo winners are matched by name, text winners by their text.
            for (const PhotoWinner &winner : VALUE(m_store->winners().photoWinners()))
                recorded.append(winner.name);
        } else {
            for (const TextWinner &winner : VALUE(m_store->winners().textWinners()))
                recorded.append(winner.text);
        }
        return recorded;
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_store = std::make_unique<DrawStore>();
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        // The fixed seed makes every pick repeat from run to run.
        m_random = std::make_unique<SeededRandom>(20261213);
    }
    void cleanup()
    {
        // The store goes first, so the database is closed before the folder that holds its file.
        m_store.reset();
        m_folder.reset();
    }

    void textPickShowsUpToNLines_data()
    {
        QTest::addColumn<int>("pool");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("shown");
        QTest::newRow("N=1") << 20 << 1 << 1;
        QTest::newRow("N=10") << 20 << 10 << 10;
        // The expected rows show 0 meaning 10, a request over 100 capped at 100, and a pool
        // smaller than N limiting the lines shown.
        QTest::newRow("N=0 means 10") << 20 << 0 << 10;
        QTest::newRow("N=100") << 120 << 100 << 100;
        QTest::newRow("N=101 means 100") << 120 << 101 << 100;
        QTest::newRow("small pool") << 3 << 9 << 3;
    }
    void textPickShowsUpToNLines()
    {
        QFETCH(int, pool);
        QFETCH(int, n);
        QFETCH(int, shown);
        QStringList texts;
        for (int i = 0; i < pool; ++i)
            texts << QStringLiteral("T%1").arg(i);
        addTexts(texts);
        StageModel model;
        QSignalSpy finished(&model, &StageModel::pickFinished);
        TextDraw draw(*m_store, model, *m_random);
        draw.setFont(QStringLiteral("Arial"), 48, Qt::blue);
        QVERIFY(draw.showNewPick(n).isEmpty());
        const QStringList lines = model.stageLines();
        QCOMPARE(lines.size(), shown);
        // The lines must be distinct: no entry is shown twice in one pick.
        QCOMPARE(QSet<QString>(lines.begin(), lines.end()).size(), shown);
        QCOMPARE(draw.shownCount(), shown);
        // One pick emits pickFinished exactly once.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(model.stageFontSize(), 48);
        QCOMPARE(model.stageColor(), QColor(Qt::blue));
    }

    void textStopRecordsExactlyTheEntriesShown()
    {
        const QString quoted = QStringLiteral("O'Brien 张三");
        // Two entries share a text, and one text is empty. The apostrophes in the name and the
        // level check that quoting reaches the store intact.
        addTexts({quoted, QStringLiteral("Twin"), QStringLiteral("Twin"), QString()});
        StageModel model;
        TextDraw draw(*m_store, model, *m_random);
        const QString level = QStringLiteral("It's 一等奖");
        draw.showNewPick(4);
        const QList<TextRow> shown = draw.shown();
        QCOMPARE(shown.size(), 4);
        const CandidateDraw::StopRecord record = stop(draw, level);
        QVERIFY(record.written);
        QVERIFY(record.messages.isEmpty());
        QCOMPARE(textWinners(level), 4);
        // All four shown entries have left the pool.
        QCOMPARE(m_store->texts().countTextPool().value(), 0);
        QStringList texts;
        for (const TextRow &row : shown)
            texts << row.text;
        QCOMPARE(names(record.winners), texts);
        QCOMPARE(model.stageLines(), texts);

        // One of two entries with the same text: only the one on screen wins.
        QVERIFY(DrawReset(*m_store).initDraw(DrawMode::Text).isEmpty());
        draw.clearShown();
        m_store->texts().deleteAllTexts();
        // Of two identical texts, only the shown one wins, so one stays in the pool.
        addTexts({QStringLiteral("Twin"), QStringLiteral("Twin")});
        draw.showNewPick(1);
        QVERIFY(stop(draw, level).written);
        QCOMPARE(textWinners(level), 1);
        QCOMPARE(m_store->texts().countTextPool().value(), 1);
    }

    void textStopFailsWholeWhenAnEntryLeftThePool()
    {
        addTexts({QStringLiteral("Ann"), QStringLiteral("Bob")});
        StageModel model;
        TextDraw draw(*m_store, model, *m_random);
        draw.showNewPick(2);
        // Another program deletes one of the lines on screen during the scroll.
        DrawStore other;
        STORE_OK(other.open(m_folder->folder().databaseFile()));
        // The second connection deletes by text. The stop must then write nothing, not even the
        // line that is still there.
        STORE_OK(other.texts().deleteTexts(draw.shown().first().text));
        const CandidateDraw::StopRecord record = stop(draw, QStringLiteral("Gold"));
        QVERIFY(!record.written);
        QCOMPARE(textWinners(QStringLiteral("Gold")), 0);
    }

    void textPresetReplacesTheFirstLineOncePerDraw()
    {
        addTexts({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Kept")});
        const QString level = QStringLiteral("First Prize");
        // Lucky has no entry in the pool; Kept does. Each preset serves one stop in turn.
        STORE_OK(m_store->presets().insertPresetText(QStringLiteral("Lucky"), level));
        STORE_OK(m_store->presets().insertPresetText(QStringLiteral("Kept"), level));
        StageModel model;
        TextDraw draw(*m_store, model, *m_random);

        draw.showNewPick(2);
        const QString second = draw.shown().at(1).text;
        CandidateDraw::StopRecord record = stop(draw, level);
        QVERIFY(record.written);
        QCOMPARE(model.stageLines(), (QStringList{QStringLiteral("Lucky"), second}));
        QVERIFY(record.winners.first().preset);
        QCOMPARE(m_store->texts().countTexts(QStringLiteral("Lucky")).value(), 1);
        QCOMPARE(textWinners(level), 2);
        // Three entries; the second shown wins and the first shown stays, because Lucky replaced
        // it. That leaves 3 − 1 = 2.
        QCOMPARE(m_store->texts().countTextPool().value(),
                 2); // the first line's entry stays in the pool

        // The second preset still has its own row: updated in place, not added again.
        draw.clearShown();
        draw.showNewPick(1);
        record = stop(draw, level);
        QCOMPARE(model.stageLines(), QStringList{QStringLiteral("Kept")});
        QCOMPARE(m_store->texts().countTexts(QStringLiteral("Kept")).value(), 1);
        QCOMPARE(textWinners(level), 3);

        // No preset left: the line on screen wins.
        draw.clearShown();
        draw.showNewPick(1);
        record = stop(draw, level);
        QVERIFY(!record.winners.first().preset);
        QCOMPARE(textWinners(level), 4);
    }

    void photoPickFillsOnlyWhatThePoolHas()
    {
        addPhoto(QStringLiteral("Ann"));
        addPhoto(QStringLiteral("Bob"));
        StageModel model;
        model.setSlotBox(QSize(32, 24));
        QSignalSpy slotChanges(&model, &StageModel::slotChanged);
        QSignalSpy cleared(&model, &StageModel::slotCleared);
        PhotoDraw draw(*m_store, model, *m_random);
        // Six are asked from a pool of two: only two slots fill, each picture is scaled to the
        // 32×24 box, and slot 2 stays empty.
        QVERIFY(draw.showNewPick(6).isEmpty());
        QCOMPARE(draw.pickedCount(), 2);
        QCOMPARE(slotChanges.count(), 2);
        QCOMPARE(slotChanges.first().at(1).value<QImage>().size(), QSize(32, 24));
        const QSet<QString> shown{model.slotName(0), model.slotName(1)};
        QCOMPARE(shown, (QSet<QString>{QStringLiteral("Ann"), QStringLiteral("Bob")}));
        QVERIFY(!model.slotShown(2));
        // Both shown photos win, emptying the pool.
        QVERIFY(stop(draw, QStringLiteral("Second Prize")).written);
        QCOMPARE(photoWinners(QStringLiteral("Second Prize")), 2);
        QCOMPARE(m_store->photos().countPhotoPool().value(), 0);
    }

    // Picks are decoded ticks ahead; none of them may show a photo that has left the pool or a
    // picture sized for the frame before.
    void photoPicksMadeAheadFollowThePoolAndTheFrame()
    {
        for (const QString &name : {QStringLiteral("Ann"), QStringLiteral("Bob"),
                                    QStringLiteral("Cy"), QStringLiteral("Dee")})
            addPhoto(name);
        StageModel model;
        model.setSlotBox(QSize(32, 24));
        QSignalSpy slotChanges(&model, &StageModel::slotChanged);
        PhotoDraw draw(*m_store, model, *m_random);
        QVERIFY(draw.showNewPick(1).isEmpty());

        // Another program removes all but Dee while picks are on their way.
        DrawStore other;
        STORE_OK(other.open(m_folder->folder().databaseFile()));
        for (const QString &name :
             {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")})
            STORE_OK(other.photos().deletePhotosByFilename(m_folder->filePath(name + ".jpg")));
        // Each tick after the deletions must pick only the one photo still in the pool.
        for (int tick = 0; tick < 4; ++tick) {
            QVERIFY(draw.showNewPick(1).isEmpty());
            QCOMPARE(model.slotName(0), QStringLiteral("Dee"));
        }

        // After the box shrinks and fill is turned on, each tick must emit one slot change sized
        // for the new box.
        model.setSlotBox(QSize(16, 12));
        model.setPhotoFill(true);
        for (int tick = 0; tick < 3; ++tick) {
            slotChanges.clear();
            QVERIFY(draw.showNewPick(1).isEmpty());
            QCOMPARE(slotChanges.count(), 1);
            QCOMPARE(slotChanges.first().at(1).value<QImage>().size(), QSize(16, 12));
        }
    }

    void unreadablePicturesShowTheirNames_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("missing file") << false;
        QTest::newRow("not a picture") << true;
    }
    void unreadablePicturesShowTheirNames()
    {
        QFETCH(bool, fileExists);
        const QString path = m_folder->filePath(QStringLiteral("broken.jpg"));
        if (fileExists)
            m_folder->writeFile(QStringLiteral("broken.jpg"), "not a picture");
        // The empty MD5 is enough for the entry to be drawn.
        STORE_OK(m_store->photos().insertPhoto(QStringLiteral("Broken"), path, {}));
        StageModel model;
        QSignalSpy slotChanges(&model, &StageModel::slotChanged);
        PhotoDraw draw(*m_store, model, *m_random);
        draw.showNewPick(1);
        // A tile with the name: whoever is recorded has been seen.
        QCOMPARE(slotChanges.count(), 1);
        QVERIFY(slotChanges.first().at(1).value<QImage>().isNull());
        QCOMPARE(slotChanges.first().at(2).toString(), QStringLiteral("Broken"));
        QVERIFY(stop(draw, QStringLiteral("First Prize")).written);
        QCOMPARE(photoWinners(QStringLiteral("First Prize")), 1);
    }

    void photoPresetTakesSlotOneAndWaitsForItsLevel()
    {
        addPhoto(QStringLiteral("Ann"));
        addPhoto(QStringLiteral("Bob"));
        addPhoto(QStringLiteral("Cy"));
        const QString level = QStringLiteral("It's 一等奖");
        const QString first = writePicture(QStringLiteral("Lucky.One.jpg"), Qt::green);
        const QString second = writePicture(QStringLiteral("Star.jpg"), Qt::blue);
        const QString deleted = m_folder->filePath(QStringLiteral("Deleted.jpg"));
        // This preset's file is never written, and it belongs to another level.
        STORE_OK(m_store->presets().insertPresetPhoto(deleted, QStringLiteral("Third Prize"), "D"));
        STORE_OK(m_store->presets().insertPresetPhoto(first, level, QStringLiteral("M1")));
        STORE_OK(m_store->presets().insertPresetPhoto(second, level, QStringLiteral("M2")));
        StageModel model;
        model.setSlotBox(QSize(32, 24));
        PhotoDraw draw(*m_store, model, *m_random);

        draw.showNewPick(2);
        const QString shownSecond = draw.slotName(1);
        CandidateDraw::StopRecord record = stop(draw, level);
        QVERIFY(record.written);
        // The name comes from the file Lucky.One.jpg and is expected as Lucky.
        QCOMPARE(names(record.winners), (QStringList{QStringLiteral("Lucky"), shownSecond}));
        QCOMPARE(draw.slotName(0), QStringLiteral("Lucky"));
        QCOMPARE(model.slotName(0), QStringLiteral("Lucky"));
        QCOMPARE(photoWinners(level), 2);
        QCOMPARE(m_store->presets().pendingPresetPhotos(level).value().size(), 1);
        // Three photos; the second shown wins and slot 0's photo goes back, because the preset
        // took its place: 3 − 1 = 2.
        QCOMPARE(m_store->photos().countPhotoPool().value(), 2); // slot 1's photo stays in the pool

        draw.clearShown();
        draw.showNewPick(1);
        record = stop(draw, level);
        QCOMPARE(names(record.winners), QStringList{QStringLiteral("Star")});
        QCOMPARE(photoWinners(level), 3);

        // A preset whose file is gone never wins and stays pending.
        draw.clearShown();
        draw.showNewPick(1);
        record = stop(draw, QStringLiteral("Third Prize"));
        // The preset's file is missing, so the shown photo wins, and the preset is still pending
        // afterwards.
        QVERIFY(!record.winners.first().preset);
        QCOMPARE(
            m_store->presets().pendingPresetPhotos(QStringLiteral("Third Prize")).value().size(),
            1);
    }

    void photoPresetWithItsOwnEntryIsUpdatedInPlace()
    {
        // The preset picture was never taken out of the pool: its entry wins under its own name.
        const QString path = writePicture(QStringLiteral("file-name.jpg"), Qt::green);
        STORE_OK(
            m_store->photos().insertPhoto(QStringLiteral("Entry Name"), path, QStringLiteral("M")));
        // The id of the entry that already holds the preset's file.
        const qint64 id = m_store->photos().photoIdsByFilename(path).value().first();
        addPhoto(QStringLiteral("Other"));
        const QString level = QStringLiteral("Gold");
        STORE_OK(m_store->presets().insertPresetPhoto(path, level, QStringLiteral("M")));
        StageModel model;
        model.setSlotBox(QSize(32, 24));
        PhotoDraw draw(*m_store, model, *m_random);

        draw.showNewPick(1);
        QVERIFY(stop(draw, level).written);
        // The slot keeps the entry's id, and no second entry for the path is added.
        QCOMPARE(draw.slotId(0), id);
        QCOMPARE(draw.slotName(0), QStringLiteral("Entry Name"));
        QCOMPARE(m_store->photos().photoIdsByFilename(path).value(), QList<qint64>{id});
        QCOMPARE(photoWinners(level), 1);
        QVERIFY(m_store->presets().pendingPresetPhotos(level).value().isEmpty());
    }

    // A preset beside a pick that shows its own entry, or a pick cut short by a small pool: the
    // stop still draws as many as were asked while the pool has them, and nobody twice.
    void presetBesideThePick_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::addColumn<bool>("presetInPool");
        QTest::newRow("text, its entry on screen") << false << true;
        QTest::newRow("text, a short pool") << false << false;
        QTest::newRow("photo, its entry on screen") << true << true;
        QTest::newRow("photo, a short pool") << true << false;
    }
    void presetBesideThePick()
    {
        QFETCH(bool, photos);
        QFETCH(bool, presetInPool);
        const QString level = QStringLiteral("Gold");
        StageModel model;
        model.setSlotBox(QSize(32, 24));
        std::unique_ptr<CandidateDraw> draw;
        if (photos) {
            addPhoto(QStringLiteral("Ann"));
            addPhoto(QStringLiteral("Bob"));
            const QString lucky = presetInPool
                                      ? addPhoto(QStringLiteral("Lucky"))
                                      : writePicture(QStringLiteral("Lucky.jpg"), Qt::green);
            STORE_OK(m_store->presets().insertPresetPhoto(lucky, level, QStringLiteral("ML")));
            draw = std::make_unique<PhotoDraw>(*m_store, model, *m_random);
        } else {
            addTexts({QStringLiteral("Ann"), QStringLiteral("Bob")});
            if (presetInPool)
                addTexts({QStringLiteral("Lucky")});
            STORE_OK(m_store->presets().insertPresetText(QStringLiteral("Lucky"), level));
            draw = std::make_unique<TextDraw>(*m_store, model, *m_random);
        }

        // The preset's own entry away from the first place, which a preset takes anyway.
        const auto firstShown = [&] {
            return photos ? static_cast<PhotoDraw &>(*draw).slotName(0)
                          : model.stageLines().value(0);
        };
        draw->showNewPick(3);
        // Re-picks up to 50 times until Lucky's own entry is not first, because a preset always
        // takes first place. With a short pool, Lucky is not in it, so no re-pick is needed.
        for (int pick = 0; presetInPool && pick < 50 && firstShown() == "Lucky"; ++pick) {
            draw->clearShown();
            draw->showNewPick(3);
        }
        QVERIFY(firstShown() != "Lucky");
        const CandidateDraw::StopRecord record = stop(*draw, level);
        QVERIFY(record.written);
        QStringList won = names(record.winners);
        QCOMPARE(won.first(), QStringLiteral("Lucky"));
        QVERIFY(record.winners.first().preset);
        won.sort();
        // Either way three winners come back: the preset first, plus Ann and Bob. When Lucky's
        // entry was shown elsewhere, its place goes to the entry the preset displaced, so nobody
        // wins twice.
        QCOMPARE(won, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"),
                                   QStringLiteral("Lucky")}));
        QCOMPARE(photos ? photoWinners(level) : textWinners(level), 3);
        QCOMPARE(photos ? m_store->photos().countPhotoPool().value()
                        : m_store->texts().countTextPool().value(),
                 0);
        if (photos) {
            QStringList tiles;
            for (int i = 0; i < 3; ++i)
                tiles.append(static_cast<PhotoDraw &>(*draw).slotName(i));
            tiles.sort();
            QCOMPARE(tiles, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"),
                                         QStringLiteral("Lucky")}));
        } else {
            QStringList lines = model.stageLines();
            lines.sort();
            QCOMPARE(lines, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"),
                                         QStringLiteral("Lucky")}));
        }
    }

    // A candidate from a staff list shows its masked form on the stage while masking is on: in
    // the scroll, at the stop, in first place as a preset and in the congratulation. One typed
    // in by hand shows its text either way, phone number and all. The winners are recorded
    // with their full texts.
    // A name that holds bidi controls or runs right to left shows on the stage as it reads, in
    // the lines, under the photos and in the congratulation; the winners are recorded as stored.
    void namesThatPoseShowAsTheyRead_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::newRow("texts") << false;
        QTest::newRow("photos") << true;
    }

    void namesThatPoseShowAsTheyRead()
    {
        QFETCH(bool, photos);
        // U+202E and U+202C are bidi controls that would reverse the text around them if shown
        // raw.
        const QString posing = QStringLiteral("abc\u202Eevil\u202C.txt");
        const QStringList stored{posing, QStringLiteral("محمد"), QStringLiteral("Ann")};
        // Expected stage forms: each name that holds controls or runs right to left is wrapped in
        // isolates U+2068 and U+2069, and the controls themselves appear as visible ⟨U+…⟩ text.
        // Ann is shown unchanged.
        const QStringList shown{QStringLiteral("\u2068abc⟨U+202E⟩evil⟨U+202C⟩.txt\u2069"),
                                QStringLiteral("\u2068محمد\u2069"), QStringLiteral("Ann")};
        for (const QString &name : stored) {
            if (photos)
                addPhoto(name);
            else
                addTexts({name});
        }
        StageModel model;
        model.setSlotBox(QSize(32, 24));
        std::unique_ptr<CandidateDraw> draw;
        if (photos)
            draw = std::make_unique<PhotoDraw>(*m_store, model, *m_random);
        else
            draw = std::make_unique<TextDraw>(*m_store, model, *m_random);
        const auto sorted = [](QStringList list) {
            list.sort();
            return list;
        };
        const auto onStage = [&] {
            if (!photos)
                return sorted(model.stageLines());
            QStringList names;
            for (int slot = 0; slot < stored.size(); ++slot)
                names.append(model.slotName(slot));
            return sorted(names);
        };

        QVERIFY(draw->showNewPick(int(stored.size())).isEmpty());
        QCOMPARE(onStage(), sorted(shown));
        const CandidateDraw::StopRecord record = stop(*draw, QStringLiteral("Gold"));
        QVERIFY(record.written);
        QCOMPARE(onStage(), sorted(shown));
        // The winners carry the names as stored, controls included.
        QCOMPARE(sorted(names(record.winners)), sorted(stored));
        const QStringList recorded = recordedWinners(photos);
        QCOMPARE(sorted(recorded), sorted(stored));

        if (photos) {
            draw->congratulate(QStringLiteral("Gold"), false);
            const QString congratulation = model.stageLines().join(QLatin1Char('\n'));
            QVERIFY2(congratulation.contains(shown.first()), qPrintable(congratulation));
            // The congratulation must hold the isolated form and no raw U+202E.
            QVERIFY2(!congratulation.contains(QChar(0x202E)), qPrintable(congratulation));
            draw->clearShown();
        }
    }

    void maskedNamesShowOnTheStageOnly_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::addColumn<bool>("masked");
        QTest::addColumn<bool>("preset");
        QTest::newRow("text, masked") << false << true << false;
        QTest::newRow("text, not masked") << false << false << false;
        QTest::newRow("text preset, masked") << false << true << true;
        QTest::newRow("photo, masked") << true << true << false;
        QTest::newRow("photo, not masked") << true << false << false;
        QTest::newRow("photo preset, masked") << true << true << true;
    }
    void maskedNamesShowOnTheStageOnly()
    {
        QFETCH(bool, photos);
        QFETCH(bool, masked);
        QFETCH(bool, preset);
        const PoolKind pool = photos ? PoolKind::Photos : PoolKind::Texts;
        // A display template built from the name and phone fields.
        const ShownText shownAs(QStringLiteral("{name} {phone}"));
        const CandidateFields fields{QStringLiteral("E001"), QStringLiteral("张三丰"),
                                     QStringLiteral("财务部"), QStringLiteral("13812345678")};
        const QString full = shownAs.text(fields);
        const QString hidden = shownAs.maskedText(fields);
        // Worked mask: the middle of the three-character name becomes *, and the middle four of
        // the eleven digits become ****.
        QCOMPARE(hidden, QStringLiteral("张*丰 138****5678"));
        const QString typed = QStringLiteral("李四 13900001111");
        const QString level = QStringLiteral("Gold");
        QString path;
        if (photos) {
            path = addPhoto(full);
            addPhoto(typed);
        } else {
            addTexts({full, typed});
        }
        const QList<CandidateRecord> candidates = CandidateStore(*m_store).candidates(pool).value();
        QCOMPARE(candidates.size(), 2);
        // Fields and a masked form are set for the first candidate only. The other keeps its typed
        // text, which shows as is even while masking is on.
        STORE_OK(CandidateStore(*m_store).setFields(pool, candidates.first().entryId, fields, {},
                                                    hidden));
        if (preset && photos)
            STORE_OK(
                m_store->presets().insertPresetPhoto(path, level, QStringLiteral("MD5") + full));
        else if (preset)
            STORE_OK(m_store->presets().insertPresetText(full, level));

        StageModel model;
        model.setSlotBox(QSize(32, 24));
        std::unique_ptr<CandidateDraw> draw;
        if (photos) {
            auto photoDraw = std::make_unique<PhotoDraw>(*m_store, model, *m_random);
            photoDraw->setMasked(masked);
            draw = std::move(photoDraw);
        } else {
            auto textDraw = std::make_unique<TextDraw>(*m_store, model, *m_random);
            textDraw->setMasked(masked);
            draw = std::move(textDraw);
        }
        const auto sorted = [](QStringList list) {
            list.sort();
            return list;
        };
        const auto onStage = [&] {
            if (!photos)
                return sorted(model.stageLines());
            QStringList names;
            for (int slot = 0; slot < 2; ++slot)
                names.append(model.slotName(slot));
            return sorted(names);
        };
        // The stage shows the masked form only when masking is on; the typed entry always shows in
        // full.
        const QStringList shown = sorted({masked ? hidden : full, typed});

        QVERIFY(draw->showNewPick(2).isEmpty());
        QCOMPARE(onStage(), shown);
        const CandidateDraw::StopRecord record = stop(*draw, level);
        QVERIFY(record.written);
        QCOMPARE(onStage(), shown);
        QCOMPARE(record.winners.first().preset, preset);
        QStringList winnersShown;
        for (const CandidateDraw::Winner &winner : record.winners)
            winnersShown.append(winner.onStage());
        QCOMPARE(sorted(winnersShown), shown);
        // Whatever the stage showed, the winners are named by their full texts.
        QCOMPARE(sorted(names(record.winners)), sorted({full, typed}));

        const QStringList recorded = recordedWinners(photos);
        QCOMPARE(sorted(recorded), sorted({full, typed}));

        if (photos) {
            draw->congratulate(level, false);
            // A name keeps its blanks unbreakable there.
            const QString congratulation =
                model.stageLines().join(QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
            QVERIFY2(congratulation.contains(masked ? hidden : full), qPrintable(congratulation));
            QCOMPARE(congratulation.contains(full), !masked);
            draw->clearShown();
        }
    }

    void clearedStageRecordsNoOne()
    {
        addPhoto(QStringLiteral("Ann"));
        StageModel model;
        PhotoDraw draw(*m_store, model, *m_random);
        draw.showNewPick(1);
        draw.clearShown();
        QCOMPARE(draw.shownCount(), 0);
        QVERIFY(!model.slotShown(0));
        // Nothing on screen means the stop records nobody.
        QVERIFY(stop(draw, QStringLiteral("First Prize")).winners.isEmpty());
        QCOMPARE(photoWinners(QStringLiteral("First Prize")), 0);
    }

    // The stage lists levels as the database sorts them, descending, except that Chinese
    // numbered levels run from the highest number down, as English ones do.
    void stageOrderOfLevels_data()
    {
        QTest::addColumn<QStringList>("descending");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("english") << QStringList{"Third Prize", "Second Prize", "First Prize"}
                                 << QStringList{"Third Prize", "Second Prize", "First Prize"};
        QTest::newRow("chinese defaults") << QStringList{"二等奖", "三等奖", "一等奖"}
                                          << QStringList{"三等奖", "二等奖", "一等奖"};
        QTest::newRow("others keep their places")
            << QStringList{"特等奖", "二等奖", "三等奖", "一等奖", "Gold"}
            << QStringList{"特等奖", "三等奖", "二等奖", "一等奖", "Gold"};
        // Numbered Chinese levels sort by value, 20 > 12 > 10 > 9, regardless of how the database
        // ordered them.
        QTest::newRow("tens") << QStringList{"十等奖", "十二等奖", "二十等奖", "九等奖"}
                              << QStringList{"二十等奖", "十二等奖", "十等奖", "九等奖"};
        // Levels with a different ending are left as given.
        QTest::newRow("different rest")
            << QStringList{"二等奖", "一等功"} << QStringList{"二等奖", "一等功"};
    }
    void stageOrderOfLevels()
    {
        QFETCH(QStringList, descending);
        QFETCH(QStringList, shown);
        QCOMPARE(AwardLevels::inStageOrder(descending), shown);
    }

    void congratulationText_data()
    {
        QTest::addColumn<bool>("showName");
        QTest::addColumn<bool>("showLevel");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("lines");
        // The two names are joined by two blanks, and the blank inside Li Na becomes a no-break
        // space so the name stays whole.
        const QString names = QStringLiteral("Ann  Li\u00A0Na");
        const auto row = [&](const char *name, bool showName, bool showLevel, const char *middle,
                             const char *level, const QStringList &lines) {
            QTest::newRow(name) << showName << showLevel << QString::fromUtf8(middle)
                                << QString::fromUtf8(level) << lines;
        };
        row("all", true, true, "Mid", "First", {"Pre", names, "Mid First"});
        row("no names", false, true, "Mid", "First", {"Pre", "Mid First"});
        row("no level", true, false, "Mid", "First", {"Pre", names, "Mid"});
        // Chinese runs on without a blank; a blank already there is not doubled.
        row("chinese", false, true, "获得", "一等奖", {"Pre", "获得一等奖"});
        row("chinese before latin", false, true, "获得", "First", {"Pre", "获得First"});
        row("latin before chinese", false, true, "on winning the", "一等奖",
            {"Pre", "on winning the一等奖"});
        row("blank kept", false, true, "on winning the ", "First", {"Pre", "on winning the First"});
        // No blank is added after punctuation.
        row("ends in punctuation", false, true, "winner:", "First", {"Pre", "winner:First"});
    }
    void congratulationText()
    {
        QFETCH(bool, showName);
        QFETCH(bool, showLevel);
        QFETCH(QString, middle);
        QFETCH(QString, level);
        QFETCH(QStringList, lines);
        QCOMPARE(Congratulation::compose(QStringLiteral("Pre"),
                                         {QStringLiteral("Ann"), QStringLiteral("Li Na")}, middle,
                                         level, showName, showLevel),
                 lines);
    }

    void congratulationColourSteps()
    {
        const QList<QColor> cycle{QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 128, 0),
                                  QColor(0, 0, 255), QColor(128, 0, 0),   QColor(128, 128, 0),
                                  QColor(0, 0, 128), QColor(255, 0, 0)};
        // Each colour steps to the next, and the last wraps back to red.
        for (qsizetype i = 0; i + 1 < cycle.size(); ++i)
            QCOMPARE(Congratulation::nextColor(cycle[i]), cycle[i + 1]);
        // A colour outside the cycle is returned unchanged.
        QCOMPARE(Congratulation::nextColor(QColor(1, 2, 3)), QColor(1, 2, 3));
    }

    void congratulationGrowsUntilTheSoundStops()
    {
        addPhoto(QStringLiteral("Ann"));
        // Settings supply the first line and the text that leads into the level.
        m_folder->writeFile(QStringLiteral("prize.ini"),
                            "[prize]\nCongratulationPre=Hooray\nCongratulationMiddle=wins:\n");
        Settings settings(m_folder->folder().iniFile());
        StageModel model;
        FakePlayer player;
        PhotoDraw draw(*m_store, model, *m_random);
        draw.setSettings(&settings);
        draw.setSoundPlayer(&player);
        draw.setCongratulationOptions({true, true, {QStringLiteral("Arial"), 12, QColor(1, 2, 3)}});
        draw.showNewPick(1);
        draw.congratulate(QStringLiteral("Gold"), true);
        QCOMPARE(model.stageLines(), (QStringList{"Hooray", "Ann", "wins:Gold"}));
        QCOMPARE(model.textFlow(), StageModel::TextFlow::Congratulation);
        // The text grows up to the configured size.
        QTRY_COMPARE(model.stageFontSize(), 12);
        QTest::qWait(Congratulation::silentMs + 200);
        // Past silentMs, it still runs because the player has not stopped.
        QVERIFY(draw.congratulation().isRunning()); // keeps flashing while the sound plays
        player.stopped = true;
        QTRY_VERIFY(!draw.congratulation().isRunning());
        // Once ended, the configured colour is back.
        QCOMPARE(model.stageColor(), QColor(1, 2, 3));
    }

    void withoutASoundTheCongratulationEndsByItself()
    {
        addPhoto(QStringLiteral("Ann"));
        StageModel model;
        FakePlayer player;
        player.stopped = true;
        PhotoDraw draw(*m_store, model, *m_random);
        draw.setSoundPlayer(&player);
        draw.setCongratulationOptions({true, true, {QStringLiteral("Arial"), 30, Qt::black}});
        draw.showNewPick(1);
        draw.congratulate(QStringLiteral("Gold"), false);
        // It grows to its size first, then ends after a few seconds, not at once.
        QTRY_COMPARE(model.stageFontSize(), 30);
        QVERIFY(draw.congratulation().isRunning());
        // The player was stopped from the start, so it ends by itself, within twice silentMs.
        QTRY_VERIFY_WITH_TIMEOUT(!draw.congratulation().isRunning(), Congratulation::silentMs * 2);
    }

    void clearStepEndsTheCongratulation()
    {
        addPhoto(QStringLiteral("Ann"));
        StageModel model;
        PhotoDraw draw(*m_store, model, *m_random);
        draw.setCongratulationOptions({true, true, {QStringLiteral("Arial"), 40, Qt::black}});
        draw.showNewPick(1);
        draw.congratulate(QStringLiteral("Gold"), false);
        QTest::qWait(3 * Congratulation::frameMs);
        QVERIFY(draw.congratulation().isRunning());
        draw.clearShown();
        // Clearing ends a running congratulation at once and empties the stage.
        QVERIFY(!draw.congratulation().isRunning());
        QVERIFY(model.stageLines().isEmpty());
    }

    void quota_data()
    {
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<int>("won");
        QTest::addColumn<int>("perDraw");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("placesShort"); // 0: the stage has nothing to ask
        const QString reached = QStringLiteral(
            "Gold: The number of people who have won the prize has reached the maximum. Please "
            "revise the maximum number of people who have won the prize at the current level, or "
            "choose the next award level.");
        // NULL, zero and a negative amount all mean no limit.
        QTest::newRow("no limit: NULL") << QVariant() << 9 << 9 << QString() << 0;
        QTest::newRow("no limit: 0") << QVariant(0) << 9 << 9 << QString() << 0;
        QTest::newRow("no limit: negative") << QVariant(-3) << 9 << 9 << QString() << 0;
        // 3 won + 2 asked = 5, exactly the maximum.
        QTest::newRow("fits exactly") << QVariant(5) << 3 << 2 << QString() << 0;
        // 3 won + 3 asked = 6 > 5. The message suggests the 5 − 3 = 2 places left, and placesShort
        // reports the same 2.
        QTest::newRow("over") << QVariant(5) << 3 << 3
                              << QStringLiteral(
                                     "Gold: The number of people who have won the prize is3,The "
                                     "maximum number of winners set is5The current number of "
                                     "people preparing for the lucky draw is3Over the maximum "
                                     "number of winners, please amend the current number of "
                                     "lottery winners2!")
                              << 2;
        // All five places are taken: the refusal says the maximum is reached, and placesShort has
        // nothing to offer.
        QTest::newRow("reached") << QVariant(5) << 5 << 1 << reached << 0;
        // 10 − 7 = 3 places left against 24 asked.
        QTest::newRow("a batch over the places left")
            << QVariant(10) << 7 << 24
            << QStringLiteral("Gold: The number of people who have won the prize is7,The maximum "
                              "number of winners set is10The current number of people preparing "
                              "for the lucky draw is24Over the maximum number of winners, please "
                              "amend the current number of lottery winners3!")
            << 3;
    }
    void quota()
    {
        QFETCH(QVariant, amount);
        QFETCH(int, won);
        QFETCH(int, perDraw);
        QFETCH(QString, refusal);
        QFETCH(int, placesShort);
        // The level and its amount go straight into the table, so that NULL and negative amounts
        // can be stored.
        QSqlQuery insert(m_store->database());
        insert.prepare(QStringLiteral("insert into jxmc(name, amount) values('Gold', ?)"));
        insert.addBindValue(amount);
        QVERIFY(insert.exec());
        QList<qint64> ids;
        for (int i = 0; i < won; ++i) {
            addPhoto(QStringLiteral("P%1").arg(i));
            ids << m_store->photos()
                       .photoIdsByFilename(m_folder->filePath(QStringLiteral("P%1.jpg").arg(i)))
                       .value()
                       .first();
        }
        // The won photos are recorded as winners of Gold before the check.
        STORE_OK(m_store->winners().recordPhotoWinners(QStringLiteral("Gold"), ids));
        AwardLevels levels(*m_store);
        const std::optional<Messages> decision =
            levels.checkQuota(DrawMode::Photo, QStringLiteral("Gold"), perDraw);
        if (refusal.isEmpty()) {
            QVERIFY(!decision);
        } else {
            QVERIFY(decision);
            QCOMPARE(decision->size(), 1);
            QCOMPARE(decision->first().text, refusal);
        }
        QCOMPARE(levels.placesShort(DrawMode::Photo, QStringLiteral("Gold"), perDraw),
                 placesShort ? std::optional<qint64>(placesShort) : std::nullopt);
        // Winners of the other mode never count.
        QVERIFY(!levels.checkQuota(DrawMode::Text, QStringLiteral("Gold"), 1));
        // A level that is not defined is never refused.
        QVERIFY(!levels.checkQuota(DrawMode::Photo, QString(), 100));
    }

    void resetBringsWinnersBackAndPresetsPending()
    {
        addPhoto(QStringLiteral("Ann"));
        addTexts({QStringLiteral("Tom"), QStringLiteral("Lucky")});
        const QString level = QStringLiteral("First Prize");
        const QString preset = writePicture(QStringLiteral("Preset.jpg"), Qt::green);
        STORE_OK(m_store->presets().insertPresetPhoto(preset, level, QStringLiteral("MP")));
        STORE_OK(m_store->presets().insertPresetText(QStringLiteral("Lucky"), level));
        // Tom becomes a text winner, to show that a photo reset leaves the text mode alone.
        STORE_OK(m_store->winners().setTextLevel(level, QStringLiteral("Tom")));

        StageModel model;
        PhotoDraw draw(*m_store, model, *m_random);
        draw.showNewPick(1);
        stop(draw, level);
        // The preset replaced Ann on the only slot, so it is the one winner.
        QCOMPARE(photoWinners(level), 1); // the preset; Ann was replaced
        QVERIFY(m_store->presets().pendingPresetPhotos(level).value().isEmpty());

        DrawReset reset(*m_store);
        QVERIFY(reset.initDraw(DrawMode::Photo).isEmpty());
        QCOMPARE(photoWinners(level), 0);
        // Reset removes the entry the stop added for the preset's file and makes the preset
        // pending again.
        QVERIFY(m_store->photos().photosByFilename(preset).value().isEmpty());
        QCOMPARE(m_store->presets().pendingPresetPhotos(level).value().size(), 1);
        QCOMPARE(textWinners(level), 1); // the other mode survives

        draw.clearShown();
        draw.showNewPick(1);
        stop(draw, level);
        // The preset is pending again, so the next stop shows it in slot 0.
        QCOMPARE(draw.slotName(0), QStringLiteral("Preset"));

        QVERIFY(reset.initDraw(DrawMode::Text).isEmpty());
        QCOMPARE(textWinners(level), 0);
        // After the text reset, no Lucky entry remains, including the one added at the start.
        QCOMPARE(m_store->texts().countTexts(QStringLiteral("Lucky")).value(), 0);
    }
};

QTEST_MAIN(TestDraws)
#include "tst_draws.moc"
