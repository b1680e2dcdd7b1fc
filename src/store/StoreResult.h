#pragma once

#include "store/SqlError.h"

#include <optional>
#include <utility>
#include <variant>

// The value a statement yields, or the error that stopped it.
template <typename T> class StoreResult {
public:
    StoreResult(T value) : m_data(std::in_place_index<0>, std::move(value)) {}
    StoreResult(SqlError error) : m_data(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const { return std::get<0>(m_data); }
    T &value() { return std::get<0>(m_data); }
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }
    const SqlError &error() const { return std::get<1>(m_data); }

private:
    std::variant<T, SqlError> m_data;
};

// Outcome of a statement that yields no rows.
using StoreStatus = StoreResult<std::monostate>;

inline StoreStatus storeSuccess()
{
    return StoreStatus(std::monostate{});
}
