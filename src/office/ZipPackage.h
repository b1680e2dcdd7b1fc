#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct zip;

// The parts of a zip package (an .xlsx, for instance), read-only. Each part is read whole, and
// only up to a size the caller sets, so that a small file that unpacks into gigabytes cannot
// fill the memory.
class ZipPackage {
public:
    ZipPackage() = default;
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    // False for anything that is not a readable zip (closing any package opened before).
    bool open(const QString &path);
    void close();
    bool has(const QString &part) const;
    // The part's bytes; none when it is missing, damaged or larger than `limit` unpacked.
    std::optional<QByteArray> read(const QString &part, qint64 limit) const;

private:
    zip *m_archive = nullptr;
};
