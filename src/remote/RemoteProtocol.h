#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <optional>

// What one control datagram asks for: whether to press the draw button, the reply to send once
// the press has done its step (or at once when there is no press; none: stay silent), and the
// reply to send instead when the press did not do its step.
struct RemoteAction {
    bool press = false;
    std::optional<QByteArray> reply;
    std::optional<QByteArray> refusal;

    bool operator==(const RemoteAction &) const = default;
};

// The phone app's control datagrams: "Morvestalinque" followed by a three-digit command; the
// bytes after the command are ignored. A pure function of the bytes, the stage's next step and
// the sender, so that it can be tested and fuzzed without sockets or windows. The phone app is
// not ours: every byte of the prefix, the commands and the replies is fixed.
class RemoteProtocol {
public:
    static const QByteArray prefix; // "Morvestalinque"

    // What a press of the stage's draw button would do next.
    enum class StageStep { Start, Draw, Clear };

    // The reply texts, word for word as the phone app expects them.
    static const QString drawAccepted;
    static const QString drawRefused;
    static const QString connectedPrefix; // followed by the sender's dotted address
    static const QString clearAccepted;
    static const QString clearRefused;
    static const QString startAccepted;
    static const QString startRefused;

    static RemoteAction handle(const QByteArray &datagram, StageStep next,
                               const QHostAddress &sender);

    // The text as 7-bit ASCII, one "?" for each character outside it.
    static QByteArray asciiText(const QString &text);
    // IPv4 senders (also when they arrive IPv4-mapped) in dotted form; others without a scope.
    static QString senderText(const QHostAddress &sender);
};
