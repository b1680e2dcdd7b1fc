#include "remote/RemoteProtocol.h"

#include <array>

const QByteArray RemoteProtocol::prefix = QByteArrayLiteral("Morvestalinque");

// The acceptance of "100" has no "OK!" in front, unlike the others: the phone app expects it so.
const QString RemoteProtocol::drawAccepted =
    QStringLiteral("Morvestalinque has already drawn prizes!");
const QString RemoteProtocol::drawRefused =
    QStringLiteral("Morvestalinque is not in draw moment and can not been Drawn!");
const QString RemoteProtocol::connectedPrefix =
    QStringLiteral("OK!The Morvestalinque is connected through ");
const QString RemoteProtocol::clearAccepted =
    QStringLiteral("OK!Morvestalinque has already cleared the screen!");
const QString RemoteProtocol::clearRefused =
    QStringLiteral("Morvestalinque is not in clear moment and can not been cleared!");
const QString RemoteProtocol::startAccepted = QStringLiteral("OK!Start the draw!");
const QString RemoteProtocol::startRefused =
    QStringLiteral("Morvestalinque is not in start moment and can not start!");

namespace {
constexpr qsizetype commandLength = 3;
const QByteArray connectCommand = QByteArrayLiteral("101");

// A command that presses the button, allowed only when it is the stage's next step.
struct PressCommand {
    QByteArray code;
    RemoteProtocol::StageStep step;
    const QString &accepted;
    const QString &refused;
};
} // namespace

RemoteAction RemoteProtocol::handle(const QByteArray &datagram, StageStep next,
                                    const QHostAddress &sender)
{
    // Bytes compared as they come, without any character conversion; a datagram shorter than
    // the prefix cannot start with it.
    if (!datagram.startsWith(prefix))
        return {};
    const QByteArray command = datagram.mid(prefix.size(), commandLength);

    if (command == connectCommand)
        return {false, asciiText(connectedPrefix + senderText(sender)), std::nullopt};

    static const std::array<PressCommand, 3> pressCommands = {{
        {QByteArrayLiteral("100"), StageStep::Draw, drawAccepted, drawRefused},
        {QByteArrayLiteral("102"), StageStep::Clear, clearAccepted, clearRefused},
        {QByteArrayLiteral("103"), StageStep::Start, startAccepted, startRefused},
    }};
    for (const PressCommand &c : pressCommands) {
        if (command != c.code)
            continue;
        // A press the stage refuses after all (a full level, nothing on screen yet) is answered
        // with the refusal, never with the acceptance.
        if (next == c.step)
            return {true, asciiText(c.accepted), asciiText(c.refused)};
        return {false, asciiText(c.refused), std::nullopt};
    }
    return {};
}

QByteArray RemoteProtocol::asciiText(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // By code point, so that a character outside the basic plane is one "?", not two.
    for (const char32_t c : text.toUcs4())
        bytes.append(c < 0x80 ? char(c) : '?');
    return bytes;
}

QString RemoteProtocol::senderText(const QHostAddress &sender)
{
    bool isIPv4 = false;
    const quint32 ipv4 = sender.toIPv4Address(&isIPv4);
    if (isIPv4)
        return QHostAddress(ipv4).toString();
    QHostAddress withoutScope(sender);
    withoutScope.setScopeId(QString());
    return withoutScope.toString();
}
