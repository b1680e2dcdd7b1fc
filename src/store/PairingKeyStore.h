#pragma once

#include "store/StoreResult.h"

#include <QString>

class DrawStore;

// The browser remote's pairing key (table remote_key).
class PairingKeyStore {
public:
    explicit PairingKeyStore(DrawStore &store) : m_store(store) {}

    // 32 hexadecimal digits of a 128-bit value from the system's secure source, made when the
    // file is opened without one.
    StoreResult<QString> remoteKey();
    // Replaces the key with a new one and returns it.
    StoreResult<QString> renewRemoteKey();

private:
    DrawStore &m_store;
};
