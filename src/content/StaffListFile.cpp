/*
 * Loads a staff list in two steps. open() resets the state, checks the file and hashes its bytes
 * with SHA-256; for a workbook it also opens the file through a SheetReader on the shared office
 * to list its sheets. readSheet() or readText() then fills rows(). A text file's bytes are kept so
 * readText() can parse them again with another choice. A workbook is hashed straight from the
 * file, and its bytes are not kept.
 */
#include "content/StaffListFile.h"

#include "office/SheetReader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

StaffListFile::StaffListFile(OfficeProcess &office) : m_office(office)
{
}

StaffListFile::~StaffListFile() = default;

bool StaffListFile::isWorkbookName(const QString &path)
{
    static const QStringList suffixes = {QStringLiteral("xlsx"), QStringLiteral("xlsm"),
                                         QStringLiteral("xls"), QStringLiteral("ods"),
                                         QStringLiteral("et")};
    // The suffix is compared in lowercase, so "List.XLSX" is a workbook. A name without a listed
    // suffix is read as text.
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

Failure StaffListFile::open(const QString &path)
{
    // The state is reset first, so a failed open leaves no rows or sheets from the previous file.
    m_path = path;
    m_rows.clear();
    m_sheets.clear();
    m_activeSheet = 0;
    m_table = {};
    m_workbook = isWorkbookName(path);
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return Failure::because(tr("The file %1 does not exist.").arg(QFileInfo(path).fileName()));
    if (!file.open(QIODevice::ReadOnly))
        return Failure::because(tr("The file %1 cannot be read: %2")
                                    .arg(QFileInfo(path).fileName(), file.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (m_workbook) {
        // For a workbook the hash reads the file through the open device, and the reader opens it
        // again by path.
        hash.addData(&file);
        m_bytes.clear();
    } else {
        m_bytes = file.readAll();
        hash.addData(m_bytes);
    }
    m_sha256 = QString::fromLatin1(hash.result().toHex());
    if (!m_workbook)
        return {};
    // The reader is created on the first workbook and reused by later opens.
    if (!m_reader)
        m_reader = std::make_unique<SheetReader>(m_office);
    if (const auto failed = m_reader->open(path))
        return Failure::because(SheetReader::describe(*failed, path));
    m_sheets = m_reader->sheets().names;
    m_activeSheet = m_reader->sheets().active;
    return {};
}

Failure StaffListFile::readSheet(const QString &sheet)
{
    // An empty name picks the active sheet when its index is in range; otherwise the empty name is
    // passed on unchanged.
    const QString name =
        sheet.isEmpty() && m_activeSheet < m_sheets.size() ? m_sheets.at(m_activeSheet) : sheet;
    SheetReader::Rows read = m_reader->read(name);
    if (read.failure)
        return Failure::because(SheetReader::describe(*read.failure, m_path, name));
    m_rows = std::move(read.cells);
    return {};
}

Failure StaffListFile::readText(const DelimitedText::Choice &choice)
{
    // m_table is replaced even when parsing fails, so textTable() describes the last attempt.
    m_table = DelimitedText::read(m_bytes, QFileInfo(m_path).fileName(), choice);
    if (m_table.problem != DelimitedText::Problem::None)
        return Failure::because(m_table.message);
    m_rows = m_table.rows;
    return {};
}
