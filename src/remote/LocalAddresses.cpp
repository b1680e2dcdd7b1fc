#include "remote/LocalAddresses.h"

#include <QNetworkInterface>

QList<LocalAddresses::Entry> LocalAddresses::entries()
{
    QList<Entry> found;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &networkInterface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = networkInterface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp))
            continue;
        const QList<QNetworkAddressEntry> addresses = networkInterface.addressEntries();
        for (const QNetworkAddressEntry &address : addresses) {
            if (address.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            found.append({address.ip(), address.prefixLength(),
                          flags.testFlag(QNetworkInterface::IsRunning),
                          flags.testFlag(QNetworkInterface::IsLoopBack)});
        }
    }
    return found;
}

QStringList LocalAddresses::list()
{
    QStringList addresses;
    for (const Entry &entry : entries()) {
        if (entry.running && !entry.loopbackInterface && !entry.ip.isLoopback())
            addresses.append(entry.ip.toString());
    }
    return addresses;
}
