#include "store/UnitOfWork.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
// Connections of other threads (the pool readers) look here too, so it is guarded.
QMutex registryMutex;
QHash<QString, UnitOfWork *> &registry()
{
    static QHash<QString, UnitOfWork *> units;
    return units;
}
} // namespace

UnitOfWork::UnitOfWork(const QString &connectionName, std::optional<SqlError> beginError)
    : m_connectionName(connectionName), m_failure(std::move(beginError))
{
    const QMutexLocker lock(&registryMutex);
    Q_ASSERT(!registry().contains(connectionName));
    registry().insert(connectionName, this);
}

UnitOfWork::~UnitOfWork()
{
    const QMutexLocker lock(&registryMutex);
    registry().remove(m_connectionName);
}

UnitOfWork *UnitOfWork::openOn(const QString &connectionName)
{
    const QMutexLocker lock(&registryMutex);
    return registry().value(connectionName, nullptr);
}

void UnitOfWork::fail(const SqlError &error)
{
    if (m_failure)
        return;
    m_failure = error;
    // When the engine has rolled back on its own, this ROLLBACK fails harmlessly.
    QSqlQuery rollback(QSqlDatabase::database(m_connectionName, false));
    rollback.exec(QStringLiteral("ROLLBACK"));
}

SqlError UnitOfWork::refusal(const QString &statement) const
{
    return SqlError{QCoreApplication::translate("DrawStore",
                                                "Not run: an earlier statement of the same step "
                                                "failed (%1), and the step was undone.")
                        .arg(m_failure ? m_failure->reason : QString()),
                    statement};
}
