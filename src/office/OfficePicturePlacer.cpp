#include "office/OfficePicturePlacer.h"

#include "office/Uno.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/lang/XSingleComponentFactory.hpp>
#include <com/sun/star/loader/XImplementationLoader.hpp>
#include <com/sun/star/registry/XRegistryKey.hpp>

using namespace com::sun::star;

namespace {
const char *const implementationName = "org.morvestalinque.report.PicturePlacer";
const char *const libraryName = "libmorvestalinque-pictures.so";

template <typename Value>
uno::Sequence<sal_Int32> numbers(const QList<OfficePicturePlacer::Place> &places, Value value)
{
    uno::Sequence<sal_Int32> result(static_cast<sal_Int32>(places.size()));
    sal_Int32 *out = result.getArray();
    for (const OfficePicturePlacer::Place &place : places)
        *out++ = value(place);
    return result;
}
} // namespace

OfficePicturePlacer::OfficePicturePlacer(const uno::Reference<uno::XComponentContext> &context)
{
    const QString library = libraryPath();
    if (library.isEmpty() || !context.is())
        return;
    try {
        // The office's own loader opens the library in the office's process.
        const uno::Reference<loader::XImplementationLoader> loader(
            context->getServiceManager()->createInstanceWithContext(
                "com.sun.star.loader.SharedLibrary", context),
            uno::UNO_QUERY_THROW);
        const uno::Reference<lang::XSingleComponentFactory> factory(
            loader->activate(rtl::OUString::createFromAscii(implementationName), {},
                             Uno::fileUrl(library), {}),
            uno::UNO_QUERY_THROW);
        m_placer.set(factory->createInstanceWithContext(context), uno::UNO_QUERY_THROW);
    } catch (const uno::Exception &) {
        m_placer.clear();
    }
}

QString OfficePicturePlacer::libraryPath()
{
    QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(libraryName);
    if (QFileInfo(beside).isFile())
        return beside;
#ifdef OFFICE_PICTURES_LIBRARY
    if (QFileInfo(QStringLiteral(OFFICE_PICTURES_LIBRARY)).isFile())
        return QStringLiteral(OFFICE_PICTURES_LIBRARY);
#endif
    return {};
}

QList<bool> OfficePicturePlacer::place(const uno::Reference<lang::XComponent> &document,
                                       const uno::Reference<sheet::XSpreadsheet> &sheet,
                                       const QStringList &files, bool compressedOnly,
                                       const QList<Place> &places, int inset) const
{
    QList<bool> done(places.size(), false);
    if (places.isEmpty() || !m_placer.is())
        return done;
    uno::Sequence<rtl::OUString> urls(static_cast<sal_Int32>(files.size()));
    for (qsizetype index = 0; index < files.size(); ++index)
        urls.getArray()[index] =
            files[index].isEmpty() ? rtl::OUString() : Uno::fileUrl(files[index]);
    const beans::NamedValue arguments[] = {
        {"Document", uno::Any(document)},
        {"Sheet", uno::Any(sheet)},
        {"Urls", uno::Any(urls)},
        {"Rows", uno::Any(numbers(places, [](const Place &place) { return place.row - 1; }))},
        {"Columns", uno::Any(numbers(places, [](const Place &place) { return place.column - 1; }))},
        {"Widths",
         uno::Any(numbers(places, [](const Place &place) { return place.size.width(); }))},
        {"Heights",
         uno::Any(numbers(places, [](const Place &place) { return place.size.height(); }))},
        {"Files", uno::Any(numbers(places, [](const Place &place) { return place.file; }))},
        {"Inset", uno::Any(sal_Int32(inset))},
        {"CompressedOnly", uno::Any(compressedOnly)}};
    uno::Sequence<sal_Bool> placed;
    m_placer->execute(uno::Sequence<beans::NamedValue>(arguments, std::size(arguments))) >>= placed;
    for (sal_Int32 index = 0; index < placed.getLength() && index < done.size(); ++index)
        done[index] = placed[index];
    return done;
}
