#include "stage/ConsoleModel.h"

#include "base/Language.h"
#include "base/VisibleText.h"
#include "stage/DrawController.h"
#include "stage/RevealedVoid.h"
#include "store/CheckinStore.h"
#include "store/DrawStore.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("ConsoleModel", text);
}
} // namespace

ConsoleModel::ConsoleModel(DrawController &controller, DrawStore &store)
    : m_controller(controller), m_store(store)
{
}

void ConsoleModel::refresh()
{
    // Winners voided or recorded elsewhere (the winners lists) show here too.
    m_controller.choices().recount();
    const std::optional<DrawController::Eligible> eligible = m_controller.eligible();
    m_poolRemaining = eligible ? eligible->pool : m_controller.poolSize();
    m_eligibleText = eligible ? DrawController::eligibleLine(*eligible) : QString();
    readRevealedVoids();
    readJournal();
    readCheckin();
}

void ConsoleModel::readCheckin()
{
    // A failed read keeps the figures shown before, as the journal does.
    const PoolKind pool =
        m_controller.mode() == DrawMode::Text ? PoolKind::Texts : PoolKind::Photos;
    CheckinStore checkins(m_store);
    const StoreResult<bool> used = checkins.used(pool);
    const StoreResult<qint64> present = checkins.presentCount(pool);
    const StoreResult<QList<CheckinPerson>> latest = checkins.arrivals(pool, 1);
    if (!used.ok() || !present.ok() || !latest.ok())
        return;
    m_checkin = {used.value(), present.value(), {}, {}};
    if (!latest.value().isEmpty()) {
        m_checkin.latestName = VisibleText::of(latest.value().constFirst().name);
        m_checkin.latestUtc = latest.value().constFirst().since;
    }
}

void ConsoleModel::readRevealedVoids()
{
    m_revealedVoided.clear();
    const QList<CandidateDraw::Winner> &revealed = m_controller.revealedWinners();
    if (m_controller.state() != DrawController::State::Revealed || revealed.isEmpty())
        return;
    m_revealedVoided = RevealedVoid(m_store).voidedAmong(m_controller.mode(), revealed,
                                                         m_controller.revealedLevel());
}

const QList<ConsoleModel::Level> &ConsoleModel::levels() const
{
    return m_controller.choices().levels();
}

void ConsoleModel::readJournal()
{
    // A failed read keeps the rows shown before: the console is no place for a box.
    const StoreResult<QList<JournalEntry>> entries = DrawJournal(m_store).entries();
    if (!entries.ok())
        return;
    m_journal.clear();
    const QList<JournalEntry> &all = entries.value();
    for (qsizetype i = std::max<qsizetype>(0, all.size() - journalRows); i < all.size(); ++i)
        m_journal.append(journalLine(all.at(i)));
}

QString ConsoleModel::action() const
{
    return Language::withoutKeyboardMark(m_controller.caption());
}

QString ConsoleModel::currentLevel() const
{
    return m_controller.choices().currentLevel();
}

AwardLevelStore::LevelSettings ConsoleModel::currentSettings() const
{
    return m_controller.choices().currentSettings();
}

QStringList ConsoleModel::revealedNames() const
{
    QStringList names;
    // The full names, each as it reads: the operator must see who won, not what a name poses as.
    for (const CandidateDraw::Winner &winner : m_controller.revealedWinners())
        names.append(VisibleText::of(winner.name));
    return names;
}

bool ConsoleModel::levelChoiceOpen() const
{
    return !m_controller.isScrolling();
}

QString ConsoleModel::levelText(const Level &level)
{
    const qint64 winners = level.winners.value_or(0);
    if (!level.quota || *level.quota <= 0)
        return QStringLiteral("%1  %2").arg(level.name).arg(winners);
    return QStringLiteral("%1  %2 / %3").arg(level.name).arg(winners).arg(*level.quota);
}

QString ConsoleModel::revealedText(int place, const QString &name, bool voided)
{
    const QString line = QStringLiteral("%1  %2").arg(place).arg(name);
    // A tag, not a line through the name: struck Chinese text misreads (二 under a line is 三).
    return voided ? QStringLiteral("%1  [%2]").arg(line, tr("void")) : line;
}

QString ConsoleModel::journalLine(const JournalEntry &entry)
{
    // The local time as the row has it, without date and offset: "2026-12-13T10:02:03.125+01:00".
    const QString time = entry.local.mid(11, 8);
    QStringList names;
    for (const JournalWinner &winner : entry.winners)
        names.append(VisibleText::of(winner.name));
    QString line =
        QStringLiteral("%1  %2  %3").arg(entry.seq).arg(time, DrawJournal::shownEvent(entry));
    if (!entry.level.isEmpty())
        line += QStringLiteral("  ") + entry.level;
    if (!names.isEmpty())
        line += QStringLiteral(": ") + names.join(QStringLiteral(", "));
    return line;
}

QString ConsoleModel::pairingText(const Pairing &pairing)
{
    QString phone;
    if (pairing.phoneSwitchedOff)
        phone = tr("Phone app: switched off");
    else if (!pairing.phoneListening)
        phone = tr("Phone app: off");
    else if (pairing.phoneSender.isEmpty())
        phone = tr("Phone app: not seen yet");
    else
        phone =
            tr("Phone app: %1 at %2")
                .arg(pairing.phoneSender, pairing.phoneSeenAt.toString(QStringLiteral("HH:mm:ss")));
    const QString browser = !pairing.browserOn
                                ? tr("Browser pages: off")
                                : tr("Browser pages: %1 connected").arg(pairing.browserPages);
    return phone + QLatin1Char('\n') + browser;
}

QString ConsoleModel::checkinText(const Checkin &checkin)
{
    if (!checkin.used)
        return {};
    QString text = tr("Present: %1").arg(checkin.present);
    const QDateTime since = QDateTime::fromString(checkin.latestUtc, Qt::ISODateWithMs);
    if (!checkin.latestName.isEmpty() && since.isValid())
        text +=
            QLatin1Char('\n') +
            tr("Latest: %1 at %2")
                .arg(checkin.latestName, since.toLocalTime().toString(QStringLiteral("HH:mm:ss")));
    return text;
}

QString ConsoleModel::phoneAppHint(const Pairing &pairing)
{
    if (!pairing.phoneListening || pairing.browserPages == 0 || !pairing.phoneSender.isEmpty())
        return {};
    return tr("Only browsers are in use. The phone app needs no key: anyone on the network can "
              "run the draw through it. Switch it off under Options, \"Draw with your mobile "
              "phone\".");
}
