#include "app/CommandLine.h"
#include "app/widgets/StageWindow.h"
#include "base/AppInfo.h"
#include "base/Language.h"
#include "content/AwardLevelEditor.h"
#include "content/PresetWinners.h"
#include "context/AppContext.h"
#include "reports/ReportFilterModel.h"
#include "reports/TablePrinter.h"
#include "reports/TextWinnersExport.h"
#include "reports/WinnersCommands.h"
#include "reports/WinnersListing.h"
#include "reports/widgets/GridViewerWindow.h"
#include "reports/widgets/ListGrid.h"
#include "reports/widgets/PhotoWinnersWindow.h"
#include "reports/widgets/PicturePreview.h"
#include "reports/widgets/RecordNavigator.h"
#include "reports/widgets/TextWinnersWindow.h"
#include "reports/widgets/WinnerVoidPrompt.h"
#include "stage/widgets/StageToolbar.h"
#include "store/CandidateStore.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "store/WinnerVoids.h"
#include "support/DrivenStop.h"
#include "support/ModalWatch.h"
#include "support/ScriptedPrompter.h"
#include "support/StageFixture.h"
#include "support/StoreChecks.h"
#include "support/SylkCells.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace {

const QStringList levelsAsText{"10th Prize", "1st Prize", "2nd Prize"};

QStringList columnTexts(const QAbstractItemModel *model, int column)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->index(row, column).data().toString());
    return values;
}

// How a list shows a cell: "voided" (grey), "plain", or "struck" (a line through 二 reads as 三,
// so no list strikes a winner).
QString look(const QModelIndex &cell)
{
    if (cell.data(Qt::FontRole).value<QFont>().strikeOut())
        return QStringLiteral("struck");
    const QVariant foreground = cell.data(Qt::ForegroundRole);
    return foreground.isValid() &&
                   foreground.value<QBrush>().color() == WinnerVoidPrompt::voidedColor()
               ? QStringLiteral("voided")
               : QStringLiteral("plain");
}

QStringList titles(const QAbstractItemModel *model)
{
    QStringList values;
    for (int column = 0; column < model->columnCount(); ++column)
        values.append(model->headerData(column, Qt::Horizontal).toString());
    return values;
}

// For looking at the lists: WINNER_SHOTS=<folder> saves the windows and the printed lists there.
void saveShot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("WINNER_SHOTS");
    if (folder.isEmpty())
        return;
    QVERIFY(window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    if (auto *viewer = qobject_cast<GridViewerWindow *>(window)) {
        QPdfWriter pdf(QDir(folder).filePath(name + QStringLiteral(".pdf")));
        viewer->printTable(&pdf);
    }
}

// The titles a grid shows, in the order it shows them.
QStringList shownTitles(const QTableView *grid)
{
    QStringList values;
    const QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!grid->isColumnHidden(column))
            values.append(grid->model()->headerData(column, Qt::Horizontal).toString());
    }
    return values;
}

// What the viewer showed when a list's "&Print" opened it.
struct ViewerSeen {
    bool opened = false;
    QString caption;
    QStringList titles;
    QList<QStringList> columns;
};

ViewerSeen printFrom(QPushButton *print, const std::function<void(GridViewerWindow *)> &look = {})
{
    ViewerSeen seen;
    const ModalWatch watch([&](QWidget *modal) {
        auto *viewer = qobject_cast<GridViewerWindow *>(modal);
        if (viewer == nullptr) {
            modal->close();
            return;
        }
        seen.opened = true;
        seen.caption = viewer->windowTitle();
        const QAbstractItemModel *model = viewer->grid()->model();
        seen.titles = titles(model);
        for (int column = 0; column < model->columnCount(); ++column)
            seen.columns.append(columnTexts(model, column));
        if (look)
            look(viewer);
        viewer->close();
    });
    QTest::mouseClick(print, Qt::LeftButton);
    return seen;
}

// A prompter that also notes whether the export grid was up while the save dialog asked.
class ExportPrompter : public ScriptedPrompter {
public:
    std::function<bool()> exportGridVisible;
    QList<bool> visibleWhileAsked;
    std::optional<QString> saveFileName(QWidget *parent, const QString &caption,
                                        const QString &proposed, const QString &filter) override
    {
        visibleWhileAsked.append(exportGridVisible && exportGridVisible());
        filters.append(filter);
        return ScriptedPrompter::saveFileName(parent, caption, proposed, filter);
    }
    QStringList filters;
};

QImage solidImage(const QColor &color)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

class TestWinners : public QObject {
    Q_OBJECT

private:
    StageFixture m_fixture;
    // The lists are asked through this one, which also sees the export grid.
    std::unique_ptr<ExportPrompter> m_prompter;

    void makeContext(int mode = 0)
    {
        m_fixture.setUp(QStringLiteral("[prize]\nmode=%1\nSkin=0\n").arg(mode).toUtf8());
        m_prompter = std::make_unique<ExportPrompter>();
        STORE_OK(m_fixture.context().openDatabase());
    }
    DrawStore &store() { return m_fixture.context().store(); }

    void addPhotoWinner(const QString &name, const QString &file, const QString &level)
    {
        STORE_OK(store().photos().insertPhoto(name, file, {}));
        STORE_OK(store().winners().recordPhotoWinners(
            level, store().photos().photoIdsByFilename(file).value()));
    }
    void addTextWinner(const QString &text, const QString &level)
    {
        STORE_OK(store().winners().insertWinnerText(text, level));
    }
    // Staff list fields for the photo winner Ann and the text winner Ticket 1; the other winners
    // have none.
    void giveStaffFields()
    {
        CandidateStore candidates(store());
        const qint64 ann =
            store().photos().photoIdsByFilename(QStringLiteral("/p/ann.jpg")).value().value(0);
        STORE_OK(
            candidates.setFields(PoolKind::Photos, ann, {"00123", "Ann", "Sales", "13812345678"}));
        const QList<TextWinner> texts = store().winners().textWinners().value();
        for (const TextWinner &winner : texts) {
            if (winner.text == QLatin1String("Ticket 1"))
                STORE_OK(candidates.setFields(PoolKind::Texts, winner.id,
                                              {"E7", "Lee", "财务部", "13900000000"}));
        }
    }
    // Winners at 1st, 2nd and 10th Prize, added in rank order; one entry stays in the pool.
    void addRankedWinners()
    {
        addPhotoWinner(QStringLiteral("Ann"), QStringLiteral("/p/ann.jpg"),
                       QStringLiteral("1st Prize"));
        addPhotoWinner(QStringLiteral("Bob"), QStringLiteral("/p/bob.jpg"),
                       QStringLiteral("2nd Prize"));
        addPhotoWinner(QStringLiteral("Cai"), QStringLiteral("/p/cai.jpg"),
                       QStringLiteral("10th Prize"));
        addPhotoWinner(QStringLiteral("Dan"), QStringLiteral("/p/dan.jpg"),
                       QStringLiteral("10th Prize"));
        STORE_OK(
            store().photos().insertPhoto(QStringLiteral("Eve"), QStringLiteral("/p/eve.jpg"), {}));
        addTextWinner(QStringLiteral("Ticket 1"), QStringLiteral("1st Prize"));
        addTextWinner(QStringLiteral("Ticket 2"), QStringLiteral("2nd Prize"));
        addTextWinner(QStringLiteral("张三"), QStringLiteral("10th Prize"));
        STORE_OK(store().texts().insertText(QStringLiteral("Ticket 9")));
    }

private Q_SLOTS:
    void cleanup()
    {
        m_fixture.tearDown();
        m_prompter.reset();
    }

    void photoListLooksAsDesigned()
    {
        makeContext();
        PhotoWinnersWindow list(m_fixture.context(), *m_prompter);
        QCOMPARE(list.windowTitle(), QStringLiteral("Winners"));
        // The designed 713×453, wider where the columns need it.
        QVERIFY2(list.width() >= 713, qPrintable(QString::number(list.width())));
        QCOMPARE(list.height(), 453);
        QCOMPARE(titles(list.winnersGrid()->model()),
                 (QStringList{"class", "name", "filename", "void"}));
        QCOMPARE(titles(list.statisticsGrid()->model()), (QStringList{"class", "winners"}));
        QCOMPARE(list.winnersGrid()->columnChars(0), 14);
        QCOMPARE(list.winnersGrid()->columnChars(1), 26);
        QCOMPARE(list.statisticsGrid()->columnChars(0), 36);
        QCOMPARE(list.statisticsGrid()->toolTip(), QStringLiteral("Winning statistics"));
        QCOMPARE(list.statisticsGrid()->height(), 150);
        QCOMPARE(list.findChild<QPushButton *>("exportButton")->text(),
                 QStringLiteral("&Export as Excel"));
        QCOMPARE(list.findChild<QPushButton *>("printButton")->text(), QStringLiteral("&Print"));
        for (const char *name : {"firstButton", "priorButton", "nextButton", "lastButton"})
            QVERIFY2(list.navigator()->findChild<QToolButton *>(name), name);
        QVERIFY(list.winnersGrid()->editTriggers() == QAbstractItemView::NoEditTriggers);
    }

    void photoExportStartsTheTemplateReport()
    {
        makeContext();
        addRankedWinners();
        PhotoWinnersWindow list(m_fixture.context(), *m_prompter);
        // No template beside the program: the report stops at its first step.
        QTest::mouseClick(list.findChild<QPushButton *>("exportButton"), Qt::LeftButton);
        QCOMPARE(m_prompter->shownTexts(),
                 QStringList{QStringLiteral("No export template md.xls was found. Please confirm "
                                            "the integrity of the system.")});
        QVERIFY(m_prompter->openedUrls.isEmpty());
    }

    // "Void…" asks for the reason, greys the winner with it and keeps it out of the export
    // unless asked; "Undo void" brings it back.
    void textListVoidsAndUndoes()
    {
        makeContext(1);
        addRankedWinners();
        TextWinnersWindow list(m_fixture.context(), *m_prompter);
        QAbstractItemModel *model = list.winnersGrid()->model();
        const auto rowOf = [model](const QString &text) {
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->index(row, 1).data().toString() == text)
                    return row;
            }
            return -1;
        };
        list.winnersGrid()->setCurrentIndex(model->index(rowOf(QStringLiteral("Ticket 2")), 1));
        m_prompter->textAnswers.enqueue(QStringLiteral("absent"));
        QTest::mouseClick(list.findChild<QPushButton *>("voidButton"), Qt::LeftButton);
        const int row = rowOf(QStringLiteral("Ticket 2"));
        QCOMPARE(model->index(row, 3).data().toString(), QStringLiteral("voided: absent"));
        for (int column : {1, 2, 3})
            QCOMPARE(look(model->index(row, column)), QStringLiteral("voided"));
        QCOMPARE(look(model->index(rowOf(QStringLiteral("Ticket 1")), 1)), QStringLiteral("plain"));
        QCOMPARE(list.exportGrid()->model()->rowCount(), 2);
        list.exportVoided()->setChecked(true);
        QCOMPARE(list.exportGrid()->model()->rowCount(), 3);
        QVERIFY(!list.exportGrid()->isColumnHidden(3));
        // The count per level leaves the voided winner out.
        QCOMPARE(list.statisticsGrid()->model()->rowCount(), 2);

        QTest::mouseClick(list.findChild<QPushButton *>("undoVoidButton"), Qt::LeftButton);
        QCOMPARE(model->index(rowOf(QStringLiteral("Ticket 2")), 3).data().toString(), QString());
        QCOMPARE(list.statisticsGrid()->model()->rowCount(), 3);
        QVERIFY(m_prompter->shownTexts().isEmpty());
    }

    // The photo list's "Void…" and "Undo void": the voided winner stays listed, grey with its
    // reason, even when the setting sends it back to the pool; the count per level
    // leaves it out; an undo of a winner that is not voided is refused with the store's reason.
    void photoListVoidsAndUndoes_data()
    {
        QTest::addColumn<bool>("returnToPool");
        QTest::newRow("kept out of the pool") << false;
        QTest::newRow("back to the pool") << true;
    }
    void photoListVoidsAndUndoes()
    {
        QFETCH(bool, returnToPool);
        makeContext();
        if (returnToPool)
            m_fixture.folder().writeFile(QStringLiteral("prize.ini"),
                                         "[prize]\nmode=0\nSkin=0\nVoidedReturnToPool=1\n");
        addRankedWinners();
        PhotoWinnersWindow list(m_fixture.context(), *m_prompter);
        QAbstractItemModel *model = list.winnersGrid()->model();
        const auto rowOf = [model](const QString &name) {
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->index(row, 1).data().toString() == name)
                    return row;
            }
            return -1;
        };
        const int statistics = list.statisticsGrid()->model()->rowCount();
        list.winnersGrid()->setCurrentIndex(model->index(rowOf(QStringLiteral("Bob")), 1));
        m_prompter->textAnswers.enqueue(QStringLiteral("declined"));
        QTest::mouseClick(list.findChild<QPushButton *>("voidButton"), Qt::LeftButton);
        QVERIFY(m_prompter->shownTexts().isEmpty());
        const int row = rowOf(QStringLiteral("Bob"));
        QVERIFY(row >= 0);
        QCOMPARE(model->index(row, 3).data().toString(), QStringLiteral("voided: declined"));
        for (int column : {0, 1, 2, 3})
            QCOMPARE(look(model->index(row, column)), QStringLiteral("voided"));
        QCOMPARE(look(model->index(rowOf(QStringLiteral("Ann")), 1)), QStringLiteral("plain"));
        QCOMPARE(list.statisticsGrid()->model()->rowCount(), statistics - 1); // 2nd Prize gone
        QCOMPARE(store().photos().photoPoolIds().value().size(), returnToPool ? 2 : 1);

        // Undo on a valid winner is refused and changes nothing.
        list.winnersGrid()->setCurrentIndex(model->index(rowOf(QStringLiteral("Ann")), 1));
        QTest::mouseClick(list.findChild<QPushButton *>("undoVoidButton"), Qt::LeftButton);
        QCOMPARE(m_prompter->shownTexts().size(), 1);
        QCOMPARE(model->index(rowOf(QStringLiteral("Bob")), 3).data().toString(),
                 QStringLiteral("voided: declined"));

        list.winnersGrid()->setCurrentIndex(model->index(rowOf(QStringLiteral("Bob")), 1));
        QTest::mouseClick(list.findChild<QPushButton *>("undoVoidButton"), Qt::LeftButton);
        QCOMPARE(m_prompter->shownTexts().size(), 1);
        QCOMPARE(model->index(rowOf(QStringLiteral("Bob")), 3).data().toString(), QString());
        QCOMPARE(look(model->index(rowOf(QStringLiteral("Bob")), 1)), QStringLiteral("plain"));
        QCOMPARE(list.statisticsGrid()->model()->rowCount(), statistics);
        QCOMPARE(store().photos().photoPoolIds().value().size(), 1);
    }

    // "Audit sheet…" in either list opens the sheet in a print preview, laid out on pages.
    void auditSheetOpensAPrintPreview_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::newRow("text list") << false;
        QTest::newRow("photo list") << true;
    }
    void auditSheetOpensAPrintPreview()
    {
        QFETCH(bool, photos);
        makeContext(photos ? 0 : 1);
        addRankedWinners();
        std::unique_ptr<QWidget> list;
        if (photos)
            list = std::make_unique<PhotoWinnersWindow>(m_fixture.context(), *m_prompter);
        else
            list = std::make_unique<TextWinnersWindow>(m_fixture.context(), *m_prompter);
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        auto *button = list->findChild<QPushButton *>("auditSheetButton");
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Audit sheet…"));
        QString caption;
        int pages = 0;
        const ModalWatch watch([&](QWidget *modal) {
            if (auto *preview = qobject_cast<QPrintPreviewDialog *>(modal)) {
                caption = preview->windowTitle();
                if (auto *pagesShown = preview->findChild<QPrintPreviewWidget *>())
                    pages = pagesShown->pageCount();
            }
            modal->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("Audit sheet"));
        QVERIFY(pages >= 1);
        QVERIFY(m_prompter->shownTexts().isEmpty());
    }

    void textListLooksAsDesigned()
    {
        makeContext(1);
        TextWinnersWindow list(m_fixture.context(), *m_prompter);
        QCOMPARE(list.windowTitle(), QStringLiteral("Winners"));
        QCOMPARE(list.size(), QSize(784, 562));
        QStringList buttons;
        for (const char *name :
             {"printButton", "exportButton", "winnersButton", "statisticsButton"})
            buttons.append(list.findChild<QPushButton *>(name)->text());
        QCOMPARE(buttons, (QStringList{"&Print", "&Export", "&Winners", "&Statistics"}));
        QVERIFY(list.winnersGrid()->isColumnHidden(0));
        QCOMPARE(titles(list.winnersGrid()->model()).mid(1),
                 (QStringList{"Winner", "Award level", "void"}));
        QCOMPARE(list.winnersGrid()->columnChars(1), 77);
        QCOMPARE(list.winnersGrid()->columnChars(2), 15);
        QCOMPARE(titles(list.statisticsGrid()->model()), (QStringList{"Award level", "count"}));
        QVERIFY(list.statisticsGrid()->isHidden());
        QVERIFY(list.exportGrid()->isHidden());
        QVERIFY(!list.winnersGrid()->isHidden());
    }

    void noWinnerListsAreEmptyAndPrintShowsTitlesOnly()
    {
        makeContext();
        STORE_OK(
            store().photos().insertPhoto(QStringLiteral("Eve"), QStringLiteral("/p/eve.jpg"), {}));
        STORE_OK(store().texts().insertText(QStringLiteral("Ticket 9")));

        PhotoWinnersWindow photos(m_fixture.context(), *m_prompter);
        photos.show();
        QCOMPARE(photos.winnersGrid()->model()->rowCount(), 0);
        QCOMPARE(photos.statisticsGrid()->model()->rowCount(), 0);
        QVERIFY(photos.preview()->picture().isNull());
        const ViewerSeen photoPrint = printFrom(photos.findChild<QPushButton *>("printButton"));
        QVERIFY(photoPrint.opened);
        QCOMPARE(photoPrint.caption, QStringLiteral("WinnerLists"));
        QCOMPARE(photoPrint.titles, (QStringList{"AwardLevel", "WinnerName"}));
        QCOMPARE(photoPrint.columns, (QList<QStringList>{{}, {}}));

        TextWinnersWindow texts(m_fixture.context(), *m_prompter);
        texts.show();
        QCOMPARE(texts.winnersGrid()->model()->rowCount(), 0);
        QCOMPARE(texts.statisticsGrid()->model()->rowCount(), 0);
        const ViewerSeen textPrint = printFrom(texts.findChild<QPushButton *>("printButton"));
        QVERIFY(textPrint.opened);
        QCOMPARE(textPrint.caption, QStringLiteral("winners"));
        QCOMPARE(textPrint.titles, (QStringList{"winner", "prize"}));
        QCOMPARE(textPrint.columns, (QList<QStringList>{{}, {}}));
        QVERIFY(m_prompter->shown.isEmpty());
    }

    void levelsSortAsTextInListsStatisticsAndPrint()
    {
        makeContext();
        addRankedWinners();

        PhotoWinnersWindow photos(m_fixture.context(), *m_prompter);
        photos.show();
        const QStringList photoLevels = columnTexts(photos.winnersGrid()->model(), 0);
        QCOMPARE(photoLevels, (QStringList{"10th Prize", "10th Prize", "1st Prize", "2nd Prize"}));
        QCOMPARE(columnTexts(photos.winnersGrid()->model(), 1).mid(2), (QStringList{"Ann", "Bob"}));
        QCOMPARE(columnTexts(photos.statisticsGrid()->model(), 0), levelsAsText);
        QCOMPARE(columnTexts(photos.statisticsGrid()->model(), 1), (QStringList{"2", "1", "1"}));
        const ViewerSeen photoPrint = printFrom(photos.findChild<QPushButton *>("printButton"));
        QCOMPARE(photoPrint.titles, (QStringList{"AwardLevel", "WinnerName"}));
        QCOMPARE(photoPrint.columns.value(0), photoLevels);
        QCOMPARE(photoPrint.columns.value(1).mid(2), (QStringList{"Ann", "Bob"}));

        TextWinnersWindow texts(m_fixture.context(), *m_prompter);
        texts.show();
        QCOMPARE(columnTexts(texts.winnersGrid()->model(), 2), levelsAsText);
        QCOMPARE(columnTexts(texts.winnersGrid()->model(), 1),
                 (QStringList{"张三", "Ticket 1", "Ticket 2"}));
        QCOMPARE(columnTexts(texts.statisticsGrid()->model(), 0), levelsAsText);
        QCOMPARE(columnTexts(texts.statisticsGrid()->model(), 1), (QStringList{"1", "1", "1"}));
        const ViewerSeen textPrint = printFrom(texts.findChild<QPushButton *>("printButton"));
        QCOMPARE(textPrint.titles, (QStringList{"winner", "prize"}));
        QCOMPARE(textPrint.columns.value(0), (QStringList{"张三", "Ticket 1", "Ticket 2"}));
        QCOMPARE(textPrint.columns.value(1), levelsAsText);
    }

    // The Chinese five levels, set in draw order (lowest first): every list, count, print,
    // export and report goes by that order, not by the names as text.
    void levelsFollowTheOperatorsOrder_data()
    {
        using Seen = std::function<QStringList(TestWinners *)>;
        QTest::addColumn<int>("lists");
        QTest::addColumn<Seen>("levelsSeen");
        QTest::newRow("photo list, statistics, print and its filter")
            << 4 << Seen([](TestWinners *t) {
                   PhotoWinnersWindow window(t->m_fixture.context(), *t->m_prompter);
                   window.show();
                   QStringList filter;
                   const ViewerSeen print =
                       printFrom(window.findChild<QPushButton *>("printButton"),
                                 [&](GridViewerWindow *viewer) {
                                     filter = viewer->shownRows()->columnValues(0);
                                 });
                   return columnTexts(window.winnersGrid()->model(), 0) +
                          columnTexts(window.statisticsGrid()->model(), 0) +
                          print.columns.value(0) + filter;
               });
        QTest::newRow("text list, statistics and print") << 3 << Seen([](TestWinners *t) {
            TextWinnersWindow window(t->m_fixture.context(), *t->m_prompter);
            window.show();
            return columnTexts(window.winnersGrid()->model(), 2) +
                   columnTexts(window.statisticsGrid()->model(), 0) +
                   printFrom(window.findChild<QPushButton *>("printButton")).columns.value(1);
        });
        QTest::newRow("text export") << 1 << Seen([](TestWinners *t) {
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("winners.xls"));
            if (!TextWinnersExport::write(t->store(), file, false).written)
                return QStringList{QStringLiteral("not written")};
            QFile sylk(file);
            if (!sylk.open(QIODevice::ReadOnly))
                return QStringList{QStringLiteral("not readable")};
            const SylkCells cells = SylkCells::parse(sylk.readAll());
            QStringList levels;
            for (int row = 3; row <= cells.rowCount(); ++row)
                levels.append(cells.at(row, 1));
            return levels;
        });
        QTest::newRow("photo report") << 1 << Seen([](TestWinners *t) {
            const QueryTable table =
                t->store().winners().queryTable(CandidateStore::photoReportStatement()).value();
            QStringList levels;
            for (const QVariantList &row : table.rows)
                levels.append(row.at(table.columns.indexOf(QStringLiteral("class"))).toString());
            return levels;
        });
        QTest::newRow("winners command") << 1 << Seen([](TestWinners *t) {
            QStringList levels;
            const QStringList lines = WinnersListing::textLines(t->store()).valueOr({});
            for (const QString &line : lines)
                levels.append(line.section(QLatin1Char('\t'), 0, 0));
            return levels;
        });
        QTest::newRow("preset level choices")
            << 1 << Seen([](TestWinners *t) { return PresetWinners(t->store()).awardLevels(); });
    }
    void levelsFollowTheOperatorsOrder()
    {
        QFETCH(int, lists);
        QFETCH(std::function<QStringList(TestWinners *)>, levelsSeen);
        makeContext();
        AwardLevelEditor editor(store());
        const QList<AwardLevelEditor::Row> shipped = store().levels().awardLevelRows().valueOr({});
        for (const AwardLevelEditor::Row &row : shipped)
            QCOMPARE(editor.remove(row.id), std::nullopt);
        const QStringList byRank{"特等奖", "一等奖", "二等奖", "三等奖", "参与奖"};
        QList<qint64> ids;
        for (const QString &name : byRank) {
            qint64 id = 0;
            QCOMPARE(editor.add(name, 0, &id), std::nullopt);
            ids.prepend(id);
        }
        QCOMPARE(editor.setOrder(ids), std::nullopt);
        // Winners of every level, recorded in neither that order nor the names' order.
        const QStringList recorded{"一等奖", "参与奖", "特等奖", "三等奖", "二等奖", "参与奖"};
        for (qsizetype i = 0; i < recorded.size(); ++i) {
            const QString name = QStringLiteral("%1 %2").arg(recorded.at(i)).arg(i);
            addPhotoWinner(name, QStringLiteral("/p/%1.jpg").arg(i), recorded.at(i));
            addTextWinner(name, recorded.at(i));
        }

        QStringList levels = levelsSeen(this);
        levels.removeAll(QString());
        // Each level's run once, in the operator's order, however many times the place lists it.
        QStringList runs;
        for (const QString &level : std::as_const(levels)) {
            if (runs.isEmpty() || runs.constLast() != level)
                runs.append(level);
        }
        const QStringList drawOrder{"参与奖", "三等奖", "二等奖", "一等奖", "特等奖"};
        QStringList expected;
        for (int list = 0; list < lists; ++list)
            expected += drawOrder;
        QCOMPARE(runs, expected);
    }

    void movedPictureLeavesThePreviousPreview()
    {
        makeContext();
        QTemporaryDir pictures;
        const QString red = pictures.filePath(QStringLiteral("red.png"));
        const QString blue = pictures.filePath(QStringLiteral("blue.png"));
        QVERIFY(solidImage(Qt::red).save(red));
        QVERIFY(solidImage(Qt::blue).save(blue));
        addPhotoWinner(QStringLiteral("Red"), red, QStringLiteral("a"));
        addPhotoWinner(QStringLiteral("Gone"), pictures.filePath(QStringLiteral("moved.png")),
                       QStringLiteral("b"));
        addPhotoWinner(QStringLiteral("Blue"), blue, QStringLiteral("c"));

        PhotoWinnersWindow list(m_fixture.context(), *m_prompter);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const auto previewColor = [&] { return QColor(list.preview()->picture().pixel(5, 5)); };
        QCOMPARE(list.preview()->shownFile(), red); // the first row shows at once
        QCOMPARE(previewColor(), QColor(Qt::red));

        // Step by step with the navigator: the moved picture keeps red, then blue, then back.
        const QList<std::tuple<const char *, QString, QColor>> steps{
            {"nextButton", red, Qt::red},
            {"nextButton", blue, Qt::blue},
            {"priorButton", blue, Qt::blue},
            {"firstButton", red, Qt::red},
            {"lastButton", blue, Qt::blue}};
        for (const auto &[button, file, color] : steps) {
            QTest::mouseClick(list.navigator()->findChild<QToolButton *>(button), Qt::LeftButton);
            QCOMPARE(list.preview()->shownFile(), file);
            QCOMPARE(previewColor(), color);
        }
        QCOMPARE(list.winnersGrid()->currentIndex().row(), 2);
        // The picture is painted: the middle of the preview is blue.
        const QImage shot = list.preview()->grab().toImage();
        QCOMPARE(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)), QColor(Qt::blue));
    }

    void textListSwitchesBetweenWinnersAndStatistics()
    {
        makeContext(1);
        addRankedWinners();
        TextWinnersWindow list(m_fixture.context(), *m_prompter);
        list.show();
        QTest::mouseClick(list.findChild<QPushButton *>("statisticsButton"), Qt::LeftButton);
        QVERIFY(list.statisticsGrid()->isVisible());
        QVERIFY(!list.winnersGrid()->isVisible());
        QVERIFY(m_prompter->questions.isEmpty()); // the click does not export
        QTest::mouseClick(list.findChild<QPushButton *>("winnersButton"), Qt::LeftButton);
        QVERIFY(list.winnersGrid()->isVisible());
        QVERIFY(!list.statisticsGrid()->isVisible());
    }

    // A winner whose name poses as another reads as itself in the list; the model under the
    // grid and the exported file keep the name as stored.
    void aPosingNameReadsAsItselfInTheListButIsExportedAsStored()
    {
        makeContext(1);
        const QString posing = QStringLiteral("abc\u202Eevil\u202C.txt");
        const QString reads = QStringLiteral("\u2068abc⟨U+202E⟩evil⟨U+202C⟩.txt\u2069");
        addTextWinner(posing, QStringLiteral("1st Prize"));
        QTemporaryDir dir;
        TextWinnersWindow list(m_fixture.context(), *m_prompter);
        list.show();
        for (ListGrid *grid : {list.winnersGrid(), list.exportGrid()}) {
            const QModelIndex cell = grid->model()->index(0, 1);
            QCOMPARE(cell.data().toString(), posing);
            auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForIndex(cell));
            QVERIFY(delegate);
            QCOMPARE(delegate->displayText(cell.data(), grid->locale()), reads);
        }
        // And on the printed list, which is handed out with the prizes.
        const TablePrinter printer(*list.winnersGrid()->model(), {0, 1}, {100, 200});
        const QString printed = printer.document(7.0)->toPlainText();
        QVERIFY2(printed.contains(reads), qPrintable(printed));

        m_prompter->fileAnswers.enqueue(dir.filePath(QStringLiteral("list.xls")));
        QTest::mouseClick(list.findChild<QPushButton *>("exportButton"), Qt::LeftButton);
        QFile sylk(dir.filePath(QStringLiteral("list.xls")));
        QVERIFY(sylk.open(QIODevice::ReadOnly));
        const SylkCells cells = SylkCells::parse(sylk.readAll());
        QVERIFY2(cells.problem.isEmpty(), qPrintable(cells.problem));
        QCOMPARE(cells.row(3, 2), (QStringList{"1st Prize", posing}));
    }

    void textExportWritesSylk_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "list"
                                      << "list.xls";
        QTest::newRow("upper case") << "LIST.XLS"
                                    << "LIST.XLS.xls";
        QTest::newRow(".xls inside") << "a.xls.bak"
                                     << "a.xls.bak";
    }
    void textExportWritesSylk()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        makeContext(1);
        addRankedWinners();
        addTextWinner(QStringLiteral("=cmd|' /C calc'!A0"), QStringLiteral("2nd Prize"));
        QTemporaryDir dir;
        TextWinnersWindow list(m_fixture.context(), *m_prompter);
        list.show();
        m_prompter->exportGridVisible = [&] { return list.exportGrid()->isVisible(); };
        m_prompter->fileAnswers.enqueue(dir.filePath(chosen));

        QTest::mouseClick(list.findChild<QPushButton *>("exportButton"), Qt::LeftButton);

        QCOMPARE(m_prompter->questions, QStringList{QStringLiteral("Save file")});
        QCOMPARE(m_prompter->proposedSaveNames,
                 QStringList{QDir(AppInfo::desktopFolder()).filePath(QStringLiteral("Winners"))});
        QCOMPARE(m_prompter->filters, QStringList{QStringLiteral("Excel files (*.xls)")});
        QCOMPARE(m_prompter->visibleWhileAsked, QList<bool>{true});
        QVERIFY(!list.exportGrid()->isVisible());
        const QString file = dir.filePath(written);
        QCOMPARE(m_prompter->openedUrls, QList<QUrl>{QUrl::fromLocalFile(file)});
        QVERIFY(m_prompter->shown.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});

        QFile sylk(file);
        QVERIFY(sylk.open(QIODevice::ReadOnly));
        const SylkCells cells = SylkCells::parse(sylk.readAll());
        QVERIFY2(cells.problem.isEmpty(), qPrintable(cells.problem));
        QCOMPARE(cells.at(1, 1), QStringLiteral("Winners"));
        // Plain texts: no id or group columns.
        QCOMPARE(cells.row(2, 3), (QStringList{"Award level", "Winner", ""}));
        QCOMPARE(cells.rowCount(), 2 + 4);
        QCOMPARE(cells.row(3, 2), (QStringList{"10th Prize", "张三"}));
        QCOMPARE(cells.row(4, 2), (QStringList{"1st Prize", "Ticket 1"}));
        QCOMPARE(cells.row(5, 2).at(0), QStringLiteral("2nd Prize"));
        QCOMPARE(cells.row(6, 2).at(0), QStringLiteral("2nd Prize"));
        QVERIFY(cells.row(5, 2).contains(QStringLiteral("Ticket 2")) ||
                cells.row(6, 2).contains(QStringLiteral("Ticket 2")));
        // A quoted SYLK value is text already: written as it is, it opens as text, not a formula.
        QVERIFY(cells.row(5, 2).contains(QStringLiteral("=cmd|' /C calc'!A0")) ||
                cells.row(6, 2).contains(QStringLiteral("=cmd|' /C calc'!A0")));
        QCOMPARE(cells.widths.value(1), 15);
        QCOMPARE(cells.widths.value(2), 77);
    }

    // Winners a staff list named show their employee id and group in columns of their own, in
    // the lists, the printed lists and the text export, headed in the interface language (the
    // file keeps English captions, as for its other columns).
    void staffFieldsHaveColumnsOfTheirOwn_data()
    {
        QTest::addColumn<QLocale>("language");
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("english") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringList{"Employee ID", "Group"};
        QTest::newRow("chinese") << QLocale(QLocale::Chinese, QLocale::China)
                                 << QStringList{"工号", "部门"};
    }
    void staffFieldsHaveColumnsOfTheirOwn()
    {
        QFETCH(QLocale, language);
        QFETCH(QStringList, headings);
        QVERIFY(Language::install(*qApp, language));
        const auto english = qScopeGuard(
            [] { Language::install(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)); });
        makeContext(1);
        addRankedWinners();
        giveStaffFields();

        const QString tag = QLatin1String(QTest::currentDataTag());
        TextWinnersWindow texts(m_fixture.context(), *m_prompter);
        texts.show();
        QVERIFY(QTest::qWaitForWindowExposed(&texts));
        saveShot(&texts, QStringLiteral("text-list-") + tag);
        const QStringList shown = shownTitles(texts.winnersGrid());
        QCOMPARE(shown.mid(2, 2), headings); // after the winner and the level, before the void
        QCOMPARE(shown.size(), 5);
        QCOMPARE(columnTexts(texts.winnersGrid()->model(), 1),
                 (QStringList{"张三", "Ticket 1", "Ticket 2"}));
        QCOMPARE(columnTexts(texts.winnersGrid()->model(), 4), (QStringList{"", "E7", ""}));
        QCOMPARE(columnTexts(texts.winnersGrid()->model(), 5), (QStringList{"", "财务部", ""}));
        const ViewerSeen textPrint =
            printFrom(texts.findChild<QPushButton *>("printButton"), [&](GridViewerWindow *viewer) {
                saveShot(viewer, QStringLiteral("text-print-") + tag);
            });
        QCOMPARE(textPrint.titles.mid(2), headings);
        QCOMPARE(textPrint.columns.value(0), (QStringList{"张三", "Ticket 1", "Ticket 2"}));
        QCOMPARE(textPrint.columns.value(2), (QStringList{"", "E7", ""}));
        QCOMPARE(textPrint.columns.value(3), (QStringList{"", "财务部", ""}));

        QTemporaryDir dir;
        m_prompter->fileAnswers.enqueue(dir.filePath(QStringLiteral("list")));
        texts.exportWinners();
        QFile sylk(dir.filePath(QStringLiteral("list.xls")));
        QVERIFY(sylk.open(QIODevice::ReadOnly));
        const SylkCells cells = SylkCells::parse(sylk.readAll());
        QVERIFY2(cells.problem.isEmpty(), qPrintable(cells.problem));
        QCOMPARE(cells.row(2, 5),
                 (QStringList{"Award level", "Winner", "Employee ID", "Group", ""}));
        QCOMPARE(cells.row(3, 4), (QStringList{"10th Prize", "张三", "", ""}));
        QCOMPARE(cells.row(4, 4), (QStringList{"1st Prize", "Ticket 1", "E7", "财务部"}));
        QCOMPARE(cells.row(5, 4), (QStringList{"2nd Prize", "Ticket 2", "", ""}));

        PhotoWinnersWindow photos(m_fixture.context(), *m_prompter);
        photos.show();
        QVERIFY(QTest::qWaitForWindowExposed(&photos));
        saveShot(&photos, QStringLiteral("photo-list-") + tag);
        const QStringList photoShown = shownTitles(photos.winnersGrid());
        QCOMPARE(photoShown.mid(2, 2), headings); // after the name, before the void
        QCOMPARE(photoShown.size(), 6);
        QCOMPARE(columnTexts(photos.winnersGrid()->model(), 4).mid(2), (QStringList{"00123", ""}));
        QCOMPARE(columnTexts(photos.winnersGrid()->model(), 5).mid(2), (QStringList{"Sales", ""}));
        const ViewerSeen photoPrint = printFrom(
            photos.findChild<QPushButton *>("printButton"), [&](GridViewerWindow *viewer) {
                saveShot(viewer, QStringLiteral("photo-print-") + tag);
            });
        QCOMPARE(photoPrint.titles.mid(2), headings);
        QCOMPARE(photoPrint.columns.value(1).mid(2), (QStringList{"Ann", "Bob"}));
        QCOMPARE(photoPrint.columns.value(2).mid(2), (QStringList{"00123", ""}));
        QCOMPARE(photoPrint.columns.value(3).mid(2), (QStringList{"Sales", ""}));
        QVERIFY(m_prompter->shown.isEmpty());
    }

    // The largest batches are listed, counted and exported one row per winner, each with its
    // level, like any other stop.
    void largestBatchesListAndExportRowByRow()
    {
        makeContext(1);
        const QString level = QStringLiteral("First Prize");
        for (int i = 0; i < 130; ++i) {
            STORE_OK(store().texts().insertText(QStringLiteral("Guest %1").arg(i)));
            STORE_OK(store().photos().insertPhoto(QStringLiteral("Photo %1").arg(i),
                                                  QStringLiteral("/nowhere/%1.jpg").arg(i), {}));
        }
        SeededRandom random(100);
        const auto texts = DrivenStop::run(store(), random, DrawMode::Text, level, 100);
        const auto photos = DrivenStop::run(store(), random, DrawMode::Photo, level, 24);
        QVERIFY(texts && photos);
        QCOMPARE(texts->size(), 100);
        QCOMPARE(photos->size(), 24);
        const auto names = [](const QList<CandidateDraw::Winner> &winners) {
            QSet<QString> set;
            for (const CandidateDraw::Winner &w : winners)
                set.insert(w.name);
            return set;
        };
        // Each list: one row per winner of the batch, the level on every row, one count.
        const auto listed = [&](ListGrid *grid, int nameColumn, int levelColumn) {
            QSet<QString> set;
            QAbstractItemModel *model = grid->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->index(row, levelColumn).data().toString() != level)
                    return QSet<QString>{QStringLiteral("row %1 has another level").arg(row)};
                set.insert(model->index(row, nameColumn).data().toString());
            }
            return model->rowCount() == set.size() ? set : QSet<QString>{};
        };
        TextWinnersWindow textList(m_fixture.context(), *m_prompter);
        QCOMPARE(listed(textList.winnersGrid(), 1, 2), names(*texts));
        QCOMPARE(textList.statisticsGrid()->model()->index(0, 1).data().toInt(), 100);
        PhotoWinnersWindow photoList(m_fixture.context(), *m_prompter);
        QCOMPARE(listed(photoList.winnersGrid(), 1, 0), names(*photos));
        QCOMPARE(photoList.statisticsGrid()->model()->index(0, 1).data().toInt(), 24);

        // The text export: a title, the headings and the hundred winners.
        QTemporaryDir dir;
        textList.show();
        m_prompter->fileAnswers.enqueue(dir.filePath(QStringLiteral("batch.xls")));
        QTest::mouseClick(textList.findChild<QPushButton *>("exportButton"), Qt::LeftButton);
        QFile sylk(dir.filePath(QStringLiteral("batch.xls")));
        QVERIFY(sylk.open(QIODevice::ReadOnly));
        const SylkCells cells = SylkCells::parse(sylk.readAll());
        QVERIFY2(cells.problem.isEmpty(), qPrintable(cells.problem));
        QCOMPARE(cells.rowCount(), 2 + 100);
        QSet<QString> exported;
        for (int row = 3; row <= cells.rowCount(); ++row) {
            QCOMPARE(cells.row(row, 2).at(0), level);
            exported.insert(cells.row(row, 2).at(1));
        }
        QCOMPARE(exported, names(*texts));
    }

    void cancelledExportShowsNothingAndHidesTheGrid()
    {
        makeContext(1);
        addRankedWinners();
        TextWinnersWindow list(m_fixture.context(), *m_prompter);
        list.show();
        m_prompter->exportGridVisible = [&] { return list.exportGrid()->isVisible(); };
        QTest::mouseClick(list.findChild<QPushButton *>("exportButton"), Qt::LeftButton);
        QCOMPARE(m_prompter->visibleWhileAsked, QList<bool>{true});
        QVERIFY(!list.exportGrid()->isVisible());
        QVERIFY(m_prompter->shown.isEmpty());
        QVERIFY(m_prompter->openedUrls.isEmpty());
    }

    void unwritableExportIsReported()
    {
        makeContext(1);
        addRankedWinners();
        QTemporaryDir dir;
        TextWinnersWindow list(m_fixture.context(), *m_prompter);
        const QString nowhere = dir.filePath(QStringLiteral("missing/list"));
        m_prompter->fileAnswers.enqueue(nowhere);
        list.exportWinners();
        QCOMPARE(m_prompter->shown.size(), 1);
        QVERIFY(m_prompter->shown.first().text.contains(nowhere + QStringLiteral(".xls")));
        QVERIFY(m_prompter->openedUrls.isEmpty());
        QVERIFY(!list.exportGrid()->isVisible());
    }

    // A list whose queries the database refuses still opens, empty, after the engine's errors.
    void refusedQueriesOpenEmptyListsWithTheError()
    {
        makeContext(0);
        addRankedWinners();
        {
            QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "side");
            side.setDatabaseName(m_fixture.folder().folder().databaseFile());
            QVERIFY(side.open());
            QSqlQuery query(side);
            QVERIFY(query.exec(QStringLiteral("alter table photo rename to photo_gone")));
            QVERIFY(query.exec(QStringLiteral("alter table wz rename to wz_gone")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("side"));

        const auto checkShownErrors = [this](const char *table) {
            QCOMPARE(m_prompter->shown.size(), 2); // the winners, then the statistics
            for (const Message &message : std::as_const(m_prompter->shown)) {
                QCOMPARE(message.icon, Message::Icon::Error);
                QVERIFY2(message.text.contains(QLatin1String(table)), qPrintable(message.text));
            }
            m_prompter->shown.clear();
        };
        {
            PhotoWinnersWindow photos(m_fixture.context(), *m_prompter);
            checkShownErrors("photo");
            QCOMPARE(photos.winnersGrid()->model()->rowCount(), 0);
            QCOMPARE(photos.statisticsGrid()->model()->rowCount(), 0);
            QVERIFY(photos.preview()->picture().isNull());
        }
        TextWinnersWindow texts(m_fixture.context(), *m_prompter);
        checkShownErrors("wz");
        QCOMPARE(texts.winnersGrid()->model()->rowCount(), 0);
        QCOMPARE(texts.statisticsGrid()->model()->rowCount(), 0);
    }

    void stageOpensPhotoListsSideBySide()
    {
        makeContext(0);
        addRankedWinners();
        StageWindow stage(m_fixture.context(), *m_prompter);
        stage.setAttribute(Qt::WA_DeleteOnClose, false);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        QAction *winners = stage.findChild<StageToolbar *>()->winnersAction();
        winners->trigger();
        winners->trigger();
        const QList<PhotoWinnersWindow *> lists = stage.findChildren<PhotoWinnersWindow *>();
        QCOMPARE(lists.size(), 2);
        QVERIFY(lists.at(0) != lists.at(1));
        for (PhotoWinnersWindow *list : lists) {
            QVERIFY(list->isVisible());
            QVERIFY(list->isWindow());
            QVERIFY(!list->isModal());
            QCOMPARE(list->winnersGrid()->model()->rowCount(), 4);
        }
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QPointer<PhotoWinnersWindow> first = lists.at(0);
        first->close();
        QTRY_VERIFY(first.isNull()); // closing destroys it
        QCOMPARE(stage.findChildren<PhotoWinnersWindow *>().size(), 1);
        QVERIFY(m_prompter->shown.isEmpty());
    }

    void stageOpensTheTextListModally()
    {
        makeContext(1);
        addRankedWinners();
        StageWindow stage(m_fixture.context(), *m_prompter);
        stage.setAttribute(Qt::WA_DeleteOnClose, false);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        QPointer<TextWinnersWindow> seen;
        int rows = -1;
        bool modal = false;
        const ModalWatch watch([&](QWidget *window) {
            seen = qobject_cast<TextWinnersWindow *>(window);
            if (seen) {
                rows = seen->winnersGrid()->model()->rowCount();
                modal = seen->isModal() && seen->parentWidget() == &stage;
            }
            window->close();
        });
        stage.findChild<StageToolbar *>()->winnersAction()->trigger(); // returns once closed
        QCOMPARE(rows, 3);
        QVERIFY(modal);
        QTRY_VERIFY(seen.isNull()); // destroyed after closing
        QVERIFY(stage.findChildren<PhotoWinnersWindow *>().isEmpty());
    }

    void commandPrintsWinners_data()
    {
        QTest::addColumn<int>("configuredMode");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("staffFields");
        // The employee id and the group come after the older fields, empty where none.
        const QStringList photoLines{
            "10th Prize\tCai\t/p/cai.jpg\t\t", "10th Prize\tDan\t/p/dan.jpg\t\t",
            "1st Prize\tAnn\t/p/ann.jpg\t\t", "2nd Prize\tBob\t/p/bob.jpg\t\t"};
        const QStringList textLines{"10th Prize\t张三\t\t", "1st Prize\tTicket 1\t\t",
                                    "2nd Prize\tTicket 2\t\t"};
        QTest::newRow("photo") << 1 << QStringList{"winners", "--mode", "photo"} << photoLines
                               << false;
        QTest::newRow("text") << 0 << QStringList{"winners", "--mode=text"} << textLines << false;
        QTest::newRow("configured photo") << 0 << QStringList{"winners"} << photoLines << false;
        QTest::newRow("configured text") << 1 << QStringList{"winners"} << textLines << false;
        QStringList photoFields = photoLines;
        photoFields[2] = "1st Prize\tAnn\t/p/ann.jpg\t00123\tSales";
        QStringList textFields = textLines;
        textFields[1] = "1st Prize\tTicket 1\tE7\t财务部";
        QTest::newRow("photo with fields")
            << 1 << QStringList{"winners", "--mode", "photo"} << photoFields << true;
        QTest::newRow("text with fields")
            << 0 << QStringList{"winners", "--mode", "text"} << textFields << true;
        QStringList voided = textFields;
        voided[1] += "\tvoided: absent";
        QTest::newRow("voided marked last")
            << 0 << QStringList{"winners", "--mode", "text", "--voided"} << voided << true;
    }
    void commandPrintsWinners()
    {
        QFETCH(int, configuredMode);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, lines);
        QFETCH(bool, staffFields);
        makeContext(configuredMode);
        addRankedWinners();
        if (staffFields)
            giveStaffFields();
        if (arguments.contains(QStringLiteral("--voided"))) {
            const TextWinner ticket = store().winners().textWinners().value().at(1);
            QVERIFY(WinnerVoids(store())
                        .voidWinner(PoolKind::Texts, ticket.id, QStringLiteral("absent"), false)
                        .ok());
        }
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const CommandLine commandLine(WinnersCommands::all());
        QVERIFY(commandLine.wantsCommand(arguments));
        QCOMPARE(commandLine.run(arguments, m_fixture.context(), outStream, errStream), 0);
        outStream.flush();
        QStringList printed = out.split(QLatin1Char('\n'));
        QCOMPARE(printed.takeLast(), QString());
        // Winners of one level come in no fixed order; the levels do.
        if (lines.size() == 4) {
            QCOMPARE(QSet<QString>(printed.cbegin(), printed.cbegin() + 2),
                     QSet<QString>(lines.cbegin(), lines.cbegin() + 2));
            QCOMPARE(printed.mid(2), lines.mid(2));
        } else {
            QCOMPARE(printed, lines);
        }
        QVERIFY(err.isEmpty());
    }

    void commandRefusesAnUnknownMode()
    {
        makeContext();
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const CommandLine commandLine(WinnersCommands::all());
        QCOMPARE(commandLine.run({"winners", "--mode", "video"}, m_fixture.context(), outStream,
                                 errStream),
                 2);
        errStream.flush();
        QVERIFY(err.contains(QLatin1String("video")));
        QVERIFY(out.isEmpty());
    }
};

QTEST_MAIN(TestWinners)
#include "tst_winners.moc"
