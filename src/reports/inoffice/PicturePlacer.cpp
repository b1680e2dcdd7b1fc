// Loaded into the office's own process by the report: puts a whole report's pictures on a sheet
// in one call. Each call it makes here is a plain function call; from the report's process each
// would be a round trip between the processes, and a report of thousands of pictures makes tens
// of thousands of them. Built against the office's C++ API only (no Qt), since it runs inside
// the office.
#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/graphic/XGraphicProvider.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XSingleComponentFactory.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implbase1.hxx>
#include <cstring>
#include <uno/environment.h>
#include <uno/lbnames.h>
#include <vector>

using namespace com::sun::star;

namespace {
constexpr char implementationName[] = "org.morvestalinque.report.PicturePlacer";

// What the report sends: the workbook and sheet, the picture files (URLs), and per picture its
// cell (0-based), its size in 1/100 mm and which file it shows.
struct Request {
    uno::Reference<lang::XMultiServiceFactory> document;
    uno::Reference<sheet::XSpreadsheet> sheet;
    uno::Sequence<rtl::OUString> urls;
    uno::Sequence<sal_Int32> rows, columns, widths, heights, files;
    sal_Int32 inset = 0;
    bool compressedOnly = false;
};

Request requestFrom(const uno::Sequence<beans::NamedValue> &arguments)
{
    Request request;
    for (const beans::NamedValue &argument : arguments) {
        const uno::Any &value = argument.Value;
        if (argument.Name == "Document")
            request.document.set(value, uno::UNO_QUERY);
        else if (argument.Name == "Sheet")
            value >>= request.sheet;
        else if (argument.Name == "Urls")
            value >>= request.urls;
        else if (argument.Name == "Rows")
            value >>= request.rows;
        else if (argument.Name == "Columns")
            value >>= request.columns;
        else if (argument.Name == "Widths")
            value >>= request.widths;
        else if (argument.Name == "Heights")
            value >>= request.heights;
        else if (argument.Name == "Files")
            value >>= request.files;
        else if (argument.Name == "Inset")
            value >>= request.inset;
        else if (argument.Name == "CompressedOnly")
            value >>= request.compressedOnly;
    }
    const sal_Int32 count = request.rows.getLength();
    if (!request.document.is() || !request.sheet.is() || request.columns.getLength() != count ||
        request.widths.getLength() != count || request.heights.getLength() != count ||
        request.files.getLength() != count)
        throw lang::IllegalArgumentException("incomplete picture request", {}, 0);
    return request;
}

class PicturePlacer : public cppu::WeakImplHelper1<task::XJob> {
public:
    explicit PicturePlacer(const uno::Reference<uno::XComponentContext> &context)
        : m_context(context)
    {
    }

    uno::Any SAL_CALL execute(const uno::Sequence<beans::NamedValue> &arguments) override
    {
        const Request request = requestFrom(arguments);
        const std::vector<uno::Reference<graphic::XGraphic>> graphics = graphicsOf(request);
        const uno::Reference<drawing::XShapes> page(
            uno::Reference<drawing::XDrawPageSupplier>(request.sheet, uno::UNO_QUERY_THROW)
                ->getDrawPage(),
            uno::UNO_QUERY_THROW);
        uno::Sequence<sal_Bool> placed(request.rows.getLength());
        for (sal_Int32 index = 0; index < request.rows.getLength(); ++index) {
            const sal_Int32 file = request.files[index];
            const bool known = file >= 0 && file < static_cast<sal_Int32>(graphics.size());
            placed.getArray()[index] =
                known && graphics[file].is() && place(request, page, index, graphics[file]);
        }
        return uno::Any(placed);
    }

private:
    // One graphic per file, shared by the pictures that show it; kept compressed when asked
    // (LazyRead), so that the office decodes a picture only to draw it.
    std::vector<uno::Reference<graphic::XGraphic>> graphicsOf(const Request &request) const
    {
        const uno::Reference<graphic::XGraphicProvider> provider =
            graphic::GraphicProvider::create(m_context);
        std::vector<uno::Reference<graphic::XGraphic>> graphics;
        for (const rtl::OUString &url : request.urls) {
            uno::Sequence<beans::PropertyValue> descriptor(request.compressedOnly ? 2 : 1);
            descriptor.getArray()[0] = beans::PropertyValue("URL", 0, uno::Any(url), {});
            if (request.compressedOnly)
                descriptor.getArray()[1] = beans::PropertyValue("LazyRead", 0, uno::Any(true), {});
            try {
                graphics.push_back(url.isEmpty() ? uno::Reference<graphic::XGraphic>()
                                                 : provider->queryGraphic(descriptor));
            } catch (const uno::Exception &) {
                graphics.emplace_back();
            }
        }
        return graphics;
    }

    // Placed and sized before it goes on the page, where the office sets it up once; anchored
    // once it is there, so the anchor keeps its place in the cell.
    static bool place(const Request &request, const uno::Reference<drawing::XShapes> &page,
                      sal_Int32 index, const uno::Reference<graphic::XGraphic> &graphic)
    {
        try {
            const uno::Reference<table::XCell> cell =
                request.sheet->getCellByPosition(request.columns[index], request.rows[index]);
            awt::Point corner;
            uno::Reference<beans::XPropertySet>(cell, uno::UNO_QUERY_THROW)
                ->getPropertyValue("Position") >>= corner;
            const uno::Reference<drawing::XShape> shape(
                request.document->createInstance("com.sun.star.drawing.GraphicObjectShape"),
                uno::UNO_QUERY_THROW);
            const uno::Reference<beans::XPropertySet> properties(shape, uno::UNO_QUERY_THROW);
            shape->setPosition(awt::Point(corner.X + request.inset, corner.Y + request.inset));
            shape->setSize(awt::Size(request.widths[index], request.heights[index]));
            properties->setPropertyValue("Graphic", uno::Any(graphic));
            page->add(shape);
            properties->setPropertyValue("Anchor", uno::Any(cell));
            return true;
        } catch (const uno::Exception &) {
            return false;
        }
    }

    uno::Reference<uno::XComponentContext> m_context;
};

uno::Reference<uno::XInterface>
    SAL_CALL create(const uno::Reference<uno::XComponentContext> &context)
{
    return static_cast<cppu::OWeakObject *>(new PicturePlacer(context));
}
} // namespace

extern "C" SAL_DLLPUBLIC_EXPORT void SAL_CALL
component_getImplementationEnvironment(const char **name, uno_Environment ** /*environment*/)
{
    *name = CPPU_CURRENT_LANGUAGE_BINDING_NAME;
}

extern "C" SAL_DLLPUBLIC_EXPORT void *SAL_CALL component_getFactory(const char *name,
                                                                    void * /*serviceManager*/,
                                                                    void * /*registryKey*/)
{
    if (std::strcmp(name, implementationName) != 0)
        return nullptr;
    const uno::Reference<lang::XSingleComponentFactory> factory =
        cppu::createSingleComponentFactory(create,
                                           rtl::OUString::createFromAscii(implementationName),
                                           uno::Sequence<rtl::OUString>());
    factory->acquire();
    return factory.get();
}
