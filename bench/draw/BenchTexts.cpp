#include "BenchTexts.h"

#include "store/DrawStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>

bool fillBenchTexts(DrawStore &store, int entries, QString &error)
{
    DrawStore::Transaction transaction(store);
    QSqlQuery insert(store.database());
    if (!insert.prepare(QStringLiteral("insert into wz(wz) values(?)"))) {
        error = insert.lastError().text();
        return false;
    }
    for (int i = 0; i < entries; ++i) {
        insert.bindValue(0, QStringLiteral("Guest %1 Ticket %2")
                                .arg(i, 7, 10, QLatin1Char('0'))
                                .arg(13800000000LL + i));
        if (!insert.exec()) {
            error = insert.lastError().text();
            return false;
        }
    }
    insert.finish();
    if (StoreStatus committed = transaction.commit(); !committed) {
        error = committed.error().reason;
        return false;
    }
    return true;
}
