#pragma once

#include <QStringList>
#include <functional>

// Where the pairing windows get the machine's addresses from; tests put a fixed list here.
using AddressSource = std::function<QStringList()>;

// The addresses a phone on the same network can reach this machine at.
class LocalAddresses {
public:
    // IPv4 addresses in dotted form of the interfaces that are up and running, loopback left
    // out (a phone cannot reach it), in the order the system lists them.
    static QStringList list();
};
