/*
 * Tests the audit sheet in two ways. The first builds a real journal through the store (imports, a
 * preset, seeded draws, a void and its redraw, and a level's prize text), loads the sheet from the
 * context, prints it to PDF and reads the text back with the pdftotext tool. The second builds the
 * sheet's facts by hand and checks its HTML as a QTextDocument renders it. Helpers strip
 * whitespace so that layout-wrapped text still compares, build journal rows and winners, and read
 * a phrase's grey and strike-out marks.
 */
#include "content/PresetWinners.h"
#include "context/AppContext.h"
#include "reports/AuditSheet.h"
#include "stage/SeededRandom.h"
#include "store/AwardLevelStore.h"
#include "store/DrawJournal.h"
#include "store/PhotoStore.h"
#include "store/PresetStore.h"
#include "store/TextStore.h"
#include "store/WinnerVoids.h"
#include "support/DrivenStop.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QColor>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <utility>

namespace {

// Removes every whitespace character, so "Second Prize" becomes "SecondPrize". Callers apply it to
// both sides, since the layout output may pad or split names across columns.
QString withoutSpaces(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// The sheet's text as a reader of the PDF gets it.
QString pdfText(const QString &pdf)
{
    QProcess process;
    // Passing "-" as the output writes to stdout, and -layout keeps the page's columns in reading
    // order.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), pdf,
                   QStringLiteral("-")});
    // A start failure, a run longer than 30 seconds or a nonzero exit all give an empty string,
    // which the caller reports as "pdftotext read nothing".
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

JournalWinner winner(qint64 id, const QString &name, const QString &level, bool preset = false)
{
    return {id, name, QString(), level, preset};
}

// Derives each field from seq. For seq 1 the time is 20:01, the pool size is 99, the digest is 64
// '1's and the hash is "h1". Only a single-digit seq keeps the minute two digits.
JournalEntry row(qint64 seq, const QString &kind, const QString &level,
                 const QList<JournalWinner> &winners)
{
    JournalEntry e;
    e.seq = seq;
    e.local = QStringLiteral("2026-12-13T20:0%1:00.000+08:00").arg(seq);
    e.kind = kind;
    e.mode = QStringLiteral("text");
    e.level = level;
    e.winners = winners;
    e.poolSize = 100 - seq;
    e.poolDigest = QStringLiteral("%1").arg(seq).repeated(64).left(64);
    e.hash = QStringLiteral("h%1").arg(seq);
    return e;
}

// How the document shows `text`: whether greyed, whether struck through.
std::pair<bool, bool> marking(const QTextDocument &document, const QString &text)
{
    // Only the first match counts. A text that is not found reads as plain.
    const QTextCursor found = document.find(text);
    if (found.isNull())
        return {false, false};
    QTextCursor inside(found);
    // A cursor's charFormat is that of the character before its position, so start+1 reads the
    // match's first character.
    inside.setPosition(found.selectionStart() + 1);
    const QTextCharFormat format = inside.charFormat();
    // Grey means exactly 0x808080 as the foreground.
    return {format.foreground().color() == QColor(0x80, 0x80, 0x80), format.fontStrikeOut()};
}

const std::pair<bool, bool> greyed{true, false};
const std::pair<bool, bool> plain{false, false};

} // namespace

// The audit sheet: every draw of the journal on a page to sign, printed to a PDF whose text
// (Chinese names and the final hash included) a reader finds.
class TestAuditSheet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A journal of several draws in both modes, with a preset, a void and its redraw, printed
    // to PDF: every draw's time, level and winners and the chain's final hash come back out.
    void pdfHoldsEveryDraw()
    {
        TempProgramFolder folder;
        // The title is checked at the end with its spaces removed, as "年会抽奖AnnualDraw".
        folder.writeFile(QStringLiteral("prize.ini"),
                         QStringLiteral("[MainTitle]\nContent=年会抽奖 Annual Draw\n").toUtf8());
        AppContext context(folder.folder());
        STORE_OK(context.openDatabase());
        DrawStore &store = context.store();
        // One name carries <, > and &, so the PDF must show them as text.
        for (const QString &name :
             {QStringLiteral("张伟"), QStringLiteral("王芳"), QStringLiteral("李强"),
              QStringLiteral("刘洋"), QStringLiteral("陈静"), QStringLiteral("Ticket <3> & co")})
            STORE_OK(store.texts().insertText(name));
        for (const QString &name : {QStringLiteral("赵敏"), QStringLiteral("Ann")})
            QVERIFY(store.photos()
                        .insertPhoto(name, QStringLiteral("/nowhere/%1.jpg").arg(name),
                                     QStringLiteral("md5-") + name)
                        .ok());
        // The entries came in as an import brings them, with its row.
        for (const PoolKind pool : {PoolKind::Texts, PoolKind::Photos})
            STORE_OK(DrawJournal(store).appendPoolChange(DrawJournal::import, pool));
        // The preset winner must show up as "黄磊#<id>[preset]" in the flattened text.
        QVERIFY(PresetWinners(store)
                    .presetText(QStringLiteral("黄磊"), QStringLiteral("一等奖"))
                    .stored);

        // A fixed seed makes the draws repeatable. Each draw must give exactly count winners, and
        // they are appended in draw order.
        SeededRandom random(15);
        const QString second = QStringLiteral("Second Prize");
        QList<CandidateDraw::Winner> drawn;
        const auto draw = [&](DrawMode mode, const QString &level, int count) {
            const auto won = DrivenStop::run(store, random, mode, level, count);
            QVERIFY(won.has_value() && won->size() == count);
            drawn += *won;
        };
        draw(DrawMode::Text, QStringLiteral("一等奖"), 2);
        draw(DrawMode::Text, second, 3);
        draw(DrawMode::Photo, QStringLiteral("Gold"), 2);
        // drawn holds 2 first-prize winners, then 3 Second Prize winners, then 2 Gold winners, so
        // index 3 is the second Second Prize winner.
        const CandidateDraw::Winner absent = drawn.at(3);
        QVERIFY(WinnerVoids(store)
                    .voidWinner(PoolKind::Texts, absent.id, WinnerVoids::absent, false)
                    .ok());
        // This fourth stop is why draws must equal 4 below.
        draw(DrawMode::Text, second, 1); // the redraw
        const StoreResult<QList<AwardLevelStore::Level>> levels = store.levels().levelsInOrder();
        STORE_OK(levels);
        QVERIFY(levels.value().size() >= 2);
        AwardLevelStore::LevelSettings prize;
        prize.description = QStringLiteral("iPhone 16 · 销售部赞助 <sponsor>");
        // The prize text goes on the last level in order, markup included, and is checked as
        // "name: description".
        STORE_OK(store.levels().setSettings(levels.value().constLast().id, prize));

        const StoreResult<AuditSheet> sheet = AuditSheet::load(context);
        STORE_OK(sheet);
        // On failure, the verdict explains why the chain did not check.
        QVERIFY2(sheet.value().facts().intact, qPrintable(sheet.value().facts().verdict));
        const QString pdf = folder.filePath(QStringLiteral("audit.pdf"));
        const Failure failed = sheet.value().writePdf(pdf);
        QVERIFY2(!failed, qPrintable(failed.text()));
        const QString text = pdfText(pdf);
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        const QString flat = withoutSpaces(text);

        const QList<JournalEntry> entries = sheet.value().facts().entries;
        int draws = 0;
        for (const JournalEntry &e : entries) {
            if (e.kind != DrawJournal::stop)
                continue;
            ++draws;
            // The time is matched in the raw text, because flattening would not remove the colons
            // but the layout could.
            const QString time = QDateTime::fromString(e.local, Qt::ISODateWithMs)
                                     .toString(QStringLiteral("HH:mm:ss"));
            QVERIFY2(text.contains(time), qPrintable(time));
            QVERIFY2(flat.contains(withoutSpaces(e.level)), qPrintable(e.level));
            // Only the first 16 characters of the pool digest are expected on the sheet.
            QVERIFY2(flat.contains(e.poolDigest.left(16)), qPrintable(e.poolDigest));
            for (const JournalWinner &w : e.winners)
                QVERIFY2(flat.contains(withoutSpaces(w.name)), qPrintable(w.name));
        }
        QCOMPARE(draws, 4);
        // Every level once at the top, in the operator's order, the prize beside its own.
        qsizetype at = -1;
        for (const AwardLevelStore::Level &level : levels.value()) {
            const qsizetype next = flat.indexOf(withoutSpaces(level.name));
            QVERIFY2(next > at, qPrintable(level.name));
            at = next;
        }
        QVERIFY(flat.contains(withoutSpaces(levels.value().constLast().name + QStringLiteral(": ") +
                                            prize.description)));
        QVERIFY(flat.contains(QRegularExpression(QStringLiteral("黄磊#\\d+\\[preset\\]"))));
        // The void shows as name, "#id", then the reason "void:absent" once spaces are removed.
        QVERIFY(flat.contains(withoutSpaces(absent.name) +
                              QStringLiteral("#%1void:absent").arg(absent.id)));
        QVERIFY(flat.contains(QStringLiteral("年会抽奖AnnualDraw")));
        // The final hash is that of the journal's last entry.
        QVERIFY(flat.contains(entries.constLast().hash));
        QVERIFY(text.contains(QStringLiteral("verify with morvestalinque audit --verify")));
        QVERIFY(text.contains(QStringLiteral("journal intact: %1 events").arg(entries.size())));
        QVERIFY(text.contains(QStringLiteral("Signature")));
    }

    // Values are text, never markup; a void greys its winner, never striking it (a line through
    // 二 reads as 三), only while it stands (an undone void leaves the winner plain); a broken
    // journal says so on the sheet.
    void sheetMarksVoidsAndEscapesNames()
    {
        const QString gold = QStringLiteral("Gold");
        AuditSheet::Facts facts;
        // The start row is dated a month before the draws, so the rows span two days and every
        // time carries its date.
        JournalEntry started = row(0, DrawJournal::journalStarted, QString(), {});
        started.local = QStringLiteral("2026-11-02T09:00:00.000+08:00");
        // Bob is voided and stays voided. Cai is voided and then undone, so Cai must end plain.
        // Winner 4's level Silver differs from the row's Gold, so it is shown in brackets.
        facts.entries = {
            started,
            row(1, DrawJournal::stop, gold,
                {winner(1, QStringLiteral("<b>Ann & Co</b>"), gold, true),
                 winner(2, QStringLiteral("Bob"), gold)}),
            row(2, DrawJournal::stop, gold,
                {winner(3, QStringLiteral("Cai"), gold),
                 winner(4, QStringLiteral("Ticket %1 %2"), QStringLiteral("Silver"))}),
            row(3, QStringLiteral("void: absent"), gold, {winner(2, QStringLiteral("Bob"), gold)}),
            row(4, DrawJournal::voided, gold, {winner(3, QStringLiteral("Cai"), gold)}),
            row(5, DrawJournal::voidUndone, gold, {winner(3, QStringLiteral("Cai"), gold)}),
        };
        // The verdict is printed after "Checked when printed:" even though the rows themselves
        // look fine.
        facts.verdict = QStringLiteral("journal broken: row 2 was edited");
        facts.printed = QDateTime(QDate(2026, 12, 13), QTime(21, 0));
        const AuditSheet sheet(facts);

        QTextDocument document;
        // Rendering the HTML shows escaped markup as literal text, so "<b>" appearing in the plain
        // text proves the name was escaped.
        document.setHtml(sheet.html());
        const QString text = document.toPlainText();
        QVERIFY(text.contains(QStringLiteral("<b>Ann & Co</b> #1 [preset]")));
        QCOMPARE(marking(document, QStringLiteral("Bob #2")), greyed);
        QVERIFY(text.contains(QStringLiteral("Bob #2 void: absent")));
        QCOMPARE(marking(document, QStringLiteral("Cai #3")), plain);
        // The preset winner is neither greyed nor made bold by its own markup.
        QCOMPARE(marking(document, QStringLiteral("<b>Ann")), plain);
        QVERIFY(text.contains(QStringLiteral("Ticket %1 %2 (Silver) #4")));
        // With no title set, the sheet still names what it is; the date is the draws' (the
        // journal started earlier), and times carry their dates as the rows span two days.
        QVERIFY(text.startsWith(QStringLiteral("Draw journal\nDate: 2026-12-13\n")));
        QVERIFY(text.contains(QStringLiteral("2026-12-13 20:01:00")));
        QVERIFY(text.contains(QStringLiteral("2026-11-02 09:00:00")));
        QVERIFY(text.contains(QStringLiteral("Checked when printed: journal broken: row 2 was "
                                             "edited")));
        // The last row has seq 5, so row() gave it the hash "h5".
        QVERIFY(text.contains(QStringLiteral("Final hash of the chain:\nh5")));
    }
};

QTEST_MAIN(TestAuditSheet)
#include "tst_auditsheet.moc"
