#include "office/ZipPackage.h"

#include <QFile>
#include <zip.h>

ZipPackage::~ZipPackage()
{
    close();
}

bool ZipPackage::open(const QString &path)
{
    close();
    int error = 0;
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    return m_archive != nullptr;
}

void ZipPackage::close()
{
    if (m_archive)
        zip_discard(m_archive);
    m_archive = nullptr;
}

bool ZipPackage::has(const QString &part) const
{
    return m_archive && zip_name_locate(m_archive, part.toUtf8().constData(), 0) >= 0;
}

std::optional<QByteArray> ZipPackage::read(const QString &part, qint64 limit) const
{
    if (!m_archive)
        return std::nullopt;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(m_archive, part.toUtf8().constData(), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > static_cast<zip_uint64_t>(limit))
        return std::nullopt;
    zip_file_t *file = zip_fopen_index(m_archive, stat.index, 0);
    if (!file)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    // The size in the directory is the writer's word; never read past it.
    const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
    // Reading on to the end makes the library check the part's checksum.
    char past = 0;
    const bool whole = got == static_cast<zip_int64_t>(stat.size) && zip_fread(file, &past, 1) == 0;
    zip_fclose(file);
    if (!whole)
        return std::nullopt;
    return bytes;
}
