#pragma once

#include <QHostAddress>
#include <QList>
#include <QStringList>
#include <functional>

// Where the pairing windows get the machine's addresses from; tests put a fixed list here.
using AddressSource = std::function<QStringList()>;

// The machine's own addresses, read in one walk over its network interfaces: what the phone
// server listens on, which networks may send to it, and where a phone can reach the machine.
class LocalAddresses {
public:
    // One IPv4 address of an interface that is up.
    struct Entry {
        QHostAddress ip;
        int prefixLength = -1; // -1 when the system gives no usable netmask
        bool running = false;
        bool loopbackInterface = false;
    };

    // Every IPv4 address of the interfaces that are up, in the order the system lists them.
    static QList<Entry> entries();
    // The addresses a phone on the same network can reach this machine at: in dotted form, of
    // the interfaces that are also running, loopback left out.
    static QStringList list();
};
