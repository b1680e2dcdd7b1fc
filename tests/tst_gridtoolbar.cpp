/*
 * Tests GridToolbar over a two-column QTableView whose first column is hidden. Moves are added
 * with object names that the tests use to find and click their buttons. enabledMoves reads the
 * four moves' enabled states as a string such as "0011" for first, prior, next, last. Moves are
 * disabled only after disableDeadMoves() is called, and a step given a callback runs it when its
 * button is clicked.
 */
#include "base/widgets/GridToolbar.h"

#include <QAction>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using Step = GridToolbar::Step;

// The shared grid toolbar: its moves over a grid, the dead moves it disables, and the steps a
// grid's owner hands in.
class TestGridToolbar : public QObject {
    Q_OBJECT

private:
    // Model and view of one test grid; members are destroyed in reverse order, so the view goes
    // before the model it shows.
    struct Grid {
        QStandardItemModel model;
        QTableView view;
        // rows rows by two columns; with column 0 hidden, a move must land in column 1.
        explicit Grid(int rows) : model(rows, 2)
        {
            view.setModel(&model);
            view.hideColumn(0); // as the option grids hide their id column
        }
    };

    static void addMoves(GridToolbar &toolbar)
    {
        toolbar.addStep(Step::First, QStringLiteral("first"), QStringLiteral("First"));
        toolbar.addStep(Step::Prior, QStringLiteral("prior"), QStringLiteral("Prior"));
        toolbar.addStep(Step::Next, QStringLiteral("next"), QStringLiteral("Next"));
        toolbar.addStep(Step::Last, QStringLiteral("last"), QStringLiteral("Last"));
    }

    // One character per move in the order First, Prior, Next, Last: '1' for enabled, '0' for
    // disabled.
    static QString enabledMoves(const GridToolbar &toolbar)
    {
        QString shown;
        for (const Step step : {Step::First, Step::Prior, Step::Next, Step::Last})
            shown += toolbar.action(step)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return shown;
    }

private slots:
    void movesFromRow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("start"); // -1: no current row
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("enabled"); // first, prior, next, last after the move

        // From no current row, next lands on row 0, where first and prior are dead: "0011".
        QTest::newRow("next from none") << 3 << -1 << "next" << 0 << "0011";
        QTest::newRow("next") << 3 << 0 << "next" << 1 << "1111";
        QTest::newRow("prior") << 3 << 2 << "prior" << 1 << "1111";
        QTest::newRow("last") << 3 << 0 << "last" << 2 << "1100";
        QTest::newRow("first") << 3 << 2 << "first" << 0 << "0011";
        QTest::newRow("next on the last row stays") << 3 << 2 << "next" << 2 << "1100";
        // One row: once on it, every move is dead.
        QTest::newRow("one row") << 1 << -1 << "last" << 0 << "0000";
        // An empty grid has no row to land on, so the current row stays -1.
        QTest::newRow("empty grid") << 0 << -1 << "last" << -1 << "0000";
    }

    void movesFromRow()
    {
        QFETCH(int, rows);
        QFETCH(int, start);
        QFETCH(QString, button);
        QFETCH(int, row);
        QFETCH(QString, enabled);

        Grid grid(rows);
        GridToolbar toolbar(&grid.view, GridToolbar::Look::Icons);
        addMoves(toolbar);
        // start -1 leaves the view with no current index.
        if (start >= 0)
            grid.view.setCurrentIndex(grid.model.index(start, 1));
        // Called before the click, so the states compared below are the ones the toolbar sets
        // after the move.
        toolbar.disableDeadMoves();
        // Through the button, as the operator presses it.
        auto *pressed = toolbar.findChild<QToolButton *>(button);
        QVERIFY(pressed != nullptr);
        pressed->click();

        QCOMPARE(grid.view.currentIndex().row(), row);
        if (row >= 0) // a move onto a row lands in a shown column
            QCOMPARE(grid.view.currentIndex().column(), 1);
        QCOMPARE(enabledMoves(toolbar), enabled);
    }

    // Without disableDeadMoves all four moves stay enabled, even on the first row.
    void movesStayEnabledUnlessAsked()
    {
        Grid grid(2);
        GridToolbar toolbar(&grid.view, GridToolbar::Look::Symbols);
        addMoves(toolbar);
        toolbar.first();
        QCOMPARE(enabledMoves(toolbar), QStringLiteral("1111"));
        // In the Symbols look the action's text is a symbol, and the name passed to addStep
        // becomes its tool tip.
        QCOMPARE(toolbar.action(Step::First)->text(), QStringLiteral("|\u25C0"));
        QCOMPARE(toolbar.action(Step::First)->toolTip(), QStringLiteral("First"));
    }

    void handedInStepRunsItsOwnerCode()
    {
        Grid grid(2);
        GridToolbar toolbar(&grid.view, GridToolbar::Look::Symbols);
        int deleted = 0;
        // The callback counts presses; clicking the button must run it exactly once.
        toolbar.addStep(Step::Delete, QStringLiteral("deleteRow"), QStringLiteral("Delete"),
                        [&deleted] { ++deleted; });
        QVERIFY(toolbar.action(Step::Insert) == nullptr); // only the steps asked for
        // The object name is set on the action as well as on its button; both are found under
        // "deleteRow".
        QAction *action = toolbar.findChild<QAction *>(QStringLiteral("deleteRow"));
        QCOMPARE(action, toolbar.action(Step::Delete));
        QCOMPARE(action->text(), QStringLiteral("\u2212"));
        toolbar.findChild<QToolButton *>(QStringLiteral("deleteRow"))->click();
        QCOMPARE(deleted, 1);
    }
};

QTEST_MAIN(TestGridToolbar)
#include "tst_gridtoolbar.moc"
