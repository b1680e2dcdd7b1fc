/*
 * Connects the browser remote's server to the stage. Messages arrive through handle: a hello pairs
 * its page when the key matches, and commands from paired pages call the stage's functions and are
 * answered with the resulting state. m_paired holds the page ids that may give commands; closing
 * pages leave it through unpair, and a new key empties it. A zero-interval single-shot timer
 * pushes state changes, so a burst of stageChanged calls yields one push.
 */
#include "remote/WebRemote.h"

WebRemote::WebRemote(Stage stage, const QByteArray &page, QObject *parent)
    : QObject(parent), m_stage(std::move(stage)), m_server(page)
{
    // The throttle's times are milliseconds counted by this clock.
    m_clock.start();
    m_push.setSingleShot(true);
    m_push.setInterval(0);
    connect(&m_push, &QTimer::timeout, this, &WebRemote::pushState);
    connect(&m_server, &WebRemoteServer::messageReceived, this, &WebRemote::handle);
    connect(&m_server, &WebRemoteServer::pageClosed, this, &WebRemote::unpair);
}

WebRemote::~WebRemote()
{
    // The server outlives the pairing state it would report closing pages to.
    m_server.disconnect(this);
    m_server.stop();
}

ListenError WebRemote::start(quint16 port, const QHostAddress &address)
{
    return m_server.start(port, address);
}

void WebRemote::setKey(const QString &key)
{
    m_key = key;
    // The set is emptied before the pages are closed, so pageClosed finds nothing to unpair and
    // the count is reported only once, as 0.
    const QSet<int> paired = std::exchange(m_paired, {});
    for (int page : paired) {
        m_server.send(page, WebRemoteProtocol::deniedMessage());
        m_server.close(page);
    }
    if (!paired.isEmpty())
        Q_EMIT pairedPagesChanged(0);
}

void WebRemote::stageChanged()
{
    // An active timer means a push is already due, and it will carry this change too.
    if (!m_paired.isEmpty() && !m_push.isActive())
        m_push.start();
}

void WebRemote::handle(int page, const QByteArray &message)
{
    const WebCommand command = WebRemoteProtocol::parse(message);
    const bool paired = m_paired.contains(page);
    if (command.kind == WebCommand::Kind::Hello) {
        // A hello is judged whether or not its page is already paired; a slowed address's hello is
        // handled slowHelloMs later, with the key it sent.
        if (!m_throttle.slows(m_server.peerAddress(page), m_clock.elapsed())) {
            hello(page, command.key);
            return;
        }
        // The page may be gone by then: the server ignores what is sent to a closed page.
        QTimer::singleShot(slowHelloMs, this,
                           [this, page, key = command.key] { hello(page, key); });
        return;
    }
    // Every command needs the key first.
    if (!paired) {
        deny(page);
        return;
    }
    Refusal refusal;
    switch (command.kind) {
    case WebCommand::Kind::Press:
        refusal = m_stage.press(command.step);
        break;
    case WebCommand::Kind::Level:
        refusal = m_stage.chooseLevel(command.level);
        break;
    case WebCommand::Kind::PerDraw:
        refusal = m_stage.choosePerDraw(command.value);
        break;
    default:
        return; // not a command: ignored
    }
    if (refusal)
        m_server.send(page, WebRemoteProtocol::refusedMessage(refusal.reason()));
    // The page that asked sees the outcome even when nothing changed (another page was first).
    m_server.send(page, WebRemoteProtocol::stateMessage(m_stage.state()));
}

void WebRemote::hello(int page, const QString &key)
{
    if (m_server.peerAddress(page).isNull())
        return; // closed meanwhile
    // keyMatches refuses an empty key, so while no key is set every hello is denied.
    if (!WebRemoteProtocol::keyMatches(key, m_key)) {
        wrongKey(page);
        deny(page);
        return;
    }
    // When the server will not pair the page, the page is told that too many pages are connected
    // and is closed.
    if (!m_server.pair(page)) {
        m_server.send(page, WebRemoteProtocol::fullMessage(tr("too many pages are connected")));
        m_server.close(page);
        return;
    }
    m_paired.insert(page);
    Q_EMIT pairedPagesChanged(pairedPages());
    m_server.send(page, WebRemoteProtocol::stateMessage(m_stage.state()));
}

void WebRemote::wrongKey(int page)
{
    const QHostAddress address = m_server.peerAddress(page);
    const qint64 now = m_clock.elapsed();
    // Read before the wrong key is recorded, so the second notice comes only with the wrong key
    // that first brings the address under the throttle.
    const bool wasSlowed = m_throttle.slows(address, now);
    m_throttle.recordWrong(address, now);
    Q_EMIT notice(
        tr("A browser at %1 offered a wrong key for the remote.").arg(address.toString()));
    if (!wasSlowed && m_throttle.slows(address, now))
        Q_EMIT notice(tr("%1 wrong keys from %2 within a minute: its next tries wait %3 s each.")
                          .arg(m_throttle.wrongInMinute(address, now))
                          .arg(address.toString())
                          .arg(slowHelloMs / 1000));
}

void WebRemote::deny(int page)
{
    m_server.send(page, WebRemoteProtocol::deniedMessage());
    m_server.close(page);
}

void WebRemote::pushState()
{
    const QByteArray state = WebRemoteProtocol::stateMessage(m_stage.state());
    // The message is built once and the same bytes go to every paired page.
    for (int page : std::as_const(m_paired))
        m_server.send(page, state);
}

void WebRemote::unpair(int page)
{
    // Only a page that was paired changes the count.
    if (m_paired.remove(page))
        Q_EMIT pairedPagesChanged(pairedPages());
}
