#include "stage/DrawController.h"

#include "stage/CandidateDraw.h"
#include "stage/SoundPlayer.h"
#include "store/DrawStore.h"
#include "store/StoreMessages.h"

#include <cmath>

const QString DrawController::captionStart = QStringLiteral("&Start");
const QString DrawController::captionDraw = QStringLiteral("&Draw");
const QString DrawController::captionClearScreen = QStringLiteral("&Clear Screen");

namespace {
const QColor statusRed(0xFF, 0x00, 0x00);
const QColor statusYellow(0xFF, 0xFF, 0x00);
const QColor statusBlue(0x00, 0x00, 0xFF);
constexpr int blinkIntervalMs = 1000;
} // namespace

DrawController::DrawController(DrawStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_caption(captionStart)
    , m_statusText(tr("Press Enter Key to Start Drawing"))
    , m_statusColor(statusRed)
{
    m_blinkTimer.setInterval(blinkIntervalMs);
    connect(&m_blinkTimer, &QTimer::timeout, this, &DrawController::blink);
    connect(&m_scrollTimer, &QTimer::timeout, this, &DrawController::tick);
}

DrawController::~DrawController() = default;

void DrawController::setSounds(const QString &scrollSound, const QString &resultSound)
{
    m_scrollSound = scrollSound;
    m_resultSound = resultSound;
}

DrawController::State DrawController::state() const
{
    if (!m_armed)
        return State::Idle;
    return m_scrolling ? State::Scrolling : State::Armed;
}

Messages DrawController::pressDrawButton()
{
    if (m_caption == captionStart)
        return startByButton();
    if (m_caption == captionDraw)
        return state() == State::Scrolling ? stopStep(true) : Messages{};
    if (m_caption == captionClearScreen) {
        Messages messages = clearStep();
        // The caption moves on even when the clear step refused.
        setCaption(captionStart);
        return messages;
    }
    return {};
}

Messages DrawController::keySpace()
{
    switch (state()) {
    case State::Idle:
        return {};
    case State::Armed:
        return startByKey();
    case State::Scrolling:
        return stopStep(false);
    }
    return {};
}

Messages DrawController::keyEnter()
{
    return clearStep();
}

Messages DrawController::clearStep()
{
    if (m_armed)
        return {};
    Messages refusal = checkPool();
    if (!refusal.isEmpty())
        return refusal;

    if (m_mode == DrawMode::Text) {
        setStatusText(tr("After selecting the award grade, press the space bar to start the lucky draw."));
    } else {
        Q_EMIT titlesRestoreRequested();
        setStatusText(tr("After selecting the award level, press the space bar to start the lucky draw."));
        m_model.clearPhotoSlots();
        m_model.setBigLabelAtBottom(false);
    }
    if (CandidateDraw *draw = currentDraw())
        draw->clearShown();
    m_model.setBigLabelText(QString());
    m_model.setNamesLine(QString());
    setArmed(true);
    m_blinkTimer.start();
    stopSound();
    setWinnersBoxEnabled(true);
    return {};
}

Messages DrawController::checkPool()
{
    const bool text = m_mode == DrawMode::Text;
    const StoreResult<qint64> count = text ? m_store.countTextPool() : m_store.countPhotoPool();
    if (!count.ok()) {
        Messages messages = StoreMessages::runQuery(count.error());
        const QString systemError = tr("System error!");
        messages.append(text ? Message::warning(systemError) : Message::plain(systemError));
        return messages;
    }
    if (count.value() > 0)
        return {};
    if (text)
        return {Message::warning(tr("No text were found and the lucky draw could not be continued!"))};
    return {Message::plain(tr("No pictures were found and the lucky draw could not be continued!"))};
}

Messages DrawController::startByKey()
{
    if (m_quotaCheck) {
        if (std::optional<Messages> refusal = m_quotaCheck())
            return *refusal;
    }
    Q_EMIT titlesHideRequested();
    beginScrolling(tr("请按空格键定格中奖者"));
    return playSound(m_scrollSound, true);
}

Messages DrawController::startByButton()
{
    Messages messages = clearStep();
    if (!m_armed)
        return messages;
    Q_EMIT titlesHideRequested();
    beginScrolling(tr("Please press the space bar to set the winner."));
    messages += playSound(m_scrollSound, true);
    setCaption(captionDraw);
    return messages;
}

void DrawController::beginScrolling(const QString &status)
{
    m_scrollTimer.start(m_scrollInterval);
    setScrolling(true);
    setStatusText(status);
    setWinnersBoxEnabled(false);
    setAwardListEnabled(false);
}

void DrawController::tick()
{
    m_scrollTimer.stop();
    if (!m_armed) {
        setScrolling(false);
        return;
    }
    if (CandidateDraw *draw = currentDraw()) {
        const int count = m_mode == DrawMode::Text ? static_cast<int>(std::trunc(m_winnersPerDraw))
                                                   : m_photoNumber;
        const Messages messages = draw->showNewPick(count);
        if (!messages.isEmpty())
            Q_EMIT tickMessages(messages);
    }
    // A stop may have come in while the messages were on screen.
    if (m_armed && m_scrolling)
        m_scrollTimer.start(m_scrollInterval);
}

Messages DrawController::stopStep(bool byButton)
{
    if (state() != State::Scrolling)
        return {};
    setArmed(false);
    m_scrollTimer.stop();
    setScrolling(false);

    Messages messages;
    CandidateDraw *draw = currentDraw();
    const QString level = m_awardLevel;
    if (!writeStop(draw, level, byButton, messages))
        messages.append(Message::plain(tr("Failed to write the winning message. Please draw again!")));
    if (draw && m_mode == DrawMode::Photo && m_showWinner)
        draw->congratulate(level);
    setWinnersBoxEnabled(true);
    setAwardListEnabled(true);
    Q_EMIT drawStopped();
    return messages;
}

bool DrawController::writeStop(CandidateDraw *draw, const QString &level, bool byButton,
                               Messages &messages)
{
    // The preset and the winners of one stop are written together or not at all.
    std::optional<DrawStore::Transaction> transaction;
    if (draw)
        transaction.emplace(m_store);
    const bool began = !transaction || transaction->active();
    if (draw && began)
        messages += draw->injectPreset(level);
    messages += playSound(m_resultSound, false);
    setStatusText(tr("Press Enter to start the next draw"));
    if (byButton)
        setCaption(captionClearScreen);
    if (!draw)
        return true;
    if (!began)
        return false;
    CandidateDraw::RecordOutcome outcome = draw->recordWinners(level);
    messages += outcome.messages;
    return outcome.written && transaction->commit().ok();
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

Messages DrawController::playSound(const QString &path, bool loop)
{
    if (!m_player)
        return {};
    m_player->stop();
    if (std::optional<QString> error = m_player->play(path, loop))
        return {Message::error(*error)};
    return {};
}

CandidateDraw *DrawController::currentDraw() const
{
    return m_mode == DrawMode::Text ? m_textDraw : m_photoDraw;
}

void DrawController::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    Q_EMIT captionChanged(caption);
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

void DrawController::setArmed(bool armed)
{
    if (armed == m_armed)
        return;
    m_armed = armed;
    Q_EMIT stateChanged(state());
}

void DrawController::setScrolling(bool scrolling)
{
    if (scrolling == m_scrolling)
        return;
    m_scrolling = scrolling;
    Q_EMIT stateChanged(state());
}
