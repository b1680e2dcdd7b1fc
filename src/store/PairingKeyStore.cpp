#include "store/PairingKeyStore.h"

#include "store/DrawStore.h"
#include "store/StoreQuery.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace {
QString freshRemoteKey()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}
} // namespace

StoreResult<QString> PairingKeyStore::remoteKey()
{
    StoreResult<QStringList> keys =
        StoreQuery::texts(m_store.database(), QStringLiteral("select key from remote_key limit 1"));
    if (!keys)
        return keys.error();
    if (!keys.value().isEmpty() && !keys.value().constFirst().isEmpty())
        return keys.value().constFirst();
    return renewRemoteKey();
}

StoreResult<QString> PairingKeyStore::renewRemoteKey()
{
    const QString key = freshRemoteKey();
    DrawStore::Transaction transaction(m_store);
    if (StoreStatus cleared =
            StoreQuery::run(m_store.database(), QStringLiteral("delete from remote_key"));
        !cleared)
        return cleared.error();
    if (StoreStatus added = StoreQuery::run(
            m_store.database(), QStringLiteral("insert into remote_key(key) values(?)"), {key});
        !added)
        return added.error();
    if (StoreStatus committed = transaction.commit(); !committed)
        return committed.error();
    return key;
}
