/*
 * Checks that everything drawn on the stage stays inside the visible stage panel and off the
 * toolbar, on whatever screen the run has. This covers text and photo draws, the status line, a
 * level's prize and the event titles. Each case opens a stage through StageFixture from an ini
 * text, fills the store with candidates, sets the batch on the toolbar's winners box and presses
 * the draw button twice: the first press starts the scroll and the second reveals the winners. The
 * computed layouts are then read back, mapped into the window's coordinates by inWindow and
 * checked by checkSeen against visibleStage and the toolbar. cleanup puts English back and tears
 * the fixture down after every case.
 */
#include "app/widgets/StageWindow.h"
#include "base/IniDocument.h"
#include "base/Language.h"
#include "context/AppContext.h"
#include "stage/Congratulation.h"
#include "stage/StageTextLayout.h"
#include "stage/widgets/DrawButton.h"
#include "stage/widgets/PhotoSlot.h"
#include "stage/widgets/PrizeView.h"
#include "stage/widgets/StagePanel.h"
#include "stage/widgets/StageTextView.h"
#include "stage/widgets/StageTitle.h"
#include "stage/widgets/StageToolbar.h"
#include "stage/widgets/StatusLine.h"
#include "store/AwardLevelStore.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "support/Portraits.h"
#include "support/ScriptedPrompter.h"
#include "support/StageFixture.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>

// Everything the audience must see lies inside the visible stage, on the screen this test runs
// with (ctest runs it at 1366x768, 1920x1080 and 3840x2160), windowed and full screen.
class TestStageFit : public QObject {
    Q_OBJECT

private:
    // Set up by openStage with each case's ini text and torn down in cleanup; it gives access to
    // the context, the folder and the stage for one case at a time.
    StageFixture m_fixture;

    std::unique_ptr<StageWindow> openStage(const QByteArray &ini, bool fullScreen)
    {
        m_fixture.setUp(ini);
        // The void lambda lets this check stand in a function that returns the stage. A failure
        // ends only the lambda, and the stage still opens.
        [&] { STORE_OK(m_fixture.context().openDatabase()); }();
        // The stage is shown maximized first, and full screen is entered from there.
        auto stage = m_fixture.showStage(TestStage::Show::Maximized);
        if (fullScreen)
            stage->showFullScreenMode();
        return stage;
    }
    DrawStore &store() { return m_fixture.context().store(); }

    // Where the audience can look: the stage panel, in the window's coordinates.
    static QRect visibleStage(StageWindow &stage)
    {
        // The panel's rectangle is clipped to the window, so any part of the panel past the
        // window's edge does not count as visible.
        return QRect(stage.stagePanel()->mapTo(&stage, QPoint(0, 0)), stage.stagePanel()->size())
            .intersected(stage.rect());
    }
    static void checkSeen(StageWindow &stage, const QRectF &rect, const QString &what)
    {
        // toAlignedRect rounds outward, so even a fraction of a pixel past the edge fails.
        const QRect shown = rect.toAlignedRect();
        QVERIFY2(visibleStage(stage).contains(shown),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 leaves the stage %6x%7")
                                .arg(what)
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(visibleStage(stage).width())
                                .arg(visibleStage(stage).height())));
        // The toolbar is an obstacle only while it is shown.
        if (stage.toolbar()->isVisible()) {
            const QRect toolbar(stage.toolbar()->mapTo(&stage, QPoint(0, 0)),
                                stage.toolbar()->size());
            QVERIFY2(!shown.intersects(toolbar),
                     qPrintable(what + QStringLiteral(" is under the toolbar")));
        }
    }
    static QRectF inWindow(StageWindow &stage, QWidget *widget, const QRectF &rect)
    {
        // Widgets report their parts in their own coordinates; adding the widget's offset in the
        // window makes them comparable with visibleStage.
        return rect.translated(widget->mapTo(&stage, QPoint(0, 0)));
    }
    // With STAGE_SCREENSHOTS set to a folder, each case leaves a picture of the stage there.
    static void keepScreenshot(StageWindow &stage, const QString &name)
    {
        // Without the variable nothing is written. With the folder shots, a 1920x1080 screen and
        // the name text-5, the file is shots/1920x1080-text-5.png.
        const QString folder = qEnvironmentVariable("STAGE_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        const QSize screen = stage.screen()->geometry().size();
        stage.grab().save(QStringLiteral("%1/%2x%3-%4.png")
                              .arg(folder)
                              .arg(screen.width())
                              .arg(screen.height())
                              .arg(name));
    }
    // Every batch up to the fixed layouts' last, and larger batches that need columns or a grid.
    static void addModeRows(int most, std::initializer_list<int> batches)
    {
        // addModeRows(10, {11, 20, 50, 100}) gives the counts 1 to 10 and then 11, 20, 50 and 100:
        // 14 counts, and 28 rows with the two window modes.
        QTest::addColumn<int>("winners");
        QTest::addColumn<bool>("fullScreen");
        QList<int> counts;
        for (int n = 1; n <= most; ++n)
            counts << n;
        counts << batches;
        for (int n : counts) {
            QTest::addRow("%d windowed", n) << n << false;
            QTest::addRow("%d full screen", n) << n << true;
        }
    }

    // The chosen level gets a prize: a picture of a wide box and a description.
    void givePrize(StageWindow &stage, const QString &description)
    {
        // An 800x500 picture, wider than it is high, with a rounded box on it.
        QImage picture(800, 500, QImage::Format_RGB32);
        picture.fill(QColor(30, 60, 120));
        QPainter painter(&picture);
        painter.setBrush(QColor(230, 190, 60));
        painter.drawRoundedRect(QRect(150, 80, 500, 340), 40, 40);
        painter.end();
        const QString path = m_fixture.folder().filePath(QStringLiteral("prize.png"));
        QVERIFY(picture.save(path));
        OperatorChoices &choices = stage.controller().choices();
        // The level the operator has chosen; the check fails if it cannot be read or does not
        // exist.
        const auto level = store().levels().level(choices.currentLevel());
        QVERIFY(level.ok() && level.value());
        AwardLevelStore::LevelSettings settings = level.value()->settings;
        settings.picture = path;
        settings.description = description;
        // The picture path and the description go into the level's stored settings. reload then
        // rereads them, and the expected outcome is an empty list of messages.
        STORE_OK(store().levels().setSettings(level.value()->id, settings));
        QVERIFY(choices.reload().isEmpty());
    }
    // What the draw shows, in the window's coordinates: text lines, or photo slots.
    static QList<QRect> drawnParts(StageWindow &stage)
    {
        QList<QRect> parts;
        // The heading counts only when it has text, and photo slots count only while visible.
        const StageTextLayout::Result &layout = stage.stageText()->layout();
        for (const StageTextLayout::Line &line : layout.lines)
            parts << inWindow(stage, stage.stageText(), line.rect).toAlignedRect();
        if (!layout.heading.text.isEmpty())
            parts << inWindow(stage, stage.stageText(), layout.heading.rect).toAlignedRect();
        for (int i = 0; i < StageWindow::slotCount; ++i) {
            PhotoSlot *slot = stage.photoSlot(i);
            if (slot->isVisible())
                parts << QRect(slot->mapTo(&stage, QPoint(0, 0)), slot->size());
        }
        return parts;
    }
    static void checkClear(StageWindow &stage, const QString &when)
    {
        PrizeView *prize = stage.prizeView();
        // The prize must be shown, lie inside the stage and off the toolbar, and cover none of the
        // drawn parts. A draw with no parts at all fails, so the check cannot pass with nothing to
        // compare.
        QVERIFY2(prize->isVisible(), qPrintable(when));
        const QRect shown(prize->mapTo(&stage, QPoint(0, 0)), prize->size());
        checkSeen(stage, shown, QStringLiteral("the prize ") + when);
        const QList<QRect> parts = drawnParts(stage);
        QVERIFY2(!parts.isEmpty(), qPrintable(when));
        for (const QRect &part : parts)
            QVERIFY2(!shown.intersects(part),
                     qPrintable(QStringLiteral("the prize %1 at %2,%3 %4x%5 covers %6,%7 %8x%9")
                                    .arg(when)
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(part.x())
                                    .arg(part.y())
                                    .arg(part.width())
                                    .arg(part.height())));
    }

private Q_SLOTS:
    void cleanup()
    {
        // Several cases switch to Chinese, so English is put back before the fixture goes.
        Language::install(*qApp, QLocale(QLocale::English));
        m_fixture.tearDown();
    }

    // Batches 1 to 10, then 11, 20, 50 and 100, each windowed and full screen.
    void everyTextWinnerIsSeen_data() { addModeRows(10, {11, 20, 50, 100}); }
    void everyTextWinnerIsSeen()
    {
        QFETCH(int, winners);
        QFETCH(bool, fullScreen);
        auto stage = openStage("[prize]\nmode=1\nFontName=Arial\nFontSize=60\n", fullScreen);
        // 120 candidates leave enough for the largest batch of 100. The ticket numbers go past the
        // range of int, hence the 64-bit literal.
        for (int i = 0; i < 120; ++i)
            STORE_OK(store().texts().insertText(
                QStringLiteral("张伟 Ticket %1").arg(13800000000LL + i)));
        stage->toolbar()->winnersBox()->setValue(winners);
        // The first press starts the draw and the second stops it on the winners.
        QVERIFY(stage->pressDrawButton());
        QVERIFY(stage->pressDrawButton());
        const QList<TextWinner> recorded = store().winners().textWinners().value();
        QCOMPARE(recorded.size(), winners);
        const StageTextLayout::Result &layout = stage->stageText()->layout();
        QVERIFY(layout.fits);
        // Shrunk from the configured size only as far as needed, never below the minimum.
        QVERIFY(layout.font.pointSize() >= StageTextLayout::minimumPointSize);
        for (const TextWinner &winner : recorded) {
            // Each recorded winner must have a line with its own text in the layout, and that line
            // must be inside the stage.
            const auto line = std::find_if(layout.lines.cbegin(), layout.lines.cend(),
                                           [&](const auto &l) { return l.text == winner.text; });
            QVERIFY2(line != layout.lines.cend(), qPrintable(winner.text + " is not on the stage"));
            checkSeen(*stage, inWindow(*stage, stage->stageText(), line->rect), winner.text);
        }
        // Columns side by side: no line covers another.
        for (qsizetype i = 0; i < layout.lines.size(); ++i) {
            // Every pair of lines is compared once, so 100 lines make 4950 pairs.
            for (qsizetype j = i + 1; j < layout.lines.size(); ++j)
                QVERIFY2(!layout.lines[i].rect.intersects(layout.lines[j].rect),
                         qPrintable(layout.lines[i].text + " covers " + layout.lines[j].text));
        }
        keepScreenshot(*stage,
                       QStringLiteral("text-%1%2").arg(winners).arg(fullScreen ? "-full" : ""));
    }

    // The configured size is for a stage 1080 pixels high: ten winners and the titles take the
    // same share of the stage on every screen, a 4K projector as a 1080p one.
    void textTakesTheSameShareOfEveryScreen_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("windowed") << false;
        QTest::newRow("full screen") << true;
    }
    void textTakesTheSameShareOfEveryScreen()
    {
        QFETCH(bool, fullScreen);
        auto stage = openStage("[prize]\nmode=1\nFontName=Arial\nFontSize=60\n"
                               "[MainTitle]\nContent=Gala\nFontSize=72\n",
                               fullScreen);
        for (int i = 0; i < 20; ++i)
            STORE_OK(store().texts().insertText(QStringLiteral("张伟 %1").arg(1380000 + i)));
        stage->toolbar()->winnersBox()->setValue(10);
        // The font sizes are judged against the height of the panel.
        const qreal stageHeight = stage->stagePanel()->height();
        // Used only to report the line height as a percentage in the failure message.
        const qreal dotsPerPoint = stage->logicalDpiY() / 72.0;
        // The share of the stage's height a font's size takes, to the share it has at 1080.
        const auto againstConfigured = [&](const QFont &font, int configured) {
            return (font.pointSizeF() / stageHeight) / (configured / 1080.0);
        };
        StageTitle *main = stage->title(TitleId::Main);
        QVERIFY(main->isVisible());
        const qreal title = againstConfigured(main->font(), 72);
        QVERIFY2(std::abs(title - 1) < 0.03,
                 qPrintable(QStringLiteral("the main title at %1 of its share").arg(title)));
        QVERIFY(stage->pressDrawButton());
        QVERIFY(stage->pressDrawButton());
        const StageTextLayout::Result &layout = stage->stageText()->layout();
        // Of twenty candidates, ten are drawn, so the layout has ten lines.
        QCOMPARE(layout.lines.size(), 10);
        QVERIFY(layout.fits);
        const qreal lines = againstConfigured(layout.font, 60);
        QVERIFY2(std::abs(lines - 1) < 0.03,
                 qPrintable(QStringLiteral("ten winners at %1 pt, %2 of their share (%3 %)")
                                .arg(layout.font.pointSize())
                                .arg(lines)
                                .arg(100 * layout.font.pointSizeF() * dotsPerPoint / stageHeight)));
        keepScreenshot(*stage, QStringLiteral("share-%1").arg(fullScreen ? "full" : "windowed"));
    }

    // Batches 1 to 6, then 7, 12 and 24, each windowed and full screen.
    void everyPhotoWinnerAndTheLevelAreSeen_data() { addModeRows(6, {7, 12, 24}); }
    void everyPhotoWinnerAndTheLevelAreSeen()
    {
        QFETCH(int, winners);
        QFETCH(bool, fullScreen);
        auto stage = openStage("[prize]\nmode=0\nShowWinner=1\nFontName=Arial\nFontSize=60\n"
                               "CongratulationPre=Congratulations to\n"
                               "CongratulationMiddle=on winning the \n",
                               fullScreen);
        // 26 photos leave enough for the largest batch of 24, with Portraits::save writing a
        // different picture for each index.
        for (int i = 0; i < 26; ++i) {
            const QString path = m_fixture.folder().filePath(QStringLiteral("p%1.jpg").arg(i));
            QVERIFY(Portraits::save(i, path));
            STORE_OK(store().photos().insertPhoto(QStringLiteral("Ouyang Xiaoming %1").arg(i), path,
                                                  {}));
        }
        stage->toolbar()->winnersBox()->setValue(winners);
        QVERIFY(stage->pressDrawButton());
        QVERIFY(stage->pressDrawButton());
        const QList<PhotoWinner> recorded = store().winners().photoWinners().value();
        QCOMPARE(recorded.size(), winners);
        // Names are read from the back of the hall, however many photos share the stage.
        const int smallestName = int(std::ceil(stage->stagePanel()->height() * 0.025));
        QList<QRect> uncovered; // faces and names, in the window's coordinates
        for (const PhotoWinner &winner : recorded) {
            PhotoSlot *shown = nullptr;
            // The winner's slot is the visible one showing that name; the index in each name keeps
            // the names apart.
            for (int i = 0; i < StageWindow::slotCount; ++i) {
                if (stage->photoSlot(i)->isVisible() && stage->photoSlot(i)->name() == winner.name)
                    shown = stage->photoSlot(i);
            }
            QVERIFY2(shown, qPrintable(winner.name + " has no slot"));
            QVERIFY(shown->hasPicture());
            checkSeen(*stage, inWindow(*stage, shown, shown->pictureRect()), winner.name);
            checkSeen(*stage, inWindow(*stage, shown, shown->nameRect()), winner.name);
            QVERIFY2(
                shown->namePixelSize() >= smallestName,
                qPrintable(
                    QStringLiteral("%1 at %2 px").arg(winner.name).arg(shown->namePixelSize())));
            // Whole, in its strip: a long name takes two lines rather than being cut.
            const QList<QRect> nameLines = shown->nameLineRects();
            // A name takes one line or two, and each line must lie inside the name's strip.
            QVERIFY(!nameLines.isEmpty() && nameLines.size() <= 2);
            for (const QRect &line : nameLines)
                QVERIFY2(shown->nameRect().contains(line),
                         qPrintable(QStringLiteral("%1: a line at %2,%3 %4x%5 in %6,%7 %8x%9")
                                        .arg(winner.name)
                                        .arg(line.x())
                                        .arg(line.y())
                                        .arg(line.width())
                                        .arg(line.height())
                                        .arg(shown->nameRect().x())
                                        .arg(shown->nameRect().y())
                                        .arg(shown->nameRect().width())
                                        .arg(shown->nameRect().height())));
            if (nameLines.size() == 2)
                QVERIFY(!nameLines[0].intersects(nameLines[1]));
            // Picture and name rectangles are kept so the congratulation can be checked against
            // them below.
            uncovered << inWindow(*stage, shown, shown->pictureRect()).toRect()
                      << inWindow(*stage, shown, shown->nameRect()).toRect();
            // No two photos share any part of the stage.
            for (int i = 0; i < StageWindow::slotCount; ++i) {
                PhotoSlot *other = stage->photoSlot(i);
                if (other != shown && other->isVisible())
                    QVERIFY(!other->geometry().intersects(shown->geometry()));
            }
        }
        // The congratulation at its full size: every line, the level's last, is on the stage.
        stage->photoDraw().congratulation().stop();
        const StageTextLayout::Result &layout = stage->stageText()->layout();
        QVERIFY(layout.fits);
        QVERIFY(!layout.lines.isEmpty());
        // A batch beyond the fixed layouts is congratulated by its level and count: the names
        // are under the photos.
        const bool named = winners <= Congratulation::mostNamed;
        QStringList allLines;
        for (const StageTextLayout::Line &line : layout.lines)
            allLines << line.text;
        // No level is chosen in this case, so the expected Third Prize is the level the stage
        // opens on.
        QVERIFY2(named ? layout.lines.last().text.endsWith(QStringLiteral("Third Prize"))
                       : allLines.join(u' ').endsWith(
                             QStringLiteral("Third Prize \u2014 %1 winners").arg(winners)),
                 qPrintable(allLines.join(u'|')));
        // Kept to one line, it leaves the names of every row but the last uncovered.
        if (!named)
            QCOMPARE(layout.lines.size(), 1);
        QStringList shownText;
        // Each congratulation line must be on the stage and clear of every face and name collected
        // above.
        for (const StageTextLayout::Line &line : layout.lines) {
            const QRectF lineRect = inWindow(*stage, stage->stageText(), line.rect);
            checkSeen(*stage, lineRect, line.text);
            // Below the photos: no face and no name under it while it shows.
            for (const QRect &part : std::as_const(uncovered))
                QVERIFY2(!lineRect.toAlignedRect().intersects(part),
                         qPrintable(line.text + QStringLiteral(" covers a photo or a name")));
            shownText << line.text;
        }
        // Names are checked one by one only for named batches; otherwise the loop runs over an
        // empty list.
        for (const PhotoWinner &winner : named ? recorded : QList<PhotoWinner>()) {
            // Spaces in a name are expected as no-break spaces in the shown text, which keeps each
            // name from being split across lines.
            const QString whole = QString(winner.name).replace(u' ', QChar(0x00A0));
            QVERIFY2(shownText.join(u' ').contains(whole), qPrintable(winner.name));
        }
        // Painted now so that the screenshot shows the stopped congratulation.
        stage->stagePanel()->repaint();
        keepScreenshot(*stage,
                       QStringLiteral("photo-%1%2").arg(winners).arg(fullScreen ? "-full" : ""));
    }

    // The status line's texts in both languages: beside the draw button and inside the strip,
    // whole where they fit in two lines, cut short with "…" where they do not (the tooltip
    // keeps them whole), in every colour of the blink readable on its plate.
    void statusNoticesFitBesideTheDrawButton_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("kind");
        // Three notices in each of two languages make six rows.
        for (const bool chinese : {false, true}) {
            for (const char *kind : {"winners", "redraw", "refusal"})
                QTest::addRow("%s %s", chinese ? "zh" : "en", kind) << chinese << kind;
        }
    }
    void statusNoticesFitBesideTheDrawButton()
    {
        QFETCH(bool, chinese);
        QFETCH(QString, kind);
        QVERIFY(Language::install(*qApp, chinese ? QLocale(QLocale::Chinese, QLocale::China)
                                                 : QLocale(QLocale::English)));
        auto stage = openStage("[prize]\nmode=1\n", false);
        OperatorChoices &choices = stage->controller().choices();
        // The second level, whatever name the current language gives it.
        const QString level = choices.levelNames().value(1);
        QVERIFY(choices.chooseLevel(level));
        QSqlQuery won(store().database());
        // Twelve winners are written straight into the store for that level, and its amount is set
        // to 12. The level is then full, so the statistics line has numbers to show and checkQuota
        // has a refusal to give.
        QVERIFY(won.prepare(QStringLiteral("insert into wz(wz, prize) values(?, ?)")));
        for (int i = 0; i < 12; ++i) {
            won.addBindValue(QStringLiteral("Guest %1").arg(i));
            won.addBindValue(level);
            QVERIFY(won.exec());
        }
        QVERIFY(QSqlQuery(store().database())
                    .exec(QStringLiteral("update jxmc set amount=12 where name='%1'").arg(level)));
        // recount rereads the counts that were changed directly in the database.
        choices.recount();
        QString text;
        if (kind == QLatin1String("winners")) {
            text = choices.statisticsLine();
        } else if (kind == QLatin1String("redraw")) {
            // The redraw notice is translated in the StageWindow context, so the Chinese rows get
            // the Chinese text.
            text = QCoreApplication::translate(
                       "StageWindow", "Redraw %1 place(s) of %2: clear the screen and draw.")
                       .arg(1)
                       .arg(level);
        } else {
            const std::optional<Messages> refusal = choices.checkQuota();
            QVERIFY(refusal);
            // The last message of the refusal is the text that is shown.
            text = refusal->constLast().text;
        }
        QVERIFY(!text.isEmpty());
        StageToolbar *toolbar = stage->toolbar();
        toolbar->showNotice(text);
        auto *line = qobject_cast<StatusLine *>(toolbar->statusLabel());
        QVERIFY(line);
        QTRY_VERIFY(line->isVisible());
        QCOMPARE(line->text(), text);
        // The tooltip always holds the whole text, even when the line is cut.
        QCOMPARE(line->toolTip(), text);

        const QRect shown = line->geometry();
        QVERIFY2(toolbar->rect().contains(shown), "the line leaves the toolbar");
        // The line must sit between the draw button and the winners box.
        QVERIFY2(shown.left() > toolbar->drawButton()->geometry().right(),
                 "the line runs under the draw button");
        QVERIFY2(shown.right() < toolbar->winnersBox()->geometry().left(),
                 "the line runs under the winners box");
        const QStringList lines = line->shownLines();
        QVERIFY(!lines.isEmpty() && lines.size() <= 2);
        // Shrinking stops at smallestPixelSize; a text that is still too long is cut instead.
        QVERIFY(line->shownFont().pixelSize() >= StatusLine::smallestPixelSize);
        const QFontMetrics metrics(line->shownFont());
        for (const QString &row : lines)
            QVERIFY2(metrics.horizontalAdvance(row) <= shown.width(), qPrintable(row));
        // Spaces are removed before comparing, since breaking the text into two rows may drop the
        // space at the break.
        const bool whole = lines.join(QString()).remove(QLatin1Char(' ')) ==
                           QString(text).remove(QLatin1Char(' '));
        // The two lines of the narrowest strip hold the winners' line and the redraw notice.
        if (kind != QLatin1String("refusal"))
            QVERIFY2(whole,
                     qPrintable(lines.join(QLatin1Char('|')) + QStringLiteral(" %1x%2 spacing %3")
                                                                   .arg(shown.width())
                                                                   .arg(shown.height())
                                                                   .arg(metrics.lineSpacing())));
        else if (!whole)
            QVERIFY(lines.constLast().endsWith(QChar(0x2026)));

        // Each blink colour must reach a contrast of at least 4.5 against the plate while keeping
        // its hue.
        for (const QColor &blink : {QColor(Qt::red), QColor(Qt::yellow), QColor(Qt::blue)}) {
            toolbar->setStatusColor(blink);
            QVERIFY(StatusLine::contrast(line->shownColor(), StatusLine::plateColor()) >= 4.5);
            QCOMPARE(line->shownColor().hslHue(), blink.hslHue());
        }
        // The plate is painted under the text, whatever the skin paints the strip with.
        const QImage picture = line->grab().toImage();
        // A pixel 3 pixels in from the left, at mid height, falls on the plate and not on the
        // text.
        QCOMPARE(QColor(picture.pixel(3, picture.height() / 2)), StatusLine::plateColor());
        keepScreenshot(*stage, QStringLiteral("status-%1-%2").arg(chinese ? "zh" : "en", kind));
    }

    // A level's prize: large in the middle while the operator announces it, small in the
    // stage's top corner while the candidates scroll, above the winners at the reveal; never
    // over a line or a photo.
    void prizeKeepsClearOfTheDraw_data()
    {
        // Text and photo draws with small and large batches, plus one of each in Chinese.
        QTest::addColumn<bool>("photos");
        QTest::addColumn<int>("winners");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("text 1") << false << 1 << false;
        QTest::newRow("text 1 zh") << false << 1 << true;
        QTest::newRow("text 5") << false << 5 << false;
        QTest::newRow("text 40") << false << 40 << false;
        QTest::newRow("photo 1") << true << 1 << false;
        QTest::newRow("photo 1 zh") << true << 1 << true;
        QTest::newRow("photo 6") << true << 6 << false;
        QTest::newRow("photo 12") << true << 12 << false;
    }
    void prizeKeepsClearOfTheDraw()
    {
        QFETCH(bool, photos);
        QFETCH(int, winners);
        QFETCH(bool, chinese);
        QVERIFY(Language::install(*qApp, chinese ? QLocale(QLocale::Chinese, QLocale::China)
                                                 : QLocale(QLocale::English)));
        auto stage = openStage(QByteArray("[prize]\nmode=") + (photos ? "0" : "1") +
                                   "\nShowWinner=1\nFontName=Arial\nFontSize=60\n",
                               false);
        // Text mode gets 60 lines, enough for the batch of 40; photo mode stops at 14 photos,
        // enough for the batch of 12.
        for (int i = 0; i < 60; ++i) {
            if (!photos) {
                STORE_OK(store().texts().insertText(QStringLiteral("张伟 %1").arg(1380000 + i)));
                continue;
            }
            if (i >= 14)
                break;
            const QString path = m_fixture.folder().filePath(QStringLiteral("p%1.jpg").arg(i));
            QVERIFY(Portraits::save(i, path));
            STORE_OK(store().photos().insertPhoto(QStringLiteral("Ouyang %1").arg(i), path, {}));
        }
        // A level without a prize shows none.
        QVERIFY(!stage->prizeView()->isVisible());
        // The prize is given once the stage is open, to the level that is currently chosen.
        givePrize(*stage, chinese ? QStringLiteral("iPhone 16 · 销售部赞助")
                                  : QStringLiteral("iPhone 16 · sponsored by Sales"));
        const QString name = QStringLiteral("%1-%2%3")
                                 .arg(photos ? "photo" : "text")
                                 .arg(winners)
                                 .arg(chinese ? "-zh" : "");
        PrizeView *prize = stage->prizeView();
        const QRect stageRect = visibleStage(*stage);
        QVERIFY(prize->isVisible());
        QCOMPARE(prize->phase(), PrizeLayout::Phase::Announce);
        const QRect announced(prize->mapTo(stage.get(), QPoint(0, 0)), prize->size());
        checkSeen(*stage, announced, QStringLiteral("the announced prize"));
        // While it is announced the prize is large, with its picture at least 40 % of the stage's
        // height, and centred within 2 pixels.
        QVERIFY(prize->layout().picture.height() >= stageRect.height() * 0.4);
        QVERIFY(std::abs(announced.center().x() - stageRect.center().x()) <= 2);
        // The description is shown in full, not shortened.
        QCOMPARE(prize->layout().shown, prize->description());
        // Clear of the event's titles, where they leave the room.
        for (TitleId id : {TitleId::Main, TitleId::Vice1, TitleId::Vice2}) {
            StageTitle *title = stage->title(id);
            if (title->isVisible())
                QVERIFY2(!announced.intersects(
                             QRect(title->mapTo(stage.get(), QPoint(0, 0)), title->size())),
                         qPrintable(title->text()));
        }
        keepScreenshot(*stage, QStringLiteral("prize-%1-before").arg(name));

        stage->toolbar()->winnersBox()->setValue(winners);
        QVERIFY(stage->pressDrawButton());
        QCOMPARE(prize->phase(), PrizeLayout::Phase::Scroll);
        // While the candidates scroll, the prize stays above PrizeLayout's band for this panel and
        // starts in the stage's left quarter.
        const int band = PrizeLayout::band(stage->stagePanel()->size(), true);
        QVERIFY(prize->geometry().bottom() < band);
        QVERIFY(prize->geometry().left() < stageRect.width() / 4);
        checkClear(*stage, QStringLiteral("while it scrolls"));
        keepScreenshot(*stage, QStringLiteral("prize-%1-scroll").arg(name));

        QVERIFY(stage->pressDrawButton());
        QCOMPARE(prize->phase(), PrizeLayout::Phase::Reveal);
        // In photo mode the congratulation is stopped, so the reveal is checked in its final
        // layout.
        if (photos)
            stage->photoDraw().congratulation().stop();
        QVERIFY(prize->geometry().bottom() < band);
        checkClear(*stage, QStringLiteral("at the reveal"));
        stage->stagePanel()->repaint();
        keepScreenshot(*stage, QStringLiteral("prize-%1-reveal").arg(name));
    }

    // One to three text winners are the moment of the draw: large, under the level they won.
    // More are laid out as before.
    void fewTextWinnersShowLargeUnderTheirLevel_data()
    {
        QTest::addColumn<int>("winners");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("1") << 1 << false;
        QTest::newRow("1 zh") << 1 << true;
        QTest::newRow("3") << 3 << false;
        QTest::newRow("5") << 5 << false;
    }
    void fewTextWinnersShowLargeUnderTheirLevel()
    {
        QFETCH(int, winners);
        QFETCH(bool, chinese);
        QVERIFY(Language::install(*qApp, chinese ? QLocale(QLocale::Chinese, QLocale::China)
                                                 : QLocale(QLocale::English)));
        auto stage = openStage("[prize]\nmode=1\nFontName=Arial\nFontSize=60\n", false);
        for (int i = 0; i < 20; ++i)
            STORE_OK(store().texts().insertText(QStringLiteral("张伟 %1").arg(1380000 + i)));
        OperatorChoices &choices = stage->controller().choices();
        // The grand prize, as the shipped levels name it in each language.
        const QString level = chinese ? QStringLiteral("一等奖") : QStringLiteral("First Prize");
        QVERIFY(choices.chooseLevel(level));
        stage->toolbar()->winnersBox()->setValue(winners);
        QVERIFY(stage->pressDrawButton());
        // The font the candidates scroll in, kept to compare with the reveal for larger batches.
        const int scrolling = stage->stageText()->layout().font.pointSize();
        QVERIFY(stage->pressDrawButton());
        const StageTextLayout::Result &layout = stage->stageText()->layout();
        QCOMPARE(layout.lines.size(), winners);
        QVERIFY(layout.fits);
        // 60 points scaled to this stage's height, the size an ordinary reveal works from.
        const int configured = StageTextLayout::scaledPointSize(60, stage->stagePanel()->height());
        // Above mostLarge the reveal has no heading and keeps the scrolling font.
        if (winners > StageTextLayout::mostLarge) {
            QVERIFY(layout.heading.text.isEmpty());
            QCOMPARE(layout.font.pointSize(), scrolling);
            return;
        }
        QCOMPARE(layout.heading.text, level);
        // A few winners are shown at no less than twice the scaled size, each under a heading that
        // names their level.
        QVERIFY2(
            layout.font.pointSize() >= 2 * configured,
            qPrintable(
                QStringLiteral("%1 pt against %2").arg(layout.font.pointSize()).arg(configured)));
        checkSeen(*stage, inWindow(*stage, stage->stageText(), layout.heading.rect), level);
        for (const StageTextLayout::Line &line : layout.lines) {
            checkSeen(*stage, inWindow(*stage, stage->stageText(), line.rect), line.text);
            QVERIFY(layout.heading.rect.bottom() <= line.rect.top());
        }
        keepScreenshot(*stage,
                       QStringLiteral("text-large-%1%2").arg(winners).arg(chinese ? "-zh" : ""));
    }

    // Title positions in the ini that lie beyond the screen are still drawn on the stage, and the
    // ini is not rewritten.
    void titlesStayOnTheStage()
    {
        // Positions chosen on a larger screen, and one far out of reach.
        auto stage = openStage("[MainTitle]\nContent=Annual Gala\nX=3000\nY=5\n"
                               "[ViceTitle1]\nContent=Sub\nX=999999\nY=10\n",
                               false);
        for (TitleId id : {TitleId::Main, TitleId::Vice1}) {
            StageTitle *title = stage->title(id);
            checkSeen(*stage, QRectF(title->mapTo(stage.get(), QPoint(0, 0)), title->size()),
                      title->text());
        }
        // The stored positions are the operator's and stay as they were.
        IniDocument document;
        document.load(m_fixture.context().settings().iniFile());
        // The stored X is still 3000, though the title is drawn elsewhere.
        QCOMPARE(document.value(QStringLiteral("MainTitle"), QStringLiteral("X")),
                 std::optional<QString>(QStringLiteral("3000")));
        // A smaller stage (another screen) keeps them inside too.
        stage->showNormal();
        // The window is halved after showNormal; QTRY waits until the panel has been laid out to
        // the window's new width.
        stage->resize(stage->width() / 2, stage->height() / 2);
        QTRY_COMPARE(stage->stagePanel()->width(), stage->width());
        StageTitle *main = stage->title(TitleId::Main);
        checkSeen(*stage, QRectF(main->mapTo(stage.get(), QPoint(0, 0)), main->size()),
                  main->text());
    }
};

QTEST_MAIN(TestStageFit)
#include "tst_stagefit.moc"
