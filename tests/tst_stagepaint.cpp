/*
 * Checks how the stage paints, as a Qt test whose private slots run in order, each `_data` slot
 * feeding rows to the test of the same name. An `OutlinedText` is drawn onto a plain image and
 * compared, pixel by pixel, with a reference that strokes and fills a `QPainterPath` of the same
 * glyphs. `StageTextLayout::refit` is checked against a fresh `fit`. Whole `StageWindow`s run a
 * scroll tick, void a revealed winner and clear the stage. A lone `PhotoSlot` is checked over a
 * `StagePanel`. `PaintWatch` and `area` turn the paint events a widget receives into regions and
 * pixel counts, so the tests can tell which parts were painted again.
 */
#include "app/widgets/StageWindow.h"
#include "content/TextEntries.h"
#include "context/AppContext.h"
#include "stage/StageTextLayout.h"
#include "stage/widgets/OutlinedText.h"
#include "stage/widgets/PhotoSlot.h"
#include "stage/widgets/StagePanel.h"
#include "stage/widgets/StageTextView.h"
#include "stage/widgets/StageToolbar.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"
#include "support/Portraits.h"
#include "support/ScriptedPrompter.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"
#include "support/TestStage.h"

#include <QComboBox>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>

namespace {
// Every canvas, and the slot test's background, starts in this colour, so any pixel of the
// reference image that differs from it counts as ink.
const QColor ground(0x33, 0x66, 0x99);

QImage canvas(const QSize &size, qreal ratio)
{
    // The image holds size times ratio device pixels, while `setDevicePixelRatio` keeps painter
    // coordinates logical: 300x60 at ratio 2 gives a 600x120 image drawn in 300x60 units.
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(ground);
    return image;
}

// The outline as the painter strokes a path of the glyphs, the letters filled over it.
QImage stroked(const QString &text, const OutlinedText::Style &style, const QPointF &origin,
               const QSize &size)
{
    QImage image = canvas(size, style.devicePixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addText(origin, style.font, text);
    // The stroke goes down first, and the fill then covers the inner half of the pen, so only the
    // outer half shows as the outline.
    painter.strokePath(
        path, QPen(style.outline, style.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, style.fill);
    return image;
}

// Records the regions a widget paints.
class PaintWatch : public QObject {
public:
    // Watches only the events sent to this one widget, so paints of its child widgets are not
    // recorded here.
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->region());
        // Returning false lets the widget go on to paint; the filter only records the region.
        return false;
    }
};

// A region's rects do not overlap, so the sum of their areas is its pixel count; the 64-bit
// product keeps a large width times height from overflowing.
qint64 area(const QRegion &region)
{
    qint64 sum = 0;
    for (const QRect &rect : region)
        sum += qint64(rect.width()) * rect.height();
    return sum;
}
} // namespace

// The stage's painting: outlined text that looks as a stroked path of its glyphs does, and a
// scroll tick that repaints what it changed at once, not the whole stage.
class TestStagePaint : public QObject {
    Q_OBJECT

private:
    // With STAGE_SCREENSHOTS set to a folder, a picture of the stage is left there.
    static void keepScreenshot(StageWindow &stage, const QString &name)
    {
        // Unset or empty, no picture is saved.
        const QString folder = qEnvironmentVariable("STAGE_SCREENSHOTS");
        if (!folder.isEmpty())
            stage.grab().save(QStringLiteral("%1/%2.png").arg(folder, name));
    }

private Q_SLOTS:
    void outlinedTextLooksLikeAStrokedPath_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<qreal>("penWidth");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QPointF>("origin");
        // The rows mix fractional origins, a bold small size, a serif family, a device pixel ratio
        // of 2 and characters that DejaVu Sans must take from another font.
        QTest::newRow("a large stage line")
            << QStringLiteral("Guest 0012345 Ticket 13800012345") << QStringLiteral("DejaVu Sans")
            << 80 << false << QColor(Qt::black) << 6.0 << 1.0 << QPointF(20.25, 100.5);
        QTest::newRow("a photo's name, bold and small")
            << QStringLiteral("Entrant 4711") << QStringLiteral("DejaVu Sans") << 16 << true
            << QColor(Qt::white) << 2.0 << 1.0 << QPointF(3.5, 30);
        QTest::newRow("a batch line off the pixel grid")
            << QStringLiteral("Guest 0999999 Ticket 13800999999") << QStringLiteral("DejaVu Serif")
            << 21 << false << QColor(255, 255, 0) << 3.0 << 1.0 << QPointF(7.4, 41.3);
        QTest::newRow("a high density screen")
            << QStringLiteral("Prize Winner") << QStringLiteral("DejaVu Sans") << 40 << false
            << QColor(Qt::red) << 4.0 << 2.0 << QPointF(10, 60);
        QTest::newRow("letters from a fallback font")
            << QStringLiteral("年会 Gala 抽奖") << QStringLiteral("DejaVu Sans") << 48 << false
            << QColor(Qt::white) << 4.0 << 1.0 << QPointF(12, 70);
    }
    void outlinedTextLooksLikeAStrokedPath()
    {
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(QColor, fill);
        QFETCH(qreal, penWidth);
        QFETCH(qreal, ratio);
        QFETCH(QPointF, origin);
        QFont font(family);
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        // The outline contrasts with the fill: black (lightness 0) gets a white outline at alpha
        // 220, while yellow (255,255,0), with lightness exactly 0.5, gets a black one.
        const QColor outline =
            fill.lightnessF() < 0.5 ? QColor(255, 255, 255, 220) : QColor(0, 0, 0, 220);
        const OutlinedText::Style style{font, fill, outline, penWidth, ratio};
        // A generous canvas of pixelSize per character: for "Entrant 4711" at 16 pixels from (3.5,
        // 30), that is 3 + 16*12 = 195 by 30 + 16 = 46.
        const QSize size(int(origin.x()) + pixelSize * text.size(), int(origin.y()) + pixelSize);
        // A line starts on a whole device pixel.
        const QPointF start(std::round(origin.x() * ratio) / ratio,
                            std::round(origin.y() * ratio) / ratio);
        const QImage expected = stroked(text, style, start, size);

        const OutlinedText line(text, style, origin);
        QImage drawn = canvas(size, ratio);
        {
            QPainter painter(&drawn);
            line.draw(painter);
        }
        // Pixels of ink, pixels of ink outside the line's rect, and pixels that differ visibly.
        qint64 ink = 0, outside = 0, different = 0, sum = 0;
        // The line's rect is scaled by the ratio, corner and size alike, to compare it with image
        // pixel coordinates.
        const QRect rect((QPointF(line.rect().topLeft()) * ratio).toPoint(),
                         (QSizeF(line.rect().size()) * ratio).toSize()); // in the image's pixels
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb want = expected.pixel(x, y);
                const QRgb got = drawn.pixel(x, y);
                // Ink is counted from the reference only; every such pixel must lie inside the
                // line's rect, so the rect has to hold the whole outline, pen included.
                if (want != ground.rgb()) {
                    ++ink;
                    outside += rect.contains(x, y) ? 0 : 1;
                }
                // A pixel's difference is its largest difference in any one colour channel.
                const int diff = std::max({std::abs(qRed(want) - qRed(got)),
                                           std::abs(qGreen(want) - qGreen(got)),
                                           std::abs(qBlue(want) - qBlue(got))});
                sum += diff;
                different += diff > 48 ? 1 : 0;
            }
        }
        // More than 200 ink pixels shows that something was drawn. Fewer than one ink pixel in a
        // hundred may differ by over 48. The summed difference, taken over the whole canvas, must
        // average under 3 per ink pixel.
        QVERIFY(ink > 200);
        QCOMPARE(outside, 0);
        QVERIFY2(different * 100 < ink,
                 qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(different).arg(ink)));
        QVERIFY2(
            sum < ink * 3,
            qPrintable(
                QStringLiteral("mean difference %1 over the ink").arg(double(sum) / double(ink))));
    }

    // A tick keeps the size and columns of the last while its names fit them, and lays out
    // afresh when one does not or when the batch, the area or the font changes.
    void aTickKeepsTheSizeWhileTheNamesFit_data()
    {
        QTest::addColumn<QStringList>("next");
        QTest::addColumn<QRectF>("area");
        QTest::addColumn<bool>("kept");
        const QRectF area(0, 0, 1000, 600);
        const QStringList shorter{QStringLiteral("Ann"), QStringLiteral("Bo"),
                                  QStringLiteral("Cy")};
        QTest::newRow("shorter names keep the size") << shorter << area << true;
        QTest::newRow("a longer name lays out afresh")
            << QStringList{QStringLiteral("Ann"), QStringLiteral("Bartholomew Montgomery-Smythe"),
                           QStringLiteral("Cy")}
            << area << false;
        // Two names where the first layout had three.
        QTest::newRow("another count lays out afresh") << shorter.mid(0, 2) << area << false;
        // The same shorter names, but in an area 800 wide instead of 1000.
        QTest::newRow("another area lays out afresh") << shorter << QRectF(0, 0, 800, 600) << false;
    }
    void aTickKeepsTheSizeWhileTheNamesFit()
    {
        QFETCH(QStringList, next);
        QFETCH(QRectF, area);
        QFETCH(bool, kept);
        using Flow = StageModel::TextFlow;
        // Starting at 90 points makes the long names force a shrink, which the next check relies
        // on.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(90);
        const QStringList first{QStringLiteral("Annabel Lee Winterbottom"),
                                QStringLiteral("Bob Dylan Zimmerman"),
                                QStringLiteral("Cyrus Vance Roberts")};
        const StageTextLayout::Result before =
            StageTextLayout::fit(first, Flow::Candidates, QRectF(0, 0, 1000, 600), font);
        QVERIFY(before.fits);
        QVERIFY(before.font.pointSize() < 90); // shrunk, so shorter names would fit larger
        const StageTextLayout::Result fresh =
            StageTextLayout::fit(next, Flow::Candidates, area, font);
        // `refit` gets the earlier result, which it may keep; `fresh` is what a layout from
        // scratch gives for the same input.
        const StageTextLayout::Result after =
            StageTextLayout::refit(next, Flow::Candidates, area, font, before);
        // Laid out afresh, the shorter names would be larger: keeping the size is seen.
        QVERIFY(!kept || fresh.font.pointSize() > before.font.pointSize());
        const StageTextLayout::Result &expected = kept ? before : fresh;
        QCOMPARE(after.font.pointSize(), expected.font.pointSize());
        QCOMPARE(after.columns, expected.columns);
        QVERIFY(after.fits);
        QCOMPARE(after.lines.size(), next.size());
        for (qsizetype i = 0; i < next.size(); ++i) {
            QCOMPARE(after.lines[i].text, next[i]);
            // Whichever way the result came, each line must lie wholly inside the area it was
            // given.
            QVERIFY(area.contains(after.lines[i].rect));
        }
    }

    // The lines of a tick are on screen when the tick returns, and the background is painted
    // again only under the lines that changed.
    void aTickRepaintsOnlyItsLines()
    {
        TempProgramFolder folder;
        // The same settings as the text-draw row of the voided winner test, so the stage scrolls
        // lines of text.
        folder.writeFile(QStringLiteral("prize.ini"), "[prize]\nmode=1\n");
        const std::unique_ptr<AppContext> owner = TestStage::context(folder);
        AppContext &context = *owner;
        STORE_OK(context.openDatabase());
        // The store gets generated text entries, so the scroll has names to show.
        QVERIFY(TextEntries(context.store()).generateTexts(QStringLiteral("Ticket "), 1, 50).ok);
        ScriptedPrompter prompter;
        StageWindow stage(context, prompter);
        // The window lives on the stack, so closing it must not delete it.
        stage.setAttribute(Qt::WA_DeleteOnClose, false);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        // Letting the event loop run briefly lets the window's first paints finish before the
        // watch starts recording.
        QTest::qWait(50);
        StagePanel *panel = stage.stagePanel();
        const auto *text = panel->findChild<StageTextView *>();
        QVERIFY(text);
        PaintWatch watch(panel);

        QVERIFY(stage.pressDrawButton()); // the scroll starts with a pick
        QVERIFY(stage.controller().isScrolling());
        // Exactly one paint event by the time the press returns: the tick painted at once, not
        // later through the event loop.
        QCOMPARE(watch.regions.size(), 1);
        const QRegion first = watch.regions.constFirst();
        QVERIFY(!text->layout().lines.isEmpty());
        // Each line's rect, widened to whole pixels, must be in the painted region, and the region
        // must cover under half the panel.
        for (const StageTextLayout::Line &line : text->layout().lines)
            QVERIFY(first.intersects(line.rect.toAlignedRect()));
        QVERIFY2(area(first) < area(QRegion(panel->rect())) / 2,
                 qPrintable(QStringLiteral("a tick painted %1 of %2 pixels")
                                .arg(area(first))
                                .arg(area(QRegion(panel->rect())))));
        // The second press stops the scroll, so the test does not end while it runs.
        QVERIFY(stage.pressDrawButton()); // the stop
    }

    // Voiding a winner just revealed changes nothing the audience sees but the mark on that
    // winner, in their place, until the stage is cleared: every other photo or line stays where
    // it was. The clear then sets up the redraw of the open place.
    void aVoidedWinnerIsMarkedWhereTheyAre_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::newRow("photo draw") << true;
        QTest::newRow("text draw") << false;
    }
    void aVoidedWinnerIsMarkedWhereTheyAre()
    {
        QFETCH(bool, photos);
        TempProgramFolder folder;
        folder.writeFile(QStringLiteral("prize.ini"),
                         photos ? "[prize]\nmode=0\nShowWinner=1\n" : "[prize]\nmode=1\n");
        auto context = TestStage::context(folder);
        ScriptedPrompter prompter;
        STORE_OK(context->openDatabase());
        DrawStore &store = context->store();
        const QString level = QStringLiteral("First Prize");
        // Sets the count of the "First Prize" level to 3 straight in the database, so three
        // winners can be drawn.
        QVERIFY(QSqlQuery(store.database())
                    .exec(QStringLiteral("update jxmc set amount=3 where name='First Prize'")));
        // Eight entrants: in photo mode each gets a portrait file and a photo entry, otherwise a
        // text entry.
        for (int i = 0; i < 8; ++i) {
            const QString name = QStringLiteral("Guest %1").arg(i);
            const QString path = folder.filePath(QStringLiteral("g%1.jpg").arg(i));
            if (photos) {
                QVERIFY(Portraits::save(i, path));
                STORE_OK(store.photos().insertPhoto(name, path, {}));
            } else {
                STORE_OK(store.texts().insertText(name));
            }
        }
        auto stage = TestStage::show(*context, prompter, TestStage::Show::Maximized);
        stage->toolbar()->awardList()->setCurrentText(level);
        // Three winners, then a start and a stop, leave three revealed.
        stage->toolbar()->winnersBox()->setValue(3);
        QVERIFY(stage->pressDrawButton()); // start
        QVERIFY(stage->pressDrawButton()); // stop
        QCOMPARE(stage->controller().revealedWinners().size(), 3);
        // The level moves on while the winners are still shown.
        stage->toolbar()->awardList()->setCurrentIndex(0);
        const QString nextLevel = stage->toolbar()->awardList()->currentText();
        // Index 0 must be a level other than the one drawn, or the check that voiding leaves the
        // level alone would prove nothing.
        QVERIFY(nextLevel != level);

        // Places and names of the three shown winners, and the text layout, are kept to compare
        // after the void.
        QList<QRect> frames;
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            frames.append(stage->photoSlot(i)->geometry());
            names.append(stage->photoSlot(i)->name());
        }
        const StageTextLayout::Result before = stage->stageText()->layout();
        // The prompter's answers are queued before `voidRevealed` asks: the choice at index 1 and
        // the reason "absent".
        prompter.choiceAnswers.enqueue(1); // the second winner
        prompter.textAnswers.enqueue(QStringLiteral("absent"));
        QVERIFY(stage->voidRevealed());
        // The prompter must show no message; any shown are joined with '|' into the failure text.
        QVERIFY2(prompter.shownTexts().isEmpty(), qPrintable(prompter.shownTexts().join('|')));
        QVERIFY(stage->toolbar()->statusLabel()->text().contains(QStringLiteral("Redraw 1")));

        // Nothing moved: the same winners where they were, the second one marked.
        QCOMPARE(stage->toolbar()->winnersBox()->value(), 3);
        QCOMPARE(stage->toolbar()->awardList()->currentText(), nextLevel);
        if (photos) {
            for (int i = 0; i < 3; ++i) {
                PhotoSlot *slot = stage->photoSlot(i);
                QVERIFY(slot->isVisible());
                QVERIFY(slot->isShowingCandidate() && slot->hasPicture());
                QCOMPARE(slot->geometry(), frames.at(i));
                QCOMPARE(slot->name(), names.at(i));
                QCOMPARE(slot->isVoided(), i == 1);
            }
        } else {
            const StageTextLayout::Result &after = stage->stageText()->layout();
            QCOMPARE(after.lines.size(), 3);
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(after.lines[i].text, before.lines[i].text);
                QCOMPARE(after.lines[i].rect, before.lines[i].rect);
            }
            QCOMPARE(stage->stageText()->voidedLines(), QList<int>{1});
            // The tag is beside the line, on the stage, over no other line.
            const QRect tag = stage->stageText()->voidTagRect(1);
            QVERIFY(!tag.isNull());
            QVERIFY(stage->stageText()->rect().contains(tag));
            for (int i : {0, 2})
                QVERIFY(!tag.intersects(after.lines[i].rect.toAlignedRect()));
            QVERIFY(stage->stageText()->voidTagRect(0).isNull());
        }
        // An immediate repaint, so that the saved screenshot shows the mark.
        stage->stagePanel()->repaint();
        keepScreenshot(*stage, QStringLiteral("void-%1").arg(photos ? "photos" : "texts"));

        // The clear sets up the redraw: the voided level, one winner; the mark is gone.
        QVERIFY(stage->pressDrawButton());
        QCOMPARE(stage->toolbar()->awardList()->currentText(), level);
        QCOMPARE(stage->toolbar()->winnersBox()->value(), 1);
        for (int i = 0; i < StageWindow::slotCount; ++i)
            QVERIFY(!stage->photoSlot(i)->isVoided());
        QVERIFY(stage->stageText()->voidedLines().isEmpty());
    }

    // A photo slot on the stage: its picture where the layout puts it, the stage showing around
    // it and through its transparent parts, and the stage's background left unpainted only
    // under an opaque picture.
    void aSlotShowsItsPictureOverTheStage_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<QColor>("centre");
        QTest::addColumn<QColor>("side"); // at the left edge of the picture's part of the frame
        QTest::addColumn<bool>("stageUnder");
        const QColor red(Qt::red);
        // The tile: black at 110 of 255 over the ground.
        const QColor tile(0x33 * 145 / 255, 0x66 * 145 / 255, 0x99 * 145 / 255);
        // An opaque photo kept in proportion shows ground at the side of its part of the frame;
        // filling the frame puts red there as well. In neither case is the stage painted under the
        // centre.
        QTest::newRow("an opaque photo keeps its proportions")
            << "opaque" << false << red << ground << false;
        QTest::newRow("an opaque photo fills the frame") << "opaque" << true << red << red << false;
        // A fully transparent photo shows the ground everywhere, so the stage must be painted
        // under it.
        QTest::newRow("a photo with transparent parts")
            << "transparent" << true << ground << ground << true;
        QTest::newRow("no photo, a tile") << "none" << false << tile << ground << true;
    }
    void aSlotShowsItsPictureOverTheStage()
    {
        QFETCH(QString, picture);
        QFETCH(bool, fill);
        QFETCH(QColor, centre);
        QFETCH(QColor, side);
        QFETCH(bool, stageUnder);
        StagePanel panel;
        panel.resize(300, 250);
        // A plain 16 by 16 background in the ground colour, so any part of the stage that shows
        // reads as ground.
        QPixmap background(16, 16);
        background.fill(ground);
        panel.setBackground(background);
        auto *slot = new PhotoSlot(&panel);
        // The slot covers the whole panel, so the picture's part and the name's part both lie on
        // it.
        slot->setGeometry(panel.rect());
        slot->setFill(fill);
        QPixmap photo;
        if (picture != QStringLiteral("none")) {
            // The opaque picture has no alpha channel and is filled red; the other is
            // premultiplied ARGB, filled fully transparent.
            QImage image(100, 100,
                         picture == QStringLiteral("opaque") ? QImage::Format_RGB32
                                                             : QImage::Format_ARGB32_Premultiplied);
            image.fill(picture == QStringLiteral("opaque") ? QColor(Qt::red)
                                                           : QColor(Qt::transparent));
            photo = QPixmap::fromImage(image);
        }
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The watch starts after the panel is shown, so only the paints that follow the new
        // candidate are recorded.
        PaintWatch watch(&panel);
        slot->setCandidate(photo, QStringLiteral("Ann"));
        // Pending updates of the panel are delivered now, so the paint happens before the grab, as
        // during a tick.
        QCoreApplication::sendPostedEvents(&panel, QEvent::UpdateRequest); // as a tick paints
        const QImage shot = panel.grab().toImage();
        const QRect area = slot->pictureRect();
        // Three levels per channel allow for rounding in blending and scaling.
        const auto near = [](QRgb got, const QColor &want) {
            return std::abs(qRed(got) - want.red()) <= 3 &&
                   std::abs(qGreen(got) - want.green()) <= 3 &&
                   std::abs(qBlue(got) - want.blue()) <= 3;
        };
        QVERIFY2(near(shot.pixel(area.center()), centre),
                 qPrintable(QColor(shot.pixel(area.center())).name()));
        // Three pixels in from the left edge of the picture's part, halfway down.
        const QPoint edge(area.left() + 3, area.center().y());
        QVERIFY2(near(shot.pixel(edge), side), qPrintable(QColor(shot.pixel(edge)).name()));
        QVERIFY(!watch.regions.isEmpty());
        QRegion painted;
        // The union of every recorded region is what was painted after the change.
        for (const QRegion &region : std::as_const(watch.regions))
            painted += region;
        // The stage was painted under the picture's centre exactly when the row says it shows
        // there.
        QCOMPARE(painted.contains(area.center()), stageUnder);
        QVERIFY(painted.contains(slot->nameRect().center())); // around the picture, always
    }
};

// Builds the application object and runs every private slot, each once per row its `_data` slot
// adds.
QTEST_MAIN(TestStagePaint)
#include "tst_stagepaint.moc"
