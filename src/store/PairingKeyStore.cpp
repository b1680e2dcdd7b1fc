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
    return key(QStringLiteral("remote_key"));
}

StoreResult<QString> PairingKeyStore::renewRemoteKey()
{
    return renew(QStringLiteral("remote_key"));
}

StoreResult<QString> PairingKeyStore::checkinKey()
{
    return key(QStringLiteral("checkin_key"));
}

StoreResult<QString> PairingKeyStore::renewCheckinKey()
{
    return renew(QStringLiteral("checkin_key"));
}

// The table is one of ours, never outside input: it cannot be bound, so it is spelled in.
StoreResult<QString> PairingKeyStore::key(const QString &table)
{
    StoreResult<QStringList> keys = StoreQuery::texts(
        m_store.database(), QStringLiteral("select key from %1 limit 1").arg(table));
    if (!keys)
        return keys.error();
    if (!keys.value().isEmpty() && !keys.value().constFirst().isEmpty())
        return keys.value().constFirst();
    return renew(table);
}

StoreResult<QString> PairingKeyStore::renew(const QString &table)
{
    const QString key = freshRemoteKey();
    DrawStore::Transaction transaction(m_store);
    if (StoreStatus cleared =
            StoreQuery::run(m_store.database(), QStringLiteral("delete from %1").arg(table));
        !cleared)
        return cleared.error();
    if (StoreStatus added = StoreQuery::run(
            m_store.database(), QStringLiteral("insert into %1(key) values(?)").arg(table), {key});
        !added)
        return added.error();
    if (StoreStatus committed = transaction.commit(); !committed)
        return committed.error();
    return key;
}
