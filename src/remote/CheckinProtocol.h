#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A guest's one request from the check-in page: the page's key, what the guest typed, and the
// random token the page keeps in its storage for this device (32 hexadecimal digits).
struct CheckinRequest {
    QString key;
    QString typed;
    QString device;
};

// The check-in page's messages, both ways: a pure function of bytes, so that it can be tested
// and fuzzed without sockets (see docs/browser-remote.md).
class CheckinProtocol {
public:
    // The longest id or name a guest may type; longer is no request.
    static constexpr int maxTyped = 200;

    // Anything that is not one well-formed request is nullopt.
    static std::optional<CheckinRequest> parse(const QByteArray &message);

    // Checked in (or present already: again). more: the page may check in someone else.
    static QByteArray checkedIn(const QString &name, bool again, bool more);
    // This device checked in someone else, who is still present.
    static QByteArray oneGuest(const QString &name);
    static QByteArray notFound();
    // Several people have that name: the guest types the employee id.
    static QByteArray several();
    static QByteArray tooMany();
    static QByteArray denied();
    static QByteArray invalid();
    // The request was fine but could not be recorded: the guest asks at the desk.
    static QByteArray failed();

    // The address a guest's phone opens: the key rides in the fragment, never sent to a server.
    static QString pageUrl(const QString &address, quint16 port, const QString &key);
    // What the log keeps of a device token: a digest, so that the file holds nothing a page
    // could present as its own.
    static QString deviceDigest(const QString &device);
};
