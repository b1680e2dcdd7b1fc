#pragma once

#include "store/StoreResult.h"

#include <QString>

class DrawStore;

// The browser pages' keys: the remote's (table remote_key) and the check-in page's (table
// checkin_key). They differ, so that a guest's phone that can check in can never drive the stage.
class PairingKeyStore {
public:
    explicit PairingKeyStore(DrawStore &store) : m_store(store) {}

    // 32 hexadecimal digits of a 128-bit value from the system's secure source, made when the
    // file is opened without one.
    StoreResult<QString> remoteKey();
    // Replaces the key with a new one and returns it.
    StoreResult<QString> renewRemoteKey();
    StoreResult<QString> checkinKey();
    StoreResult<QString> renewCheckinKey();

private:
    StoreResult<QString> key(const QString &table);
    StoreResult<QString> renew(const QString &table);

    DrawStore &m_store;
};
