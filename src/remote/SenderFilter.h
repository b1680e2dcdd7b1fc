#pragma once

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Which senders may drive the stage by datagram. The commands carry no credentials and the phone
// app cannot change, so by default only the machine itself and the networks it sits on are
// heard; the AllowedSenders setting widens that with addresses or CIDR ranges.
class SenderFilter {
public:
    using Subnet = QPair<QHostAddress, int>;

    // Allows exactly the given subnets (an empty list allows nobody).
    explicit SenderFilter(const QList<Subnet> &subnets = {});

    // Loopback, every IPv4 subnet of the machine's interfaces that are up, and the items of
    // allowedSenders (comma-separated addresses or CIDR ranges; items that do not parse are
    // left out and listed by badItems()).
    static SenderFilter forMachine(const QString &allowedSenders);

    static QList<Subnet> loopbackSubnets();
    static QList<Subnet> localSubnets();
    // Parses the setting's text: blanks around items and empty items are ignored.
    static QList<Subnet> parseAllowed(const QString &allowedSenders, QStringList *badItems);

    bool allows(const QHostAddress &sender) const;
    QList<Subnet> subnets() const { return m_subnets; }
    // The items of the setting that were not an address or a range, as written.
    QStringList badItems() const { return m_badItems; }

private:
    QList<Subnet> m_subnets;
    QStringList m_badItems;
};
