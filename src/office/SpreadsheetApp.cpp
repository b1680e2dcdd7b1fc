#include "office/SpreadsheetApp.h"

#include "office/FileInUse.h"
#include "office/OfficeProcess.h"
#include "office/Uno.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/container/XNameReplace.hpp>
#include <com/sun/star/document/XActionLockable.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/sheet/XCalculatable.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets2.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/style/XStyleLoader.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>
#include <com/sun/star/util/XChangesBatch.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/view/XPrintable.hpp>

using namespace com::sun::star;

namespace {
uno::Reference<sheet::XSpreadsheets> sheetsOf(const uno::Reference<lang::XComponent> &document)
{
    return uno::Reference<sheet::XSpreadsheetDocument>(document, uno::UNO_QUERY_THROW)->getSheets();
}

[[noreturn]] void fail(const QString &text)
{
    throw uno::RuntimeException(Uno::str(text));
}

// The filter the document was read with, so that a save keeps the template's own format.
rtl::OUString filterOf(const uno::Reference<lang::XComponent> &document)
{
    const uno::Sequence<beans::PropertyValue> arguments =
        uno::Reference<frame::XModel>(document, uno::UNO_QUERY_THROW)->getArgs();
    for (const beans::PropertyValue &argument : arguments) {
        rtl::OUString filter;
        if (argument.Name == "FilterName" && (argument.Value >>= filter))
            return filter;
    }
    return "MS Excel 97";
}

// Saving a report decodes every picture in it, and the office keeps a decoded picture for ten
// seconds before it may drop it again: with thousands of pictures that is hundreds of MB. Let it
// drop them after a second once they take more than a little memory (the compressed picture
// stays, so it is decoded again when needed).
void keepGraphicMemorySmall(const uno::Reference<uno::XComponentContext> &context)
{
    try {
        const uno::Any node(beans::NamedValue(
            "nodepath",
            uno::Any(rtl::OUString("/org.openoffice.Office.Common/Cache/GraphicManager"))));
        const uno::Reference<uno::XInterface> access =
            configuration::theDefaultProvider::get(context)->createInstanceWithArguments(
                "com.sun.star.configuration.ConfigurationUpdateAccess",
                uno::Sequence<uno::Any>(&node, 1));
        const uno::Reference<container::XNameReplace> settings(access, uno::UNO_QUERY_THROW);
        settings->replaceByName("GraphicAllowedIdleTime", uno::Any(sal_Int32(0)));
        settings->replaceByName("GraphicMemoryLimit", uno::Any(sal_Int32(100'000'000)));
        uno::Reference<util::XChangesBatch>(access, uno::UNO_QUERY_THROW)->commitChanges();
    } catch (const uno::Exception &) {
        // Only memory is at stake.
    }
}

void closeDocument(const uno::Reference<lang::XComponent> &document)
{
    try {
        uno::Reference<util::XCloseable> closeable(document, uno::UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
        else if (document.is())
            document->dispose();
    } catch (const uno::Exception &) {
        // Closing an office that is already going away.
    }
}
// Whether another run's office takes hold of the file within a few seconds: a run that is saving
// it this moment opens it as soon as the save is done.
bool heldByAnotherRunSoon(const QString &path)
{
    const QDeadlineTimer deadline(3000);
    while (!FileInUse::check(path)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

} // namespace

SpreadsheetApp::SpreadsheetApp(OfficeProcess &office, bool keepOfficeRunning)
    : m_office(office), m_keepOfficeRunning(keepOfficeRunning)
{
}

SpreadsheetApp::~SpreadsheetApp()
{
    close();
}

uno::Reference<uno::XComponentContext> SpreadsheetApp::context() const
{
    return m_office.context();
}

std::optional<SpreadsheetApp::OpenFailure>
SpreadsheetApp::openFromTemplate(const QString &templatePath, const QString &templateSheet,
                                 const QString &outputPath, bool replaceFile)
{
    if (!m_office.start())
        return OpenFailure::NoOffice;
    m_started = true;
    keepGraphicMemorySmall(m_office.context());
    if (!QFileInfo(templatePath).isFile()) {
        close();
        return OpenFailure::TemplateMissing;
    }
    const bool newOutput = !QFileInfo::exists(outputPath) || replaceFile;
    Document templateDocument;
    try {
        // The template is only read (a new output is saved under its own name): the operator
        // may not be allowed to write it, nor its folder, where a lock file would have to go.
        templateDocument = open(templatePath, true);
    } catch (const uno::Exception &) {
    }
    if (!templateDocument.is()) {
        close();
        return OpenFailure::TemplateUnreadable;
    }
    if (!sheetsOf(templateDocument)->hasByName(Uno::str(templateSheet)))
        fail(QCoreApplication::translate("SpreadsheetApp",
                                         "The template has no worksheet named \"%1\".")
                 .arg(templateSheet));
    if (newOutput)
        prepareNewOutput(templateDocument, templateSheet, outputPath);
    else
        prepareAppend(templateDocument, templateSheet, outputPath);
    m_active->setName(QString::fromLatin1(scratchSheetName));
    return std::nullopt;
}

// A new or replaced output starts as the template workbook itself, saved under the output's
// name, with the template sheet alone: page set-up, styles and column widths stay the author's.
void SpreadsheetApp::prepareNewOutput(const Document &templateDocument,
                                      const QString &templateSheet, const QString &outputPath)
{
    // Another run may have taken the file since the check at the start: never pull it away
    // from under that run's office.
    if (FileInUse::check(outputPath))
        throw OutputTaken();
    if (QFileInfo::exists(outputPath) && !QFile::remove(outputPath))
        fail(QCoreApplication::translate("SpreadsheetApp", "Cannot delete the file %1.")
                 .arg(outputPath));
    uno::Reference<frame::XStorable>(templateDocument, uno::UNO_QUERY_THROW)
        ->storeAsURL(Uno::fileUrl(outputPath),
                     Uno::props({{"FilterName", uno::Any(filterOf(templateDocument))},
                                 {"Overwrite", uno::Any(true)}}));
    // The template was opened read-only, and a document keeps that through a save under
    // another name: the output is opened anew to be filled.
    closeDocument(templateDocument);
    m_documents.removeAll(templateDocument);
    m_output = openOutput(outputPath);
    for (const OfficeSheet &sheet : sheets()) {
        if (sheet.name() != templateSheet)
            removeSheet(sheet.name());
    }
    m_active = sheetNamed(templateSheet);
}

SpreadsheetApp::Document SpreadsheetApp::openOutput(const QString &outputPath)
{
    try {
        return open(outputPath, false);
    } catch (const uno::Exception &) {
        // Another run that started at the same moment may be saving the file right now: the
        // office then finds half a file it cannot read.
        if (heldByAnotherRunSoon(outputPath))
            throw OutputTaken();
        throw;
    }
}

void SpreadsheetApp::prepareAppend(const Document &templateDocument, const QString &templateSheet,
                                   const QString &outputPath)
{
    m_output = openOutput(outputPath);
    // Left behind by an earlier run that failed.
    if (sheetNamed(QString::fromLatin1(scratchSheetName)))
        removeSheet(QString::fromLatin1(scratchSheetName));
    const uno::Reference<sheet::XSpreadsheets2> outputSheets(sheetsOf(m_output),
                                                             uno::UNO_QUERY_THROW);
    const sal_Int32 count =
        uno::Reference<container::XIndexAccess>(outputSheets, uno::UNO_QUERY_THROW)->getCount();
    const sal_Int32 index = outputSheets->importSheet(
        uno::Reference<sheet::XSpreadsheetDocument>(templateDocument, uno::UNO_QUERY_THROW),
        Uno::str(templateSheet), count);
    m_active =
        OfficeSheet(uno::Reference<sheet::XSpreadsheet>(
                        uno::Reference<container::XIndexAccess>(outputSheets, uno::UNO_QUERY_THROW)
                            ->getByIndex(index),
                        uno::UNO_QUERY_THROW),
                    m_output);
    copyPageStyle(templateDocument, templateSheet);
    closeDocument(templateDocument);
    m_documents.removeAll(templateDocument);
}

// A copied sheet comes without its page style. Styles load from an .ods copy of the template:
// loading them from some other formats brings the office down.
void SpreadsheetApp::copyPageStyle(const Document &templateDocument, const QString &templateSheet)
{
    const uno::Any styleName =
        uno::Reference<beans::XPropertySet>(
            sheetsOf(templateDocument)->getByName(Uno::str(templateSheet)), uno::UNO_QUERY_THROW)
            ->getPropertyValue("PageStyle");
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("styles.ods"));
    uno::Reference<frame::XStorable>(templateDocument, uno::UNO_QUERY_THROW)
        ->storeToURL(Uno::fileUrl(copy),
                     Uno::props({{"FilterName", uno::Any(rtl::OUString("calc8"))},
                                 {"Overwrite", uno::Any(true)}}));
    uno::Reference<style::XStyleLoader>(
        uno::Reference<style::XStyleFamiliesSupplier>(m_output, uno::UNO_QUERY_THROW)
            ->getStyleFamilies(),
        uno::UNO_QUERY_THROW)
        ->loadStylesFromURL(Uno::fileUrl(copy), Uno::props({{"LoadPageStyles", uno::Any(true)},
                                                            {"LoadCellStyles", uno::Any(false)},
                                                            {"OverwriteStyles", uno::Any(false)}}));
    uno::Reference<beans::XPropertySet>(m_active->sheet(), uno::UNO_QUERY_THROW)
        ->setPropertyValue("PageStyle", styleName);
}

void SpreadsheetApp::finishOutput(const QString &outputSheet)
{
    std::optional<OfficeSheet> target = sheetNamed(outputSheet);
    if (target && target->index() != m_active->index()) {
        appendBelow(*target);
    } else {
        m_active->setName(outputSheet);
    }
    save();
}

// The report goes below the used rows of an existing sheet, with its row heights and column
// widths; the scratch sheet then goes away.
void SpreadsheetApp::appendBelow(OfficeSheet &target)
{
    OfficeSheet &scratch = *m_active;
    const int rows = scratch.lastRow();
    const int columns = scratch.lastColumn();
    const int used = target.lastRow();
    const int destination = used == 0 ? 1 : used + 1;
    const QList<OfficeSheet::PicturePlace> pictures = scratch.picturePlaces();
    const int picturesBefore = target.pictureCount();
    if (rows > 0)
        scratch.copyRows(1, rows, columns, target, destination);
    for (int row = 1; row <= rows; ++row)
        target.setRowHeight(destination - 1 + row, scratch.rowHeight(row));
    for (int column = 1; column <= columns; ++column)
        target.setColumnWidth(column, scratch.columnWidth(column));
    // The copy brings the pictures along but leaves them where they stood on the scratch sheet:
    // put them back over their cells of the copied rows.
    if (target.pictureCount() - picturesBefore == pictures.size())
        target.placePictures(picturesBefore, pictures, destination - 1);
    removeSheet(scratch.name());
    m_active = target;
}

void SpreadsheetApp::close()
{
    for (const Document &document : m_documents)
        closeDocument(document);
    m_documents.clear();
    m_output.clear();
    m_active.reset();
    if (m_started && !m_keepOfficeRunning)
        m_office.stop();
    m_started = false;
}

void SpreadsheetApp::holdUpdates()
{
    uno::Reference<frame::XModel>(m_output, uno::UNO_QUERY_THROW)->lockControllers();
    uno::Reference<document::XActionLockable>(m_output, uno::UNO_QUERY_THROW)->addActionLock();
    uno::Reference<beans::XPropertySet>(m_output, uno::UNO_QUERY_THROW)
        ->setPropertyValue("IsUndoEnabled", uno::Any(false));
    uno::Reference<sheet::XCalculatable>(m_output, uno::UNO_QUERY_THROW)
        ->enableAutomaticCalculation(false);
}

void SpreadsheetApp::resumeUpdates()
{
    const uno::Reference<sheet::XCalculatable> calculation(m_output, uno::UNO_QUERY_THROW);
    calculation->enableAutomaticCalculation(true);
    calculation->calculate();
    uno::Reference<beans::XPropertySet>(m_output, uno::UNO_QUERY_THROW)
        ->setPropertyValue("IsUndoEnabled", uno::Any(true));
    uno::Reference<document::XActionLockable>(m_output, uno::UNO_QUERY_THROW)->removeActionLock();
    uno::Reference<frame::XModel>(m_output, uno::UNO_QUERY_THROW)->unlockControllers();
}

void SpreadsheetApp::save()
{
    uno::Reference<frame::XStorable>(m_output, uno::UNO_QUERY_THROW)->store();
}

void SpreadsheetApp::print()
{
    uno::Reference<view::XPrintable>(m_output, uno::UNO_QUERY_THROW)
        ->print(Uno::props({{"Wait", uno::Any(true)}}));
}

SpreadsheetApp::Document SpreadsheetApp::open(const QString &path, bool readOnly)
{
    const uno::Reference<frame::XComponentLoader> loader(m_office.desktop(), uno::UNO_QUERY_THROW);
    Document document = loader->loadComponentFromURL(
        Uno::fileUrl(path), "_blank", 0,
        Uno::props({{"Hidden", uno::Any(true)}, {"ReadOnly", uno::Any(readOnly)}}));
    if (!document.is())
        fail(QCoreApplication::translate("SpreadsheetApp", "Cannot open %1.").arg(path));
    m_documents.append(document);
    return document;
}

QList<OfficeSheet> SpreadsheetApp::sheets() const
{
    const uno::Reference<container::XIndexAccess> all(sheetsOf(m_output), uno::UNO_QUERY_THROW);
    QList<OfficeSheet> result;
    for (sal_Int32 index = 0; index < all->getCount(); ++index)
        result.append(OfficeSheet(
            uno::Reference<sheet::XSpreadsheet>(all->getByIndex(index), uno::UNO_QUERY_THROW),
            m_output));
    return result;
}

std::optional<OfficeSheet> SpreadsheetApp::sheetNamed(const QString &name) const
{
    for (const OfficeSheet &sheet : sheets()) {
        if (sheet.name() == name)
            return sheet;
    }
    return std::nullopt;
}

void SpreadsheetApp::removeSheet(const QString &name)
{
    uno::Reference<container::XNameContainer>(sheetsOf(m_output), uno::UNO_QUERY_THROW)
        ->removeByName(Uno::str(name));
}
