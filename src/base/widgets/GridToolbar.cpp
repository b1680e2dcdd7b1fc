/*
 * Builds a toolbar of steps above an item view; each added step is stored in m_actions at its enum
 * index. Moves set the view's current index to a clamped row, keeping the current column, while
 * other steps run the callback the caller supplies. After disableDeadMoves(), each added step and
 * each move refreshes which of the four moves are enabled, from the row count and the current row.
 * The owner calls updateMoves() when the view's position changes by other means.
 */
#include "base/widgets/GridToolbar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <optional>

namespace {
// The caption for the Symbols look, and for every step without an icon; the return after the
// switch is reached only for a value outside the enum.
QString symbolOf(GridToolbar::Step step)
{
    switch (step) {
    case GridToolbar::Step::First:
        return QStringLiteral("|\u25C0");
    case GridToolbar::Step::Prior:
        return QStringLiteral("\u25C0");
    case GridToolbar::Step::Next:
        return QStringLiteral("\u25B6");
    case GridToolbar::Step::Last:
        return QStringLiteral("\u25B6|");
    case GridToolbar::Step::Insert:
        return QStringLiteral("+");
    case GridToolbar::Step::Delete:
        return QStringLiteral("\u2212");
    case GridToolbar::Step::Edit:
        return QStringLiteral("\u270E");
    case GridToolbar::Step::Post:
        return QStringLiteral("\u2714");
    case GridToolbar::Step::Cancel:
        return QStringLiteral("\u2716");
    case GridToolbar::Step::Refresh:
        return QStringLiteral("\u21BB");
    }
    return QString();
}

// The lists show the moves as a media player's buttons; the other steps keep their symbols.
std::optional<QStyle::StandardPixmap> iconOf(GridToolbar::Step step)
{
    switch (step) {
    case GridToolbar::Step::First:
        return QStyle::SP_MediaSkipBackward;
    case GridToolbar::Step::Prior:
        return QStyle::SP_MediaSeekBackward;
    case GridToolbar::Step::Next:
        return QStyle::SP_MediaSeekForward;
    case GridToolbar::Step::Last:
        return QStyle::SP_MediaSkipForward;
    default:
        return std::nullopt;
    }
}

bool isMove(GridToolbar::Step step)
{
    return step == GridToolbar::Step::First || step == GridToolbar::Step::Prior ||
           step == GridToolbar::Step::Next || step == GridToolbar::Step::Last;
}
} // namespace

GridToolbar::GridToolbar(QAbstractItemView *grid, Look look, QWidget *parent)
    : QToolBar(parent), m_grid(grid), m_look(look)
{
    setToolButtonStyle(look == Look::Icons ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    // A list's moves keep the size of plain buttons' icons, smaller than a toolbar's.
    if (look == Look::Icons) {
        const int side = style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this);
        setIconSize(QSize(side, side));
    }
}

QAction *GridToolbar::addStep(Step step, const QString &name, const QString &hint,
                              std::function<void()> run)
{
    QAction *action = nullptr;
    const auto icon = iconOf(step);
    // Even in the Icons look only the four moves get an icon; the other steps fall back to their
    // symbol caption.
    if (m_look == Look::Icons && icon)
        action = addAction(style()->standardIcon(*icon), QString());
    else
        action = addAction(symbolOf(step));
    action->setObjectName(name);
    action->setToolTip(hint);
    // The button is named as well as the action, so style sheets and lookups by object name reach
    // the widget too.
    if (QWidget *button = widgetForAction(action))
        button->setObjectName(name);
    // Only a move may come without a callback: it then moves the grid's row here.
    if (!run) {
        Q_ASSERT(isMove(step));
        run = [this, step] { runMove(step); };
    }
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    // The slot index is the step's enum value, which is how action() finds it; adding the same
    // step again overwrites the slot.
    m_actions.at(std::size_t(step)) = action;
    // Refreshing at once gives a newly added move the right enabled state.
    updateMoves();
    return action;
}

void GridToolbar::runMove(Step step)
{
    switch (step) {
    case Step::First:
        return first();
    case Step::Prior:
        return prior();
    case Step::Next:
        return next();
    default:
        // Only Last reaches here, since addStep lets only moves run without a callback.
        return last();
    }
}

void GridToolbar::first()
{
    moveTo(0);
}

void GridToolbar::prior()
{
    // With no current row, row() is -1, so prior asks for row -2; moveTo clamps it to 0.
    moveTo(m_grid->currentIndex().row() - 1);
}

void GridToolbar::next()
{
    moveTo(m_grid->currentIndex().row() + 1);
}

void GridToolbar::last()
{
    QAbstractItemModel *model = m_grid->model();
    if (model == nullptr)
        return;
    // Fetches every remaining batch of a lazily filled model first, so that last reaches the
    // model's true last row, not the last one loaded so far.
    while (model->canFetchMore({}))
        model->fetchMore({});
    moveTo(model->rowCount() - 1);
}

void GridToolbar::moveTo(int row)
{
    QAbstractItemModel *model = m_grid->model();
    const int rows = model != nullptr ? model->rowCount() : 0;
    if (rows == 0)
        return;
    // An out-of-range request goes to the nearest end: with 5 rows, 7 becomes 4 and -1 becomes 0.
    row = std::clamp(row, 0, rows - 1);
    const QModelIndex current = m_grid->currentIndex();
    // With no current cell, the first visible column is used, so the new current cell does not
    // land in a hidden column.
    const int column = current.isValid() ? current.column() : firstShownColumn();
    m_grid->setCurrentIndex(model->index(row, column));
    updateMoves();
}

int GridToolbar::firstShownColumn() const
{
    const auto *table = qobject_cast<const QTableView *>(m_grid);
    const int columns = m_grid->model()->columnCount();
    // Only a table view can hide columns here; for any other view, and for a table with every
    // column hidden, column 0 is used.
    for (int column = 0; table != nullptr && column < columns; ++column) {
        if (!table->isColumnHidden(column))
            return column;
    }
    return 0;
}

void GridToolbar::disableDeadMoves()
{
    m_disablesDeadMoves = true;
    updateMoves();
}

void GridToolbar::updateMoves()
{
    // Until disableDeadMoves() is called, every move stays enabled whatever the position.
    if (!m_disablesDeadMoves)
        return;
    QAbstractItemModel *model = m_grid->model();
    const int rows = model != nullptr ? model->rowCount() : 0;
    // A row of -1 means no current row, which enables First, Next and Last and disables Prior;
    // with 3 rows and current row 2, First and Prior are on, Next and Last off.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    const auto enable = [this](Step step, bool on) {
        // Steps that were never added have no action and are skipped.
        if (QAction *found = action(step))
            found->setEnabled(on);
    };
    enable(Step::First, rows > 0 && row != 0);
    enable(Step::Prior, rows > 0 && row > 0);
    enable(Step::Next, rows > 0 && row < rows - 1);
    enable(Step::Last, rows > 0 && row != rows - 1);
}
