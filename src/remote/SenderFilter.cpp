/*
 * Decides which senders of datagrams are heard. A filter holds a list of subnets, and a sender
 * passes when its address, with any IPv4 mapping removed, lies in at least one of them. forMachine
 * builds the usual list from loopback, the machine's own subnets and the parsed setting, and it
 * keeps the setting's unparsable items for reporting.
 */
#include "remote/SenderFilter.h"

#include "remote/LocalAddresses.h"

SenderFilter::SenderFilter(const QList<Subnet> &subnets) : m_subnets(subnets)
{
}

SenderFilter SenderFilter::forMachine(const QString &allowedSenders)
{
    QStringList badItems;
    const QList<Subnet> allowed = parseAllowed(allowedSenders, &badItems);
    SenderFilter filter(loopbackSubnets() + localSubnets() + allowed);
    // The filter that is returned carries the rejected items, so the caller can report them while
    // the valid items still take effect.
    filter.m_badItems = badItems;
    return filter;
}

QList<SenderFilter::Subnet> SenderFilter::loopbackSubnets()
{
    return {{QHostAddress(QStringLiteral("127.0.0.0")), 8}, {QHostAddress::LocalHostIPv6, 128}};
}

QList<SenderFilter::Subnet> SenderFilter::localSubnets()
{
    QList<Subnet> subnets;
    for (const LocalAddresses::Entry &entry : LocalAddresses::entries()) {
        // An entry without a usable netmask still admits its own address.
        const int length = entry.prefixLength;
        subnets.append({entry.ip, length >= 0 && length <= 32 ? length : 32});
    }
    return subnets;
}

QList<SenderFilter::Subnet> SenderFilter::parseAllowed(const QString &allowedSenders,
                                                       QStringList *badItems)
{
    QList<Subnet> subnets;
    const QStringList items = allowedSenders.split(QLatin1Char(','));
    for (const QString &item : items) {
        const QString trimmed = item.trimmed();
        if (trimmed.isEmpty())
            continue;
        const Subnet subnet = QHostAddress::parseSubnet(trimmed);
        if (subnet.first.isNull() || subnet.second < 0) {
            if (badItems)
                badItems->append(trimmed);
            continue;
        }
        subnets.append(subnet);
    }
    return subnets;
}

bool SenderFilter::allows(const QHostAddress &sender) const
{
    // A sender that arrives IPv4-mapped is judged by its IPv4 address.
    bool isIPv4 = false;
    const quint32 ipv4 = sender.toIPv4Address(&isIPv4);
    const QHostAddress address = isIPv4 ? QHostAddress(ipv4) : sender;
    for (const Subnet &subnet : m_subnets) {
        // The first subnet that holds the address decides; a filter with no subnets allows nobody.
        if (address.isInSubnet(subnet))
            return true;
    }
    return false;
}
