#pragma once

#include "content/AwardLevelEditor.h"

#include <QWidget>

class Prompter;
class QStandardItemModel;
class QTableView;

// The options dialog's "Award Level Settings" tab: the award levels with their quotas
// (0: no limit) in a grid, written to the database as soon as an edit is finished. One row at
// a time may hold an edit the database has not taken yet (a new level without a name, or a
// name that was refused); post() writes it, cancel() drops it.
class AwardLevelsTab : public QWidget {
    Q_OBJECT

public:
    AwardLevelsTab(DrawStore &store, Prompter &prompter, QWidget *parent = nullptr);

    QTableView *view() const { return m_view; }
    QStandardItemModel *model() const { return m_model; }
    bool hasPendingEdit() const { return m_pendingRow >= 0; }

    // Toolbar commands, on the current row.
    void addLevel();
    void deleteLevel();
    void editLevel();
    // Writes the pending edit; false when it was refused (it stays pending).
    bool post();
    void cancel();

    static constexpr int nameColumn = 0;
    static constexpr int quotaColumn = 1;

private:
    void reload(qint64 selectId);
    void itemChanged(int row);
    int currentRow() const;
    QString nameAt(int row) const;
    qint64 quotaAt(int row) const;
    void report(const Message &message);

    AwardLevelEditor m_editor;
    Prompter &m_prompter;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QList<AwardLevelEditor::Row> m_rows; // the database's rows, in grid order
    int m_pendingRow = -1;
    bool m_loading = false;
};
