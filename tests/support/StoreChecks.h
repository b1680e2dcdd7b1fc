#pragma once

#include "store/StoreResult.h"
#include "store/WinnerVoids.h"

#include <QByteArray>
#include <QString>
#include <QTest>

// Checks for store calls in tests. A bare QVERIFY(call.ok()) only says that the call failed; these
// also print what the engine said and the statement it refused, so a failure on a build machine
// can be read without running the test again.

inline QByteArray storeFailureText(const SqlError &error)
{
    return QStringLiteral("%1\n   statement: %2").arg(error.reason, error.statement).toUtf8();
}

template <typename T> QByteArray storeFailureText(const StoreResult<T> &result)
{
    return result.ok() ? QByteArray() : storeFailureText(result.error());
}

// A void can also be refused, which is no SQL error but has to be told apart from one.
inline QByteArray storeFailureText(const WinnerVoids::Result &result)
{
    if (result.error())
        return storeFailureText(*result.error());
    if (result.refusal())
        return QByteArrayLiteral("void refused, reason code ") +
               QByteArray::number(static_cast<int>(*result.refusal()));
    return QByteArray();
}

// The value of a store call inside an expression. A failed call fails the test with its SQL
// error and yields T{}, so the expression goes on; use STORE_VALUE where the value is needed.
template <typename T>
T storeValueOf(const StoreResult<T> &result, const char *call, const char *file, int line)
{
    if (result.ok())
        return result.value();
    QTest::qFail(QByteArray(call) + " failed: " + storeFailureText(result), file, line);
    return T{};
}

// QVERIFY(call.ok()), with the SQL error added to the failure.
#define STORE_OK(call)                                                                             \
    do {                                                                                           \
        const auto &storeResult_ = (call);                                                         \
        if (!QTest::qVerify(storeResult_.ok(), #call ".ok()",                                      \
                            storeFailureText(storeResult_).constData(), __FILE__, __LINE__))       \
            return;                                                                                \
    } while (false)

// Declares `name` as the value of a store call; the test stops with the SQL error when it fails.
#define STORE_VALUE(name, call)                                                                    \
    auto name##Result_ = (call);                                                                   \
    if (!QTest::qVerify(name##Result_.ok(), #call ".ok()",                                         \
                        storeFailureText(name##Result_).constData(), __FILE__, __LINE__))          \
        return;                                                                                    \
    auto name = std::move(name##Result_.value())

#define VALUE(call) storeValueOf((call), #call, __FILE__, __LINE__)
