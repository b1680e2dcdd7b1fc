#pragma once

#include "content/AwardLevelEditor.h"
#include "content/widgets/PrizeAndRulesDialog.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class GridToolbar;
class Prompter;
class QStandardItemModel;
class QTableView;

// The options dialog's "Award Level Settings" tab: the award levels in the operator's order with
// their quotas (0: no limit) and prizes in a grid, written to the database as soon as an edit
// is finished; moves and a level's prize and rules are written at once too. One row at
// a time may hold an edit the database has not taken yet (a new level without a name, or a
// name that was refused); post() writes it, cancel() drops it.
class AwardLevelsTab : public QWidget {
    Q_OBJECT

public:
    AwardLevelsTab(DrawStore &store, Prompter &prompter, QWidget *parent = nullptr);

    // How many people are present now, for the prize and rules dialog; nullopt when unknown.
    using PresentCount = std::function<std::optional<qint64>()>;
    void setPresentCount(PresentCount count) { m_presentCount = std::move(count); }

    QTableView *view() const { return m_view; }
    QStandardItemModel *model() const { return m_model; }
    bool hasPendingEdit() const { return m_pendingRow >= 0; }

    // Toolbar commands, on the current row.
    void addLevel();
    void deleteLevel();
    void editLevel();
    // Moves the current level `offset` places along the order (negative: up).
    void moveLevel(int offset);
    // Opens the current level's "Prize and rules..." dialog, window-modal; OK writes it.
    void editPrizeAndRules();
    // The dialog editPrizeAndRules() opened, while it is open.
    PrizeAndRulesDialog *prizeAndRulesDialog() const { return m_prizeDialog; }
    // Writes the pending edit; false when it was refused (it stays pending).
    bool post();
    void cancel();

    static constexpr int nameColumn = 0;
    static constexpr int quotaColumn = 1;
    static constexpr int prizeColumn = 2;

private:
    void reload(qint64 selectId);
    void itemChanged(int row);
    int currentRow() const;
    QString nameAt(int row) const;
    qint64 quotaAt(int row) const;
    void report(const Message &message);
    void addOrderSteps(GridToolbar *bar);
    void writePrizeAndRules(qint64 id, const AwardLevelStore::LevelSettings &settings);

    AwardLevelEditor m_editor;
    Prompter &m_prompter;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QList<AwardLevelEditor::Row> m_rows;              // the database's rows, in grid order
    QList<AwardLevelStore::LevelSettings> m_settings; // each row's prize and rules
    DrawStore &m_store;
    QPointer<PrizeAndRulesDialog> m_prizeDialog;
    PresentCount m_presentCount;
    int m_pendingRow = -1;
    bool m_loading = false;
};
