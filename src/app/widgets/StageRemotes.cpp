#include "app/widgets/StageRemotes.h"

#include "base/Language.h"
#include "base/Settings.h"
#include "context/AppContext.h"
#include "remote/CheckinDesk.h"
#include "remote/CheckinPageTexts.h"
#include "remote/RemoteControl.h"
#include "remote/RemotePageTexts.h"
#include "remote/SenderFilter.h"
#include "remote/WebRemote.h"
#include "stage/DrawBatch.h"
#include "stage/OperatorRequests.h"
#include "store/PairingKeyStore.h"

#include <QBuffer>
#include <QFile>

StageRemotes::StageRemotes(AppContext &context, DrawController &controller, SlotPicture slotPicture,
                           QObject *parent)
    : QObject(parent), m_context(context), m_controller(controller),
      m_slotPicture(std::move(slotPicture))
{
}

StageRemotes::~StageRemotes() = default;

RemoteProtocol::StageStep StageRemotes::nextStep(DrawController::State state)
{
    switch (state) {
    case DrawController::State::Scrolling:
        return RemoteProtocol::StageStep::Draw;
    case DrawController::State::Revealed:
        return RemoteProtocol::StageStep::Clear;
    default:
        return RemoteProtocol::StageStep::Start;
    }
}

Messages StageRemotes::start(quint16 phonePort)
{
    m_phonePort = phonePort;
    Messages messages;
    makePhone();
    if (m_context.settings().udpEnabled())
        listenForPhone(messages);
    // The switch takes effect at once: an operator who hears of a stranger's datagrams mid-show
    // must not have to reopen the stage.
    connect(&m_context.settings(), &Settings::changed, this, [this](const QString &key) {
        if (key == Settings::udpEnabledName())
            phoneSwitched();
    });
    startBrowser(messages);
    return messages;
}

void StageRemotes::stop()
{
    m_stopped = true;
    if (m_remote)
        m_remote->stop();
    if (m_web)
        m_web->stop();
}

void StageRemotes::setPhonePort(quint16 port)
{
    m_phonePort = port;
    if (m_remote)
        m_remote->setReplyPort(m_context.udpPortOverride().value_or(port));
}

void StageRemotes::makePhone()
{
    m_remote = new RemoteControl([this] { return nextStep(m_controller.state()); },
                                 [this] {
                                     // A phone cannot answer the stage's question: its start
                                     // meets the quota as it is. A refusal is the operator's to
                                     // read where no box stops the show, and the phone's reply
                                     // goes out at once.
                                     const DrawController::Outcome outcome =
                                         m_controller.pressDrawButton();
                                     answer(outcome.messages);
                                     return outcome.acted;
                                 },
                                 this);
    m_remote->setSenderFilter(senderFilter());
    connect(&m_remote->server(), &RemoteServer::datagramReceived, this,
            [this](const QByteArray &, const QHostAddress &sender) {
                m_phoneSender = sender.toString();
                m_phoneSeenAt = QDateTime::currentDateTime();
                Q_EMIT pairingChanged();
            });
}

void StageRemotes::listenForPhone(Messages &messages)
{
    const quint16 port = m_context.udpPortOverride().value_or(m_phonePort);
    // Without the port the stage still runs, without phone control.
    if (const ListenError error = m_remote->start(port)) {
        messages.append(Message::error(
            tr("Phone control is off: the port %1 cannot be used (%2). Choose another port "
               "under Options, \"Draw with your mobile phone\", then open the stage again.")
                .arg(port)
                .arg(error.text())));
    }
}

void StageRemotes::phoneSwitched()
{
    const bool on = m_context.settings().udpEnabled();
    if (m_stopped || on == m_remote->server().isListening())
        return;
    if (on) {
        Messages messages;
        listenForPhone(messages);
        // Mid-show, a port taken meanwhile is said where no box stops the draw.
        for (const Message &message : messages)
            Q_EMIT notice(message.text);
    } else {
        m_remote->stop();
    }
    Q_EMIT pairingChanged();
}

SenderFilter StageRemotes::senderFilter()
{
    SenderFilter filter = SenderFilter::forMachine(m_context.settings().allowedSenders());
    // Said once per stage, on the status line and in the log: a typo must not pass silently.
    if (!filter.badItems().isEmpty() && !m_reportedBadSenders) {
        m_reportedBadSenders = true;
        Q_EMIT notice(
            tr("%1: not an address or range, ignored: %2")
                .arg(Settings::allowedSendersName(), filter.badItems().join(QStringLiteral(", "))));
    }
    return filter;
}

void StageRemotes::startBrowser(Messages &messages)
{
    if (!m_context.settings().remoteEnabled())
        return;
    QFile page(QStringLiteral(":/remote/index.html"));
    page.open(QIODevice::ReadOnly);
    m_web = new WebRemote(
        {[this] { return webState(); },
         [this](RemoteProtocol::StageStep step) { return pressFromPage(step); },
         [this](const QString &name) { return OperatorRequests(m_controller).chooseLevel(name); },
         [this](int value) { return OperatorRequests(m_controller).choosePerDraw(value); }},
        RemotePageTexts::localize(page.readAll()), this);
    m_web->setSenderFilter(senderFilter());
    if (const StoreResult<QString> key = m_context.store().pairing().remoteKey(); key.ok())
        m_web->setKey(key.value());
    startCheckin();
    const quint16 port = m_context.webPortOverride().value_or(m_context.settings().remotePort());
    if (const ListenError error = m_web->start(port)) {
        messages.append(Message::error(
            tr("The browser remote is off: the port %1 cannot be used (%2). Choose another "
               "port (%3 in prize.ini), then open the stage again.")
                .arg(QString::number(port), error.text(), Settings::remotePortName())));
        return;
    }
    connectBrowser();
}

void StageRemotes::connectBrowser()
{
    const auto changed = [this] { m_web->stageChanged(); };
    connect(&m_controller, &DrawController::stateChanged, m_web, changed);
    connect(&m_controller, &DrawController::poolChanged, m_web, changed);
    const OperatorChoices &choices = m_controller.choices();
    connect(&choices, &OperatorChoices::levelsChanged, m_web, changed);
    connect(&choices, &OperatorChoices::currentLevelChanged, m_web, changed);
    connect(&choices, &OperatorChoices::perDrawChanged, m_web, changed);
    connect(&choices, &OperatorChoices::perDrawRangeChanged, m_web, changed);
    connect(m_web, &WebRemote::pairedPagesChanged, this, &StageRemotes::pairingChanged);
    connect(m_web, &WebRemote::notice, this, &StageRemotes::notice);
}

void StageRemotes::startCheckin()
{
    QFile page(QStringLiteral(":/checkin/index.html"));
    page.open(QIODevice::ReadOnly);
    m_web->server().setCheckinPage(CheckinPageTexts::localize(page.readAll()));
    m_checkin = new CheckinDesk(
        m_web->server(), m_context.store().databaseFile(),
        {[this] {
             return m_controller.mode() == DrawMode::Photo ? PoolKind::Photos : PoolKind::Texts;
         },
         [this] { return m_context.settings().checkinOneGuestPerDevice(); }},
        this);
    if (const StoreResult<QString> key = m_context.store().pairing().checkinKey(); key.ok())
        m_checkin->setKey(key.value());
    connect(m_checkin, &CheckinDesk::notice, this, &StageRemotes::notice);
}

void StageRemotes::stageChanged()
{
    if (m_web)
        m_web->stageChanged();
}

WebRemote *StageRemotes::listeningWebRemote() const
{
    return m_web && m_web->server().isListening() ? m_web : nullptr;
}

ConsoleModel::Pairing StageRemotes::pairing() const
{
    ConsoleModel::Pairing pairing;
    pairing.phoneListening = m_remote && m_remote->server().isListening();
    pairing.phoneSwitchedOff = !m_context.settings().udpEnabled();
    pairing.phoneSender = m_phoneSender;
    pairing.phoneSeenAt = m_phoneSeenAt;
    pairing.browserOn = m_web && m_web->server().isListening();
    pairing.browserPages = m_web ? m_web->pairedPages() : 0;
    return pairing;
}

QString StageRemotes::answer(const Messages &messages)
{
    QStringList texts;
    for (const Message &message : messages)
        texts.append(message.text);
    QString text = texts.join(QLatin1Char('\n'));
    if (!text.isEmpty())
        Q_EMIT answered(text);
    return text;
}

WebStageState StageRemotes::webState()
{
    WebStageState state;
    const DrawController::State now = m_controller.state();
    static const char *names[] = {"idle", "armed", "scrolling", "revealed"};
    state.state = QLatin1String(names[int(now)]);
    state.step = nextStep(now);
    state.caption = Language::withoutKeyboardMark(m_controller.caption());
    state.photoMode = m_controller.mode() == DrawMode::Photo;
    OperatorChoices &choices = m_controller.choices();
    // A page sees the counts as they are (winners voided in a list meanwhile).
    choices.recount();
    state.level = choices.currentLevel();
    for (const OperatorChoices::Level &level : choices.levels())
        state.levels.append({level.name, level.winners.value_or(0), level.quota.value_or(0),
                             level.settings.description.trimmed()});
    state.perDraw = choices.perDraw();
    state.perDrawMin = choices.perDrawMinimum();
    state.perDrawMax = choices.perDrawMaximum();
    state.pool = m_controller.poolSize();
    state.canChoose = !m_controller.isScrolling();
    const QList<QByteArray> thumbnails = revealedThumbnails();
    // A page is read by many: the winners as the stage shows them, masked when it masks.
    const QList<CandidateDraw::Winner> &winners = m_controller.revealedWinners();
    for (qsizetype i = 0; i < winners.size(); ++i)
        state.winners.append({winners[i].onStage(), thumbnails.value(i)});
    return state;
}

QList<QByteArray> StageRemotes::revealedThumbnails()
{
    const qsizetype count = m_controller.revealedWinners().size();
    if (m_controller.mode() != DrawMode::Photo || count == 0) {
        m_thumbnails.clear();
        return {};
    }
    if (m_thumbnails.size() == count)
        return m_thumbnails;
    // The photo draw reveals its winners in slot order.
    m_thumbnails.clear();
    for (qsizetype i = 0; i < count && i < DrawBatch::mostPhotos; ++i) {
        QByteArray jpeg;
        const QPixmap picture = m_slotPicture(int(i));
        if (!picture.isNull()) {
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            picture.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                .save(&buffer, "JPG", 80);
        }
        m_thumbnails.append(jpeg);
    }
    return m_thumbnails;
}

Refusal StageRemotes::pressFromPage(RemoteProtocol::StageStep step)
{
    // Only the step the page saw: of two phones pressing at once, one acts.
    if (nextStep(m_controller.state()) != step)
        return {};
    // The operator holds the phone: the answer goes there, and to the status line, not into a
    // box in front of the audience.
    return Refusal::because(answer(m_controller.pressDrawButton().messages));
}
