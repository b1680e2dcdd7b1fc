/*
 * A two-column grid of award levels and winner counts, backed by its own QStandardItemModel, which
 * load refills from a store result.
 */
#include "reports/widgets/LevelCountGrid.h"

#include "base/widgets/Prompter.h"

#include <QStandardItemModel>

LevelCountGrid::LevelCountGrid(const QStringList &titles, const QList<int> &widthsInChars,
                               QWidget *parent)
    : ListGrid(parent), m_counts(new QStandardItemModel(0, 2, this))
{
    setModel(m_counts);
    setColumns(titles, widthsInChars);
}

void LevelCountGrid::load(const StoreResult<QList<LevelCount>> &counts, Prompter &prompter,
                          QWidget *window)
{
    if (!counts) {
        prompter.show(window, Message::error(counts.error().reason));
        return;
    }
    // Loading again (after a void) replaces the counts.
    m_counts->removeRows(0, m_counts->rowCount());
    for (const LevelCount &count : counts.value()) {
        auto *winners = new QStandardItem;
        // Stored as a number in DisplayRole, so the column holds an integer rather than text.
        winners->setData(count.winners, Qt::DisplayRole);
        m_counts->appendRow({new QStandardItem(count.level), winners});
    }
    // Columns only widen, never narrow, to fit the new counts.
    fitColumns({0, 1});
}
