#include "remote/RemoteProtocol.h"

#include <array>

const QByteArray RemoteProtocol::prefix = QByteArrayLiteral("Morvestalinque");

const QString RemoteProtocol::captionStart = QStringLiteral("&Start");
const QString RemoteProtocol::captionDraw = QStringLiteral("&Draw");
const QString RemoteProtocol::captionClearScreen = QStringLiteral("&Clear Screen");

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

// A command that presses the button, allowed only under one caption.
struct PressCommand {
    QByteArray code;
    const QString &caption;
    const QString &accepted;
    const QString &refused;
};
} // namespace

RemoteAction RemoteProtocol::handle(const QByteArray &datagram, const QString &caption,
                                    const QHostAddress &sender)
{
    // Bytes compared as they come, without any character conversion; a datagram shorter than
    // the prefix cannot start with it.
    if (!datagram.startsWith(prefix))
        return {};
    const QByteArray command = datagram.mid(prefix.size(), commandLength);

    if (command == connectCommand)
        return {false, asciiText(connectedPrefix + senderText(sender))};

    static const std::array<PressCommand, 3> pressCommands = {{
        {QByteArrayLiteral("100"), captionDraw, drawAccepted, drawRefused},
        {QByteArrayLiteral("102"), captionClearScreen, clearAccepted, clearRefused},
        {QByteArrayLiteral("103"), captionStart, startAccepted, startRefused},
    }};
    for (const PressCommand &c : pressCommands) {
        if (command != c.code)
            continue;
        if (caption == c.caption)
            return {true, asciiText(c.accepted)};
        return {false, asciiText(c.refused)};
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
