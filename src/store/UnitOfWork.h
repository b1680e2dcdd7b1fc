#pragma once

#include "store/SqlError.h"

#include <QString>
#include <optional>

// The transaction one connection has open, as the statements on that connection see it. The
// first statement that fails inside it ends the whole unit of work: the transaction is rolled
// back at once and every later statement on the connection is refused until the unit is
// closed. The engine itself may already have rolled back after an I/O error or a full disk;
// without this, the statements after the failure would each be saved on their own.
class UnitOfWork {
public:
    // Opens the unit on the named connection; `beginError` is what stopped BEGIN, if anything
    // did, and then the unit is failed from the start. Units do not nest.
    UnitOfWork(const QString &connectionName, std::optional<SqlError> beginError);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    // The unit open on this connection, or nullptr.
    static UnitOfWork *openOn(const QString &connectionName);

    // Records the first failure and rolls the transaction back.
    void fail(const SqlError &error);
    // The failure that ended the unit, if any.
    const std::optional<SqlError> &failure() const { return m_failure; }
    // What a statement after the failure yields instead of running.
    SqlError refusal(const QString &statement) const;

private:
    QString m_connectionName;
    std::optional<SqlError> m_failure;
};
