/*
 * Tests GridViewerWindow, which shows a query's rows in a grid with a settings menu, a filter row
 * under the titles, and printing. showQueryGrid runs against a temporary database with a scripted
 * prompter, and a ModalWatch inspects and closes the modal window it opens. The other tests build
 * the window directly from a QueryTable. They trigger settings through actions found by object
 * name, then read results from the filtered model shownRows(), the column widths and painted
 * pixels. The print tests render to PDF and read the text back with the pdftotext and pdfinfo
 * tools.
 */
#include "reports/ReportFilterModel.h"
#include "reports/widgets/FilterHeader.h"
#include "reports/widgets/GridViewerWindow.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/WinnerStore.h"
#include "support/ModalWatch.h"
#include "support/ScriptedPrompter.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

// Expected row backgrounds: white normally, green on every other shown row when cross color is on.
const QColor white(Qt::white);
const QColor green(192, 220, 192);

// Levels cycle 1st, 2nd and 10th Prize by i % 3; row 1's name is non-Latin text, so no row is
// named "Winner 1".
QueryTable sampleTable(int rows = 5)
{
    QueryTable table;
    table.columns = {QStringLiteral("Award_Level"), QStringLiteral("WinnerName")};
    const QStringList levels{"1st Prize", "2nd Prize", "10th Prize"};
    for (int i = 0; i < rows; ++i) {
        table.rows.append({levels.at(i % 3),
                           i == 1 ? QStringLiteral("王小明") : QStringLiteral("Winner %1").arg(i)});
    }
    return table;
}

QAction *action(const GridViewerWindow &viewer, const char *name)
{
    return viewer.findChild<QAction *>(QLatin1String(name));
}

// Reads column 0's background of each shown row, so filtered-out rows are not counted.
QList<QColor> rowColors(const GridViewerWindow &viewer)
{
    QList<QColor> colors;
    const ReportFilterModel *rows = viewer.shownRows();
    for (int row = 0; row < rows->rowCount(); ++row)
        colors.append(rows->index(row, 0).data(Qt::BackgroundRole).value<QColor>());
    return colors;
}

QList<int> columnWidths(const GridViewerWindow &viewer)
{
    QList<int> widths;
    for (int column = 0; column < viewer.grid()->model()->columnCount(); ++column)
        widths.append(viewer.grid()->columnWidth(column));
    return widths;
}

QStringList shownColumn(const GridViewerWindow &viewer, int column)
{
    QStringList values;
    const ReportFilterModel *rows = viewer.shownRows();
    for (int row = 0; row < rows->rowCount(); ++row)
        values.append(rows->index(row, column).data().toString());
    return values;
}

// The text of a PDF (one page, or all when page is 0).
QString pdfText(const QString &pdf, int page = 0)
{
    // -layout keeps column positions; -f and -l set to the same page limit output to that page;
    // "-" sends the text to standard output.
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    arguments << pdf << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    // A run that does not finish in 60 seconds gives an empty string, which fails the callers'
    // contains checks.
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString &pdf)
{
    QProcess process;
    // pdfinfo prints a "Pages:" line whose number is parsed; -1 comes back when none is found.
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(60000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

class TestGridViewer : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init for every test, so each test starts on an empty database.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<DrawStore> m_store;
    ScriptedPrompter m_prompter;

    // Prints the viewer's table as a PDF into file and returns the name, so the call can nest
    // inside pdfText.
    QString printToPdf(const GridViewerWindow &viewer, const QString &file)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        viewer.printTable(&printer);
        return file;
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_store = std::make_unique<DrawStore>();
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        // Drops the messages recorded in the previous test.
        m_prompter.clear();
    }
    void cleanup()
    {
        // The store is released before the folder that holds its database file.
        m_store.reset();
        m_folder.reset();
    }

    void closedDatabaseOpensNoViewer()
    {
        // With the store closed, showQueryGrid must fail, show the connect message and open no
        // window.
        m_store->close();
        bool opened = false;
        const ModalWatch watch([&](QWidget *modal) {
            opened = true;
            modal->close();
        });
        QVERIFY(!GridViewerWindow::showQueryGrid(*m_store, m_prompter,
                                                 WinnerStore::photoPrintListStatement(),
                                                 QStringLiteral("WinnerLists")));
        QCOMPARE(m_prompter.shownTexts(),
                 QStringList{QStringLiteral("Unable to connect to database!")});
        // A short wait lets the watch see a window that would open late.
        QTest::qWait(50);
        QVERIFY(!opened);
        // No override cursor may be left behind on the failing path.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The statement names a table that does not exist; the one message shown must carry the
    // engine's text, which names it.
    void refusedStatementShowsTheEngineText()
    {
        QVERIFY(!GridViewerWindow::showQueryGrid(
            *m_store, m_prompter, QStringLiteral("select wz from nowhere"), QStringLiteral("x")));
        QCOMPARE(m_prompter.shown.size(), 1);
        QVERIFY2(m_prompter.shown.first().text.contains(QLatin1String("nowhere")),
                 qPrintable(m_prompter.shown.first().text));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void showsTheStatementsRows()
    {
        STORE_OK(
            m_store->photos().insertPhoto(QStringLiteral("Ann"), QStringLiteral("/a.jpg"), {}));
        STORE_OK(
            m_store->photos().insertPhoto(QStringLiteral("Bob"), QStringLiteral("/b.jpg"), {}));
        // Only Ann is recorded as a winner, so the statement's rows hold her alone.
        STORE_OK(m_store->winners().recordPhotoWinners(
            QStringLiteral("2nd Prize"), m_store->photos().photoIdsByFilename("/a.jpg").value()));
        QStringList titles;
        QStringList names;
        QString caption;
        QSize size;
        const ModalWatch watch([&](QWidget *modal) {
            auto *viewer = qobject_cast<GridViewerWindow *>(modal);
            QVERIFY(viewer);
            caption = viewer->windowTitle();
            size = viewer->size();
            for (int c = 0; c < viewer->grid()->model()->columnCount(); ++c)
                titles.append(viewer->grid()->model()->headerData(c, Qt::Horizontal).toString());
            names = shownColumn(*viewer, 1);
            viewer->close();
        });
        QVERIFY(GridViewerWindow::showQueryGrid(*m_store, m_prompter,
                                                WinnerStore::photoPrintListStatement(),
                                                QStringLiteral("WinnerLists")));
        QCOMPARE(caption, QStringLiteral("WinnerLists"));
        // Caption and size were read inside the watch while the window was open.
        QCOMPARE(size, QSize(832, 602));
        // "AwardLevel" has no underscore, so this title is not split.
        QCOMPARE(titles, (QStringList{"AwardLevel", "WinnerName"}));
        QCOMPARE(names, QStringList{"Ann"});
        QVERIFY(m_prompter.shown.isEmpty());
    }

    void settingsMenuStartsAsDesigned()
    {
        // Default state: flat look, auto fit, active rows shown, filters hidden, whole rows
        // selected, nothing editable.
        GridViewerWindow viewer(sampleTable(), QStringLiteral("t"));
        QStringList items;
        for (QAction *item : viewer.settingsMenu()->actions())
            items.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        QCOMPARE(items,
                 (QStringList{"3D Style", "Flat Style", "-", "Auto Fit Width", "Whole Page Show",
                              "-", "Cross color", "Display active rows", "Automatic filter", "-"}));
        const QList<std::pair<const char *, bool>> ticks{
            {"Action3D", false},       {"ActionFlat", true},     {"ActionAutoFitCol", true},
            {"ActionShowPage", false}, {"ActionAlColor", false}, {"ActionShowActiveRow", true},
            {"ActionFilter", false}};
        for (const auto &[name, ticked] : ticks)
            QVERIFY2(action(viewer, name)->isChecked() == ticked, name);
        QVERIFY(viewer.flatLook());
        QVERIFY(!viewer.filterHeader()->filtersVisible());
        QCOMPARE(viewer.grid()->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(viewer.grid()->editTriggers() == QAbstractItemView::NoEditTriggers);
        QCOMPARE(rowColors(viewer), QList<QColor>(5, white));
        // The first record is current and marked as a whole row.
        QCOMPARE(viewer.grid()->currentIndex().row(), 0);
        QVERIFY(viewer.grid()->selectionModel()->isRowSelected(0, {}));
        QCOMPARE(viewer.grid()->selectionModel()->selectedRows().size(), 1);
    }

    void underscoreSplitsTheTitle()
    {
        GridViewerWindow viewer(sampleTable(), QStringLiteral("t"));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QAbstractItemModel *model = viewer.grid()->model();
        // "Award_Level" is shown as two lines split at the underscore; "WinnerName" stays one
        // line.
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Award\nLevel"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("WinnerName"));
        // Room for both title lines.
        QVERIFY(viewer.grid()->horizontalHeader()->height() >=
                2 * viewer.grid()->horizontalHeader()->fontMetrics().height());
    }

    void lookAndRowSelectionToggle()
    {
        GridViewerWindow viewer(sampleTable(), QStringLiteral("t"));
        // 3D and Flat are exclusive: ticking one unticks the other and sets the frame shadow to
        // match.
        action(viewer, "Action3D")->trigger();
        QVERIFY(!viewer.flatLook());
        QVERIFY(action(viewer, "Action3D")->isChecked());
        QVERIFY(!action(viewer, "ActionFlat")->isChecked());
        QCOMPARE(viewer.grid()->frameShadow(), QFrame::Sunken);
        action(viewer, "ActionFlat")->trigger();
        QVERIFY(viewer.flatLook());
        QVERIFY(!action(viewer, "Action3D")->isChecked());
        QVERIFY(action(viewer, "ActionFlat")->isChecked());
        QCOMPARE(viewer.grid()->frameShadow(), QFrame::Plain);

        // Display active rows switches between whole-row and single-cell selection.
        action(viewer, "ActionShowActiveRow")->trigger();
        QCOMPARE(viewer.grid()->selectionBehavior(), QAbstractItemView::SelectItems);
        QVERIFY(!action(viewer, "ActionShowActiveRow")->isChecked());
        action(viewer, "ActionShowActiveRow")->trigger();
        QCOMPARE(viewer.grid()->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(action(viewer, "ActionShowActiveRow")->isChecked());
    }

    void crossColorOnThenOffLeavesRowsWhite()
    {
        GridViewerWindow viewer(sampleTable(), QStringLiteral("t"));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        action(viewer, "ActionShowPage")->trigger();
        action(viewer, "ActionAlColor")->trigger();
        QVERIFY(action(viewer, "ActionAlColor")->isChecked());
        // Rows alternate starting with white on row 0.
        QCOMPARE(rowColors(viewer), (QList<QColor>{white, green, white, green, white}));
        // As painted: the 2nd row is green, the 1st white (a point right of the text).
        viewer.grid()->clearSelection();
        // Selection and the current index are cleared so no highlight paints over the row colour
        // being sampled.
        viewer.grid()->setCurrentIndex({});
        const QImage shot = viewer.grid()->viewport()->grab().toImage();
        const auto pixelOfRow = [&](int row) {
            const QRect cell = viewer.grid()->visualRect(viewer.shownRows()->index(row, 0));
            // The pixel lies 3 points inside the right edge of column 0's cell, past the text.
            return QColor(shot.pixel(cell.right() - 3, cell.center().y()));
        };
        QCOMPARE(pixelOfRow(1), green);
        QCOMPARE(pixelOfRow(0), white);

        // Turning cross color off makes all rows white again and leaves whole page ticked.
        action(viewer, "ActionAlColor")->trigger();
        QVERIFY(!action(viewer, "ActionAlColor")->isChecked());
        QCOMPARE(rowColors(viewer), QList<QColor>(5, white));
        QVERIFY(action(viewer, "ActionShowPage")->isChecked());
        const QImage after = viewer.grid()->viewport()->grab().toImage();
        const QRect second = viewer.grid()->visualRect(viewer.shownRows()->index(1, 0));
        QCOMPARE(QColor(after.pixel(second.right() - 3, second.center().y())), white);
    }

    void wholePageThenAutoFitReturnsToContentWidths()
    {
        QueryTable table = sampleTable();
        // Row 2's long name makes column 1 wider than column 0 when fitted to content.
        table.rows[2][1] = QStringLiteral("A much longer winner name than all the others");
        GridViewerWindow viewer(table, QStringLiteral("t"));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        const QList<int> fitted = columnWidths(viewer);
        QVERIFY(fitted.at(1) > fitted.at(0)); // the long name widens its column
        QVERIFY(fitted.at(1) >=
                viewer.grid()->fontMetrics().horizontalAdvance(table.rows[2][1].toString()));
        const int viewport = viewer.grid()->viewport()->width();
        // Fitted widths leave spare room, so whole page has to widen them.
        QVERIFY(fitted.at(0) + fitted.at(1) < viewport);

        // Whole page unticks auto fit and stretches the columns to fill the viewport within 2
        // pixels.
        action(viewer, "ActionShowPage")->trigger();
        QVERIFY(action(viewer, "ActionShowPage")->isChecked());
        QVERIFY(!action(viewer, "ActionAutoFitCol")->isChecked());
        // Events are processed so the whole-page widths are in place before they are read.
        QApplication::processEvents();
        const QList<int> page = columnWidths(viewer);
        QVERIFY2(qAbs(page.at(0) + page.at(1) - viewport) <= 2,
                 qPrintable(
                     QStringLiteral("%1+%2 vs %3").arg(page.at(0)).arg(page.at(1)).arg(viewport)));

        action(viewer, "ActionAutoFitCol")->trigger();
        QVERIFY(action(viewer, "ActionAutoFitCol")->isChecked());
        QVERIFY(!action(viewer, "ActionShowPage")->isChecked());
        // Auto fit brings back exactly the first content widths.
        QCOMPARE(columnWidths(viewer), fitted);

        // A double click on a title's right border fits that column to its content again.
        QHeaderView *header = viewer.grid()->horizontalHeader();
        // Column 1 is narrowed to 30, then double-clicked on its last pixel, its right border.
        header->resizeSection(1, 30);
        const QPoint border(header->sectionViewportPosition(1) + header->sectionSize(1) - 1,
                            header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, border);
        QCOMPARE(columnWidths(viewer), fitted);
    }

    void filterRowNarrowsTheRows()
    {
        // With six rows, 2nd Prize falls on rows 1 and 4.
        GridViewerWindow viewer(sampleTable(6), QStringLiteral("t"));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        FilterHeader *header = viewer.filterHeader();
        QComboBox *levels = header->filterBox(0);
        QVERIFY(levels);
        // The filter row exists but stays hidden until ActionFilter is ticked.
        QVERIFY(!levels->isVisible());
        const int titleHeight = header->height();

        action(viewer, "ActionFilter")->trigger();
        QApplication::processEvents();
        QVERIFY(action(viewer, "ActionFilter")->isChecked());
        QVERIFY(levels->isVisible());
        QVERIFY(header->height() > titleHeight); // the row sits under the titles
        QVERIFY(levels->y() >= titleHeight - 1);
        QStringList offered;
        for (int i = 0; i < levels->count(); ++i)
            offered.append(levels->itemText(i));
        // Without a level order, levels sort as text, so "10th Prize" comes before "1st Prize";
        // the empty first entry means no filter.
        QCOMPARE(offered, (QStringList{"", "10th Prize", "1st Prize", "2nd Prize"}));
        // Levels come in the operator's order; a value that names no level (a level since
        // deleted) and the other columns' values sort as text.
        viewer.setLevelOrder({"2nd Prize", "Grand Prize", "1st Prize"});
        levels = header->filterBox(0);
        QVERIFY(levels->isVisible());
        offered.clear();
        for (int i = 0; i < levels->count(); ++i)
            offered.append(levels->itemText(i));
        // 2nd and 1st Prize follow the given order; Grand Prize has no row and is not offered;
        // 10th Prize names no level and comes after them.
        QCOMPARE(offered, (QStringList{"", "2nd Prize", "1st Prize", "10th Prize"}));
        // Column 1's values sort as text, so the Latin names come first and the non-Latin name
        // last.
        QCOMPARE(
            viewer.shownRows()->columnValues(1),
            (QStringList{"Winner 0", "Winner 2", "Winner 3", "Winner 4", "Winner 5", "王小明"}));

        levels->setCurrentText(QStringLiteral("2nd Prize"));
        // 2nd Prize keeps rows 1 and 4, in table order.
        QCOMPARE(shownColumn(viewer, 1), (QStringList{"王小明", "Winner 4"}));
        // Shown rows alternate afresh after filtering.
        action(viewer, "ActionAlColor")->trigger();
        QCOMPARE(rowColors(viewer), (QList<QColor>{white, green}));

        // A typed part of a value keeps the rows that contain it.
        levels->setCurrentText(QString());
        // Lowercase "winner " still matches the five Latin names, so the match ignores case.
        header->filterBox(1)->setCurrentText(QStringLiteral("winner "));
        QCOMPARE(shownColumn(viewer, 1).size(), 5);
        header->filterBox(1)->setCurrentText(QStringLiteral("Winner 5"));
        QCOMPARE(shownColumn(viewer, 1), QStringList{"Winner 5"});
        header->filterBox(1)->setCurrentText(QString());
        // With both boxes empty, all six rows are back.
        QCOMPARE(viewer.shownRows()->rowCount(), 6);

        action(viewer, "ActionFilter")->trigger();
        // Unticking the action hides the filter row again.
        QVERIFY(!levels->isVisible());
        QVERIFY(!action(viewer, "ActionFilter")->isChecked());
    }

    void emptyResultHasTitlesAndEmptyFilters()
    {
        GridViewerWindow viewer(sampleTable(0), QStringLiteral("t"));
        QCOMPARE(viewer.grid()->model()->rowCount(), 0);
        QCOMPARE(viewer.grid()->model()->columnCount(), 2);
        // An empty result still has both titles, and each filter box offers only its empty entry.
        QCOMPARE(viewer.filterHeader()->filterBox(1)->count(), 1); // only the empty entry
    }

    void printPreviewRendersPages()
    {
        // 150 rows must spread over at least 3 preview pages.
        GridViewerWindow viewer(sampleTable(150), QStringLiteral("winners"));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        int pages = 0;
        QString title;
        const ModalWatch watch([&](QWidget *modal) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(modal);
            QVERIFY(preview);
            title = preview->windowTitle();
            auto *widget = preview->findChild<QPrintPreviewWidget *>();
            QVERIFY(widget);
            QTRY_VERIFY(widget->pageCount() > 0);
            pages = widget->pageCount();
            preview->reject();
        });
        // The action is triggered from the event loop because the preview it opens is modal; the
        // watch reads its page count and rejects it.
        QTimer::singleShot(0, viewer.findChild<QAction *>("ActionPrint"), &QAction::trigger);
        // Waits up to 20 seconds for the preview to render its pages.
        QTRY_VERIFY_WITH_TIMEOUT(pages > 0, 20000);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QCOMPARE(title, QStringLiteral("winners"));
    }

    void printedPdfHoldsTheTableAsText()
    {
        // Skipped without pdftotext, since the PDF's text can't be read back.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        QueryTable table = sampleTable(120);
        // The last row gets a non-Latin name, so wide characters on the last page are checked too.
        table.rows[119][1] = QStringLiteral("最后一名");
        GridViewerWindow viewer(table, QStringLiteral("winners"));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        // Shown order: the names first.
        viewer.grid()->horizontalHeader()->moveSection(1, 0);

        const QString pdf = printToPdf(viewer, dir.filePath(QStringLiteral("all.pdf")));
        const QString text = pdfText(pdf);
        // Names from the first rows and the last two must all be in the PDF.
        for (const QString &name : {QStringLiteral("王小明"), QStringLiteral("Winner 0"),
                                    QStringLiteral("Winner 118"), QStringLiteral("最后一名")})
            QVERIFY2(text.contains(name), qPrintable(name));
        const int pages = pdfPages(pdf);
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        // Each page repeats the titles in the shown order, with the Award title on two lines.
        for (int page = 1; page <= pages; ++page) {
            const QString pageText = pdfText(pdf, page);
            const int name = pageText.indexOf(QLatin1String("WinnerName"));
            const int award = pageText.indexOf(QLatin1String("Award"));
            QVERIFY2(name >= 0 && award >= 0,
                     qPrintable(QStringLiteral("titles on page %1").arg(page)));
            QVERIFY2(pageText.indexOf(QLatin1String("Level")) > award, "second title line");
            QVERIFY2(name < award, "titles in the shown column order");
        }

        // Only the filtered rows are printed.
        action(viewer, "ActionFilter")->trigger();
        // Only 2nd Prize rows remain: "Winner 0" is 1st Prize, and "1st Prize" must not appear
        // anywhere.
        viewer.filterHeader()->filterBox(0)->setCurrentText(QStringLiteral("2nd Prize"));
        const QString filtered = pdfText(printToPdf(viewer, dir.filePath(QStringLiteral("f.pdf"))));
        QVERIFY(filtered.contains(QStringLiteral("王小明")));
        QVERIFY(filtered.contains(QStringLiteral("Winner 4")));
        QVERIFY(!filtered.contains(QStringLiteral("Winner 0")));
        QVERIFY(!filtered.contains(QStringLiteral("1st Prize")));
    }
};

QTEST_MAIN(TestGridViewer)
#include "tst_gridviewer.moc"
