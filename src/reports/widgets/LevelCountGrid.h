#pragma once

#include "reports/widgets/ListGrid.h"
#include "store/WinnerStore.h"

class Prompter;
class QStandardItemModel;

// The winners per award level beside both winners lists; it keeps its own rows.
class LevelCountGrid : public ListGrid {
    Q_OBJECT

public:
    LevelCountGrid(const QStringList &titles, const QList<int> &widthsInChars,
                   QWidget *parent = nullptr);

    // Shows the counts; a store error is shown over `window` and leaves the grid empty.
    void load(const StoreResult<QList<LevelCount>> &counts, Prompter &prompter, QWidget *window);

private:
    QStandardItemModel *m_counts = nullptr;
};
