#include "remote/WebRemote.h"

WebRemote::WebRemote(Stage stage, const QByteArray &page, QObject *parent)
    : QObject(parent), m_stage(std::move(stage)), m_server(page)
{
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
    if (!m_paired.isEmpty() && !m_push.isActive())
        m_push.start();
}

void WebRemote::handle(int page, const QByteArray &message)
{
    const WebCommand command = WebRemoteProtocol::parse(message);
    const bool paired = m_paired.contains(page);
    if (command.kind == WebCommand::Kind::Hello) {
        if (!WebRemoteProtocol::keyMatches(command.key, m_key)) {
            deny(page);
            return;
        }
        m_paired.insert(page);
        Q_EMIT pairedPagesChanged(pairedPages());
        m_server.send(page, WebRemoteProtocol::stateMessage(m_stage.state()));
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

void WebRemote::deny(int page)
{
    m_server.send(page, WebRemoteProtocol::deniedMessage());
    m_server.close(page);
}

void WebRemote::pushState()
{
    const QByteArray state = WebRemoteProtocol::stateMessage(m_stage.state());
    for (int page : std::as_const(m_paired))
        m_server.send(page, state);
}

void WebRemote::unpair(int page)
{
    if (m_paired.remove(page))
        Q_EMIT pairedPagesChanged(pairedPages());
}
