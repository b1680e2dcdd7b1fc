#pragma once

#include <QString>
#include <QStringList>

// What the phone app reads from the QR codes: the pairing text that tells it where this
// machine listens, and the address it downloads the app from.
class PairingCode {
public:
    // The ports the phone may be told to use.
    static constexpr int minPort = 49152;
    static constexpr int maxPort = 65535;
    static bool isValidPort(int port) { return port >= minPort && port <= maxPort; }

    // "MorvestalinqueIPs:" + the addresses joined by "," + "-" + the port text.
    static QString pairingText(const QStringList &addresses, const QString &portText);

    // The app's download address (plain HTTP: the phone's browser opens it as it is).
    static QString downloadAddress();
};
