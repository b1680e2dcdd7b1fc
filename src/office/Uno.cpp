/*
 * Bridges Qt and the office's UNO API: it converts strings both ways, turns a path into a file
 * URL, packs name/value pairs into a property list and gives an exception's message for display.
 */
#include "office/Uno.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <osl/file.hxx>

using namespace com::sun::star;

rtl::OUString Uno::str(const QString &text)
{
    // Both string types hold UTF-16 code units, so the buffer passes unchanged, its length counted
    // in units.
    return rtl::OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()),
                         static_cast<sal_Int32>(text.size()));
}

QString Uno::str(const rtl::OUString &text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text.getStr()), text.getLength());
}

rtl::OUString Uno::fileUrl(const QString &path)
{
    rtl::OUString url;
    // A relative path is first resolved against the current directory.
    osl::FileBase::getFileURLFromSystemPath(str(QFileInfo(path).absoluteFilePath()), url);
    return url;
}

uno::Sequence<beans::PropertyValue>
Uno::props(std::initializer_list<std::pair<const char *, uno::Any>> values)
{
    uno::Sequence<beans::PropertyValue> result(static_cast<sal_Int32>(values.size()));
    sal_Int32 index = 0;
    for (const auto &[name, value] : values) {
        // Names must be plain ASCII, since they are read as such.
        result[index].Name = rtl::OUString::createFromAscii(name);
        result[index].Value = value;
        ++index;
    }
    return result;
}

QString Uno::errorText(const uno::Exception &error)
{
    const QString text = str(error.Message).trimmed();
    // A message that is empty or only whitespace gets a general text instead.
    return text.isEmpty() ? QCoreApplication::translate(
                                "Uno", "The spreadsheet application reported an error.")
                          : text;
}
