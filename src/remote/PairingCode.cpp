#include "remote/PairingCode.h"

QString PairingCode::pairingText(const QStringList &addresses, const QString &portText)
{
    return QStringLiteral("MorvestalinqueIPs:") + addresses.join(QLatin1Char(',')) +
           QLatin1Char('-') + portText;
}

QString PairingCode::downloadAddress()
{
    return QStringLiteral("http://quendry.example.com/download/mvq/mvq.apk");
}
