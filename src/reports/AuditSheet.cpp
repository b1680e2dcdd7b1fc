#include "reports/AuditSheet.h"

#include "context/AppContext.h"
#include "store/AwardLevelStore.h"
#include "store/CheckinStore.h"
#include "store/JournalAudit.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <utility>

namespace {

// How many hex digits of the pool digest the sheet shows: enough to compare with `audit`.
constexpr int shortDigest = 16;
// Voided winners are grey, as in the winners lists.
const QString voidedColor = QStringLiteral("#808080");

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QDateTime localTime(const JournalEntry &e)
{
    return QDateTime::fromString(e.local, Qt::ISODateWithMs);
}

// A void's reason or a draw's rule, written after its kind ("void: absent").
QString noteOf(const QString &kind)
{
    const QString base = DrawJournal::baseKind(kind);
    return base.size() < kind.size() ? kind.mid(base.size() + 2) : QString();
}

bool isVoid(const QString &baseKind)
{
    return baseKind == DrawJournal::voided || baseKind == DrawJournal::voidedToPool;
}

bool isUndo(const QString &baseKind)
{
    return baseKind == DrawJournal::voidUndone || baseKind == DrawJournal::voidUndoneFromPool;
}

// The winners the journal voided afterwards and did not restore: by row number and place in
// that row's winners, the void's reason (empty when it gave none).
using LaterVoids = QHash<std::pair<qint64, qsizetype>, QString>;

LaterVoids laterVoids(const QList<JournalEntry> &entries)
{
    // The row and place where each mode's entry last won.
    QHash<std::pair<QString, qint64>, std::pair<qint64, qsizetype>> wonAt;
    LaterVoids voids;
    for (const JournalEntry &e : entries) {
        const QString kind = DrawJournal::baseKind(e.kind);
        for (qsizetype i = 0; i < e.winners.size(); ++i) {
            const auto key = std::make_pair(e.mode, e.winners.at(i).id);
            if (kind == DrawJournal::stop || kind == DrawJournal::journalStarted)
                wonAt.insert(key, {e.seq, i});
            else if (wonAt.contains(key) && isVoid(kind))
                voids.insert(wonAt.value(key), noteOf(e.kind));
            else if (wonAt.contains(key) && isUndo(kind))
                voids.remove(wonAt.value(key));
        }
    }
    return voids;
}

} // namespace

AuditSheet::AuditSheet(Facts facts) : m_facts(std::move(facts))
{
}

StoreResult<AuditSheet> AuditSheet::load(AppContext &context)
{
    const StoreResult<QList<JournalEntry>> entries = DrawJournal(context.store()).entries();
    if (!entries)
        return entries.error();
    const StoreResult<JournalAudit::Verdict> verdict = JournalAudit(context.store()).verify();
    if (!verdict)
        return verdict.error();
    const StoreResult<QList<AwardLevelStore::Level>> levels =
        context.store().levels().levelsInOrder();
    if (!levels)
        return levels.error();
    Facts facts;
    for (const AwardLevelStore::Level &level : levels.value())
        facts.levels.append({level.name, level.settings.description.trimmed()});
    facts.title =
        context.settings().readStageSettings().titles[size_t(TitleId::Main)].content.value_or(
            QString());
    facts.entries = entries.value();
    facts.intact = verdict.value().intact;
    facts.verdict = facts.intact ? tr("journal intact: %1 events").arg(verdict.value().events)
                                 : tr("journal broken: %1").arg(verdict.value().problem);
    facts.printed = QDateTime::currentDateTime();
    return AuditSheet(facts);
}

QFont AuditSheet::sheetFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    QStringList families{font.family()};
    // The first installed face that writes Chinese follows, for the glyphs the first lacks.
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    if (!chinese.isEmpty() && !chinese.contains(font.family()))
        families.append(chinese.first());
    font.setFamilies(families);
    return font;
}

QString AuditSheet::heading() const
{
    const QString title = m_facts.title.trimmed().isEmpty() ? tr("Draw journal") : m_facts.title;
    // The event's date is that of its draws: the journal may have started long before.
    QStringList days;
    for (const JournalEntry &e : m_facts.entries) {
        if (DrawJournal::baseKind(e.kind) != DrawJournal::stop)
            continue;
        const QString day = localTime(e).date().toString(Qt::ISODate);
        if (days.isEmpty() || days.constLast() != day)
            days.append(day);
    }
    QString date =
        days.isEmpty() ? m_facts.printed.date().toString(Qt::ISODate) : days.constFirst();
    if (days.size() > 1)
        date += QStringLiteral(" – ") + days.constLast();
    return QStringLiteral("<h2>%1</h2><p><b>%2</b> %3<br/>%4</p>")
        .arg(escaped(title), tr("Date:"), escaped(date),
             escaped(tr("Audit sheet of the draw journal, printed %1")
                         .arg(m_facts.printed.toString(QStringLiteral("yyyy-MM-dd HH:mm")))));
}

// Each level once, with what it gives, so that a draw's level reads as its prize.
QString AuditSheet::levelList() const
{
    if (m_facts.levels.isEmpty())
        return {};
    QString items;
    for (const Level &level : m_facts.levels) {
        items += level.description.isEmpty()
                     ? QStringLiteral("<li>%1</li>").arg(escaped(level.name))
                     : QStringLiteral("<li><b>%1</b>: %2</li>")
                           .arg(escaped(level.name), escaped(level.description));
    }
    return QStringLiteral("<p><b>%1</b></p><ul>%2</ul>").arg(escaped(tr("Award levels")), items);
}

QString AuditSheet::eventRows() const
{
    const LaterVoids voids = laterVoids(m_facts.entries);
    // Times carry their date only when the journal spans more than one day.
    bool oneDay = true;
    for (const JournalEntry &e : m_facts.entries)
        oneDay = oneDay && localTime(e).date() == localTime(m_facts.entries.constFirst()).date();
    const QString timeFormat =
        oneDay ? QStringLiteral("HH:mm:ss") : QStringLiteral("yyyy-MM-dd HH:mm:ss");

    QString rows;
    for (const JournalEntry &e : m_facts.entries) {
        const QString kind = DrawJournal::baseKind(e.kind);
        const bool draw = kind == DrawJournal::stop;
        // A draw's note is its level's rule: printed under the level, the event stays "draw".
        QString rule = draw ? noteOf(e.kind) : QString();
        // A present-only draw names who was in the room: said in words, not as the rule.
        const std::optional<PresentSet> present =
            draw ? CheckinStore::fromNote(rule) : std::nullopt;
        if (present)
            rule = rule.left(rule.indexOf(CheckinStore::noteOf(*present)) - 2);
        JournalEntry shown = e;
        if (draw)
            shown.kind = kind;
        const QString event = DrawJournal::shownEvent(shown);
        QString level = escaped(e.level);
        if (!rule.isEmpty())
            level += QStringLiteral("<br/><i>%1</i>").arg(escaped(tr("rule: %1").arg(rule)));
        if (present) {
            level += QStringLiteral("<br/><i>%1</i>")
                         .arg(escaped(tr("drawn among those present: %1 (digest %2), as the "
                                         "check-in log stood at its row %3")
                                          .arg(present->count)
                                          .arg(present->sha256.left(shortDigest))
                                          .arg(present->logSeq)));
        }
        QStringList winners;
        for (qsizetype i = 0; i < e.winners.size(); ++i) {
            const JournalWinner &w = e.winners.at(i);
            QString name = escaped(w.name);
            if (w.level != e.level)
                name += QStringLiteral(" (%1)").arg(escaped(w.level));
            name += QStringLiteral(" <span style=\"color:#666666\">#%1</span>").arg(w.id);
            if (w.preset)
                name += QStringLiteral(" <b>[%1]</b>").arg(escaped(tr("preset")));
            // Grey with its tag, not struck: a line through 二 reads as 三.
            if (const auto found = voids.constFind({e.seq, i}); found != voids.cend()) {
                const QString reason =
                    found.value().isEmpty() ? tr("void") : tr("void: %1").arg(found.value());
                name = QStringLiteral("<span style=\"color:%1\">%2 <i>%3</i></span>")
                           .arg(voidedColor, name, escaped(reason));
            }
            winners.append(name);
        }
        rows += QStringLiteral("<tr%1><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td>"
                               // The digest is compared digit by digit: never broken.
                               "<td align=\"right\">%7</td><td style=\"white-space:nowrap\">"
                               "<tt>%8</tt></td></tr>")
                    // One pass: a "%1" in a name must stay text, not take a later value.
                    .arg(draw ? QString() : QStringLiteral(" style=\"color:#555555\""),
                         QString::number(e.seq), escaped(localTime(e).toString(timeFormat)),
                         escaped(event), level, winners.join(QStringLiteral("<br/>")),
                         QString::number(e.poolSize), escaped(e.poolDigest.left(shortDigest)));
    }
    return rows;
}

QString AuditSheet::foot() const
{
    const QString finalHash =
        m_facts.entries.isEmpty() ? tr("(no events)") : m_facts.entries.constLast().hash;
    const QString nameLine = QString(22, QLatin1Char('_'));
    const QString dateLine = QString(12, QLatin1Char('_'));
    return QStringLiteral(
               "<p>%1</p>"
               "<p><b>%2</b><br/><tt>%3</tt></p>"
               "<p style=\"color:%4\">%5</p>"
               "<p>%12</p>"
               "<table cellpadding=\"6\" style=\"margin-top:24px\">"
               "<tr><td>%6</td><td>%9</td><td>%7</td><td>%9</td><td>%8</td><td>%11</td></tr>"
               "<tr><td>%10</td><td>%9</td><td>%7</td><td>%9</td><td>%8</td><td>%11</td></tr>"
               "</table>")
        .arg(escaped(tr("[preset]: the winner was set in advance. Grey, marked \"void\": voided "
                        "afterwards, with the reason.")),
             escaped(tr("Final hash of the chain:")), escaped(finalHash),
             m_facts.intact ? QStringLiteral("#000000") : QStringLiteral("#b00000"),
             escaped(tr("Checked when printed: %1").arg(m_facts.verdict)), escaped(tr("Organiser")),
             escaped(tr("Signature")), escaped(tr("Date")), nameLine, escaped(tr("Witness")),
             dateLine,
             escaped(tr("verify with %1"))
                 .arg(QStringLiteral("<tt>morvestalinque audit --verify</tt>")));
}

QString AuditSheet::html() const
{
    return QStringLiteral(
               "<html><body>%1%11"
               "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
               "<thead><tr><th>%2</th><th>%3</th><th>%4</th><th>%5</th><th width=\"34%\">%6</th>"
               "<th>%7</th><th>%8</th></tr></thead>%9</table>%10</body></html>")
        .arg(heading(), escaped(tr("No.")), escaped(tr("Time")), escaped(tr("Event")),
             escaped(tr("Level")), escaped(tr("Winners")), escaped(tr("Pool")),
             escaped(tr("Pool digest")), eventRows(), foot(), levelList());
}

void AuditSheet::print(QPagedPaintDevice *device) const
{
    QTextDocument document;
    document.setDefaultFont(sheetFont());
    document.setHtml(html());
    document.print(device);
}

Failure AuditSheet::writePdf(const QString &file) const
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Failure::because(out.errorString());
    {
        QPdfWriter writer(&out);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The document keeps 2 cm of its own around the text.
        writer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        writer.setTitle(tr("Audit sheet"));
        writer.setCreator(QCoreApplication::applicationName());
        print(&writer);
    }
    if (out.error() != QFileDevice::NoError)
        return Failure::because(out.errorString());
    return {};
}
