#include "stage/DrawController.h"

#include "context/StoreMessages.h"
#include "stage/DrawBatch.h"
#include "stage/SoundPlayer.h"
#include "store/CheckinStore.h"
#include "store/DrawStore.h"
#include "store/EligiblePool.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"

#include <algorithm>
#include <utility>

namespace {
// The draw button's captions: the constants hold the source texts, the button shows them in the
// program's language.
const char *const startSource = QT_TRANSLATE_NOOP("DrawController", "&Start");
const char *const drawSource = QT_TRANSLATE_NOOP("DrawController", "&Draw");
const char *const clearScreenSource = QT_TRANSLATE_NOOP("DrawController", "&Clear Screen");
} // namespace

const QString DrawController::captionStart = QString::fromLatin1(startSource);

namespace {
const QColor statusRed(0xFF, 0x00, 0x00);
const QColor statusYellow(0xFF, 0xFF, 0x00);
const QColor statusBlue(0x00, 0x00, 0xFF);
constexpr int blinkIntervalMs = 1000;
// Between draws the pool is looked at this often for changes made elsewhere (an import in the
// options, another program), so that it is read ahead of the next start.
constexpr int poolWatchMs = 1000;
} // namespace

DrawController::DrawController(DrawStore &store, QObject *parent)
    : QObject(parent), m_store(store), m_choices(store), m_journal(store),
      m_statusText(tr("Press Enter Key to Start Drawing")), m_statusColor(statusRed)
{
    m_blinkTimer.setInterval(blinkIntervalMs);
    connect(&m_blinkTimer, &QTimer::timeout, this, &DrawController::blink);
    connect(&m_scrollTimer, &QTimer::timeout, this, &DrawController::tick);
    m_poolWatch.setInterval(poolWatchMs);
    connect(&m_poolWatch, &QTimer::timeout, this, &DrawController::watchPool);
    m_poolWatch.start();
    connect(&m_choices, &OperatorChoices::currentLevelChanged, this, [this] {
        followRule();
        refreshArmedStatus();
    });
    connect(&m_choices, &OperatorChoices::levelsChanged, this, [this] {
        followRule();
        refreshArmedStatus();
    });
}

DrawController::~DrawController() = default;

QString DrawController::captionFor(State state)
{
    switch (state) {
    case State::Idle:
    case State::Armed:
        return tr(startSource);
    case State::Scrolling:
        return tr(drawSource);
    case State::Revealed:
        return tr(clearScreenSource);
    }
    return tr(startSource);
}

void DrawController::setMode(DrawMode mode)
{
    m_mode = mode;
    m_choices.setMode(mode);
    followRule();
}

void DrawController::followRule()
{
    if (CandidateDraw *draw = currentDraw())
        draw->setRule(m_choices.currentSettings());
}

void DrawController::setSounds(const QString &scrollSound, const QString &resultSound)
{
    m_scrollSound = scrollSound;
    m_resultSound = resultSound;
}

bool DrawController::isBusy() const
{
    const CandidateDraw *draw = currentDraw();
    return isScrolling() || (draw && draw->isCongratulating());
}

DrawController::Outcome DrawController::pressDrawButton()
{
    switch (m_state) {
    case State::Idle:
    case State::Armed:
        return startByButton();
    case State::Scrolling:
        return stopStep();
    case State::Revealed:
        return clearStep();
    }
    return {};
}

DrawController::Outcome DrawController::keySpace()
{
    switch (m_state) {
    case State::Armed:
        return startByKey();
    case State::Scrolling:
        return stopStep();
    case State::Idle:
    case State::Revealed:
        return {};
    }
    return {};
}

DrawController::Outcome DrawController::keyEnter()
{
    return clearStep();
}

DrawController::Outcome DrawController::clearStep()
{
    if (isClearedForDraw())
        return {};
    const bool text = m_mode == DrawMode::Text;
    const StoreResult<qint64> count =
        text ? m_store.texts().countTextPool() : m_store.photos().countPhotoPool();
    Messages refusal;
    if (!count.ok()) {
        refusal = StoreMessages::runQuery(count.error());
        const QString systemError = tr("System error!");
        refusal.append(text ? Message::warning(systemError) : Message::plain(systemError));
    } else if (count.value() == 0) {
        refusal.append(text ? Message::warning(tr("No text were found and the lucky draw could "
                                                  "not be continued!"))
                            : Message::plain(tr("No pictures were found and the lucky draw "
                                                "could not be continued!")));
    }
    if (!refusal.isEmpty()) {
        // The winners stay on screen; the button offers a fresh start.
        if (m_state == State::Revealed)
            setState(State::Idle);
        return {refusal, false};
    }

    // The redraw of voided places: their level with as many winners as places are open, set
    // before the first pick is prepared so that it is prepared for them.
    if (const std::optional<Redraw> redraw = std::exchange(m_redraw, std::nullopt)) {
        m_choices.chooseLevel(redraw->level);
        m_choices.setPerDraw(redraw->winners);
    }
    // The event's titles come back for every draw, whichever the mode.
    Q_EMIT titlesRestoreRequested();
    followRule();
    setStatusText(armedStatus());
    if (CandidateDraw *draw = currentDraw()) {
        draw->clearShown();
        draw->prepareFirstPick(pickSize());
    }
    m_model.setStageLines({}, StageModel::TextFlow::Candidates);
    m_model.clearVoided();
    m_revealed.clear();
    m_revealedLevel.clear();
    setState(State::Armed);
    setEligibleLine(m_armedCount);
    m_blinkTimer.start();
    stopSound();
    setWinnersBoxEnabled(true);
    return {{}, true};
}

QString DrawController::armedStatus()
{
    m_armedStatus =
        m_mode == DrawMode::Text
            ? tr("After selecting the award grade, press the space bar to start the lucky draw.")
            : tr("After selecting the award level, press the space bar to start the lucky draw.");
    m_armedCount.clear();
    if (!EligiblePool::narrows(m_choices.currentSettings()))
        return m_armedStatus;
    // Counted from the pool as kept: the read of a new level's pool lands a moment later, and
    // the pool watch shows its count then.
    const CandidateDraw *draw = currentDraw();
    if (!draw || !draw->poolSize())
        return m_armedStatus;
    m_armedCount = eligibleLine();
    return m_armedCount.isEmpty() ? m_armedStatus
                                  : m_armedStatus + QStringLiteral("  ") + m_armedCount;
}

void DrawController::refreshArmedStatus()
{
    if (m_state == State::Armed && m_statusText.startsWith(m_armedStatus)) {
        setStatusText(armedStatus());
        setEligibleLine(m_armedCount);
    } else if (m_state == State::Idle) {
        // Before the first clear too: the operator sees who may win before any start.
        const CandidateDraw *draw = currentDraw();
        const bool counted =
            draw && draw->poolSize() && EligiblePool::narrows(m_choices.currentSettings());
        setEligibleLine(counted ? eligibleLine() : QString());
    }
}

void DrawController::setEligibleLine(const QString &line)
{
    if (line == m_eligibleLine)
        return;
    m_eligibleLine = line;
    Q_EMIT eligibleLineChanged(line);
}

std::optional<DrawController::Eligible> DrawController::eligible()
{
    const bool text = m_mode == DrawMode::Text;
    CandidateDraw *draw = currentDraw();
    if (!draw || !EligiblePool::narrows(m_choices.currentSettings())) {
        const qint64 pool = poolSize();
        return Eligible{pool, pool};
    }
    const StoreResult<qint64> eligible =
        draw->poolSize() ? StoreResult<qint64>(*draw->poolSize()) : draw->currentPoolSize();
    // A level open to repeat winners draws from every candidate, not only from those yet to win.
    const PoolKind kind = text ? PoolKind::Texts : PoolKind::Photos;
    const StoreResult<qint64> pool = m_choices.currentSettings().repeatWinners
                                         ? EligiblePool::candidateCount(m_store.database(), kind)
                                     : text ? m_store.texts().countTextPool()
                                            : m_store.photos().countPhotoPool();
    if (!eligible.ok() || !pool.ok())
        return std::nullopt;
    return Eligible{eligible.value(), pool.value()};
}

QString DrawController::eligibleLine()
{
    const std::optional<Eligible> counts = eligible();
    return counts ? eligibleLine(*counts) : QString();
}

QString DrawController::eligibleLine(const Eligible &counts)
{
    return tr("Eligible now: %1 of %2")
        .arg(QString::number(counts.eligible), QString::number(counts.pool));
}

std::optional<qint64> DrawController::eligibleShort()
{
    CandidateDraw *draw = currentDraw();
    if (!draw || !EligiblePool::narrows(m_choices.currentSettings()))
        return std::nullopt;
    followRule();
    const StoreResult<qint64> size = draw->currentPoolSize();
    if (!size.ok() || size.value() <= 0 || size.value() >= m_choices.perDraw())
        return std::nullopt;
    return size.value();
}

QString DrawController::drawEligibleLeftQuestion(const QString &level, qint64 candidates)
{
    const QString text = candidates == 1
                             ? tr("Only %1 candidate may win %2 under its rules. Draw %1?")
                             : tr("Only %1 candidates may win %2 under its rules. Draw %1?");
    return text.arg(QString::number(candidates), level);
}

std::optional<Messages> DrawController::checkEligible()
{
    const AwardLevelStore::LevelSettings rule = m_choices.currentSettings();
    const QString level = m_choices.currentLevel();
    CandidateDraw *draw = currentDraw();
    if (!draw || !EligiblePool::narrows(rule))
        return std::nullopt;
    followRule();
    const StoreResult<qint64> size = draw->currentPoolSize();
    if (!size.ok()) {
        Messages messages = StoreMessages::runQuery(size.error());
        messages.append(Message::plain(tr("System error!")));
        return messages;
    }
    if (size.value() > 0)
        return std::nullopt;
    if (rule.presentOnly && nobodyPresent()) {
        return Messages{Message::plain(
            tr("Nobody has checked in yet: this level draws only people who are present."))};
    }
    return Messages{Message::plain(tr("No candidate may win %1 under its rules.").arg(level))};
}

bool DrawController::nobodyPresent()
{
    // Unknown counts as somebody: the generic refusal is true either way.
    const PoolKind pool = m_mode == DrawMode::Text ? PoolKind::Texts : PoolKind::Photos;
    const StoreResult<qint64> present = CheckinStore(m_store).presentCount(pool);
    return present.ok() && present.value() == 0;
}

DrawController::Outcome DrawController::startByKey()
{
    if (m_state != State::Armed)
        return {};
    return start(tr("Press the space bar to set the winner"));
}

DrawController::Outcome DrawController::startByButton()
{
    Outcome cleared = clearStep();
    if (m_state != State::Armed)
        return cleared;
    Outcome started = start(tr("Please press the space bar to set the winner."));
    started.messages = cleared.messages + started.messages;
    return started;
}

DrawController::Outcome DrawController::start(const QString &status)
{
    // Every start honours the level's quota, whichever key, button or phone asked for it.
    if (m_quotaCheck) {
        if (std::optional<Messages> refusal = m_quotaCheck())
            return {*refusal, false};
    }
    // And its rule: nobody wins a level the rule closes to everyone.
    if (std::optional<Messages> refusal = checkEligible())
        return {*refusal, false};
    Q_EMIT titlesHideRequested();
    setEligibleLine({});
    m_journal.scrollStarted(m_mode == DrawMode::Text ? PoolKind::Texts : PoolKind::Photos,
                            m_choices.currentSettings());
    setState(State::Scrolling);
    setStatusText(status);
    setWinnersBoxEnabled(false);
    setAwardListEnabled(false);
    playSound(m_scrollSound, true);
    // The first pick shows at once: a stop can only ever record what has been seen.
    tick();
    return {{}, true};
}

int DrawController::pickSize() const
{
    return m_choices.perDraw();
}

void DrawController::tick()
{
    m_scrollTimer.stop();
    if (m_state != State::Scrolling)
        return;
    if (CandidateDraw *draw = currentDraw())
        noticeMessages(draw->showNewPick(pickSize()));
    // Because the timer is stopped while a pick is made, a slow pick stretches the interval
    // instead of piling up ticks.
    if (m_state == State::Scrolling)
        m_scrollTimer.start(m_choices.scrollInterval());
}

DrawController::Outcome DrawController::stopStep()
{
    CandidateDraw *draw = currentDraw();
    // A stop before anything is on screen is refused like a stop in the wrong state.
    if (m_state != State::Scrolling || !draw || draw->shownCount() == 0)
        return {};
    m_scrollTimer.stop();
    const QString level = m_choices.currentLevel();
    const CandidateDraw::StopRecord record = writeStop(*draw, level);
    Messages messages = record.messages;
    if (!record.written) {
        // Nothing was recorded: the operator draws again.
        messages.append(
            Message::plain(tr("Failed to write the winning message. Please draw again!")));
        stopSound();
        setState(State::Armed);
        setStatusText(armedStatus());
        setEligibleLine(m_armedCount);
        setWinnersBoxEnabled(true);
        setAwardListEnabled(true);
        return {messages, false};
    }
    // Everything the audience sees of the result follows the commit.
    draw->reveal(record);
    m_revealed = record.winners;
    m_revealedLevel = level;
    setState(State::Revealed);
    setStatusText(tr("Press Enter to start the next draw"));
    const bool withSound = playSound(m_resultSound, false);
    if (m_mode == DrawMode::Photo && m_showWinner)
        draw->congratulate(level, withSound);
    setWinnersBoxEnabled(true);
    setAwardListEnabled(true);
    Q_EMIT drawStopped();
    return {messages, true};
}

CandidateDraw::StopRecord DrawController::writeStop(CandidateDraw &draw, const QString &level)
{
    // The preset and the winners of one stop are written together or not at all.
    DrawStore::Transaction transaction(m_store);
    if (!transaction.active()) {
        CandidateDraw::StopRecord record;
        record.messages = StoreMessages::direct(transaction.commit().error());
        return record;
    }
    // The stop's journal row goes into the same transaction as its winners.
    const PoolKind pool = m_mode == DrawMode::Text ? PoolKind::Texts : PoolKind::Photos;
    const StoreResult<PoolDigest> poolBefore = m_journal.poolBeforeStop(pool, draw.rule());
    if (!poolBefore) {
        CandidateDraw::StopRecord record;
        record.messages = StoreMessages::direct(poolBefore.error());
        return record;
    }
    CandidateDraw::StopRecord record = draw.writeStop(level);
    if (!record.written)
        return record; // the transaction's end rolls it back
    if (StoreStatus journaled =
            m_journal.write(pool, level, record, poolBefore.value(), draw.rule());
        !journaled) {
        record.messages += StoreMessages::direct(journaled.error());
        record.written = false;
        return record;
    }
    if (StoreStatus committed = transaction.commit(); !committed) {
        record.messages += StoreMessages::direct(committed.error());
        record.written = false;
    }
    return record;
}

void DrawController::blink()
{
    if (m_statusColor == statusRed)
        setStatusColor(statusYellow);
    else if (m_statusColor == statusYellow)
        setStatusColor(statusBlue);
    else if (m_statusColor == statusBlue)
        setStatusColor(statusRed);
}

void DrawController::stopSound()
{
    if (m_player)
        m_player->stop();
}

void DrawController::revealedWinnerVoided(int place, const QString &level, qint64 openPlaces)
{
    if (m_state != State::Revealed)
        return;
    m_model.markVoided(place);
    if (openPlaces > 0)
        m_redraw = Redraw{level, int(std::min<qint64>(openPlaces, DrawBatch::mostTexts))};
}

bool DrawController::playSound(const QString &path, bool loop)
{
    if (!m_player)
        return false;
    m_player->stop();
    // A sound that cannot be played never holds up the draw.
    if (const SoundError error = m_player->play(path, loop)) {
        Q_EMIT notice(error.text());
        return false;
    }
    return m_player->isPlaying();
}

void DrawController::noticeMessages(const Messages &messages)
{
    if (messages.isEmpty())
        return;
    // One notice per failure, so that the same failure tick after tick is said once.
    QStringList texts;
    for (const Message &message : messages)
        texts.append(message.text);
    Q_EMIT notice(texts.join(QLatin1Char('\n')));
}

void DrawController::watchPool()
{
    if (isScrolling())
        return;
    CandidateDraw *draw = currentDraw();
    if (!draw)
        return;
    draw->refreshPool();
    const std::optional<qint64> size = draw->poolSize();
    if (size && size != m_watchedPoolSize) {
        m_watchedPoolSize = size;
        refreshArmedStatus();
        Q_EMIT poolChanged();
    } else if (size && m_eligibleLine.isEmpty() &&
               (m_state == State::Armed || m_state == State::Idle) &&
               EligiblePool::narrows(m_choices.currentSettings())) {
        // The read of the level's pool has landed since the status was shown without it.
        refreshArmedStatus();
    }
}

qint64 DrawController::poolSize()
{
    if (const CandidateDraw *draw = currentDraw()) {
        if (const std::optional<qint64> kept = draw->poolSize())
            return *kept;
    }
    const StoreResult<qint64> counted = m_mode == DrawMode::Text
                                            ? m_store.texts().countTextPool()
                                            : m_store.photos().countPhotoPool();
    return counted.valueOr(0);
}

CandidateDraw *DrawController::currentDraw() const
{
    return m_mode == DrawMode::Text ? m_textDraw : m_photoDraw;
}

void DrawController::setState(State state)
{
    if (state == m_state)
        return;
    const QString oldCaption = caption();
    m_state = state;
    Q_EMIT stateChanged(state);
    if (caption() != oldCaption)
        Q_EMIT captionChanged(caption());
}

void DrawController::setStatusText(const QString &text)
{
    if (text == m_statusText)
        return;
    m_statusText = text;
    Q_EMIT statusTextChanged(text);
}

void DrawController::setStatusColor(const QColor &color)
{
    if (color == m_statusColor)
        return;
    m_statusColor = color;
    Q_EMIT statusColorChanged(color);
}

void DrawController::setWinnersBoxEnabled(bool enabled)
{
    if (enabled == m_winnersBoxEnabled)
        return;
    m_winnersBoxEnabled = enabled;
    Q_EMIT winnersBoxEnabledChanged(enabled);
}

void DrawController::setAwardListEnabled(bool enabled)
{
    if (enabled == m_awardListEnabled)
        return;
    m_awardListEnabled = enabled;
    Q_EMIT awardListEnabledChanged(enabled);
}
