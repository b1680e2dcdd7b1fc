#include "reports/widgets/RecordNavigator.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QStyle>
#include <QToolButton>

RecordNavigator::RecordNavigator(QAbstractItemView *grid, QWidget *parent)
    : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("navigator"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    const auto button = [&](const char *name, QStyle::StandardPixmap icon, const QString &tip,
                            void (RecordNavigator::*step)()) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, step);
        layout->addWidget(b);
        return b;
    };
    m_first = button("firstButton", QStyle::SP_MediaSkipBackward, tr("First record"),
                     &RecordNavigator::first);
    m_prior = button("priorButton", QStyle::SP_MediaSeekBackward, tr("Prior record"),
                     &RecordNavigator::prior);
    m_next = button("nextButton", QStyle::SP_MediaSeekForward, tr("Next record"),
                    &RecordNavigator::next);
    m_last = button("lastButton", QStyle::SP_MediaSkipForward, tr("Last record"),
                    &RecordNavigator::last);
    layout->addStretch(1);
    refresh();
}

void RecordNavigator::first()
{
    moveTo(0);
}

void RecordNavigator::prior()
{
    moveTo(m_grid->currentIndex().row() - 1);
}

void RecordNavigator::next()
{
    moveTo(m_grid->currentIndex().row() + 1);
}

void RecordNavigator::last()
{
    if (m_grid->model() != nullptr)
        moveTo(m_grid->model()->rowCount() - 1);
}

void RecordNavigator::moveTo(int row)
{
    QAbstractItemModel *model = m_grid->model();
    if (model == nullptr || row < 0 || row >= model->rowCount())
        return;
    const int column = qMax(0, m_grid->currentIndex().column());
    m_grid->setCurrentIndex(model->index(row, column));
    refresh();
}

void RecordNavigator::refresh()
{
    QAbstractItemModel *model = m_grid->model();
    const int rows = model != nullptr ? model->rowCount() : 0;
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    m_first->setEnabled(rows > 0 && row != 0);
    m_prior->setEnabled(rows > 0 && row > 0);
    m_next->setEnabled(rows > 0 && row < rows - 1);
    m_last->setEnabled(rows > 0 && row != rows - 1);
}
