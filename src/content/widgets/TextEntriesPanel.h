#pragma once

#include <QWidget>
#include <memory>

class AppContext;
class EntryGridWriter;
class Prompter;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QSqlTableModel;
class QTableView;
class QToolButton;
class TableToolbar;

// The whole "Text Draw Options" tab: generating numbered entries, importing a text file,
// emptying, and the grid of entries. The grid's table is open only while the tab is shown.
class TextEntriesPanel : public QWidget {
    Q_OBJECT

public:
    TextEntriesPanel(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);
    ~TextEntriesPanel() override;

    // Writes an edit still pending in the grid (the options dialog's Apply).
    void postPendingEdit();
    // Reads the entries again, when the grid is open, after another window changed them.
    void reloadEntries();

    QLineEdit *prefixBox() const { return m_prefix; }
    QSpinBox *fromBox() const { return m_from; }
    QSpinBox *toBox() const { return m_to; }
    QLineEdit *fileBox() const { return m_file; }
    QTableView *grid() const { return m_grid; }
    QSqlTableModel *model() const { return m_model; }
    TableToolbar *toolbar() const { return m_toolbar; }
    bool tableOpen() const { return m_open; }

    // The buttons' handlers.
    void generateTexts();
    void importTextFile();
    void emptyTexts();
    void chooseTextFile();
    void chooseStaffList();
    // The import window on a staff list (a workbook, a CSV or a text file); the grid shows
    // what it wrote.
    void openStaffList(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void openTable();
    void closeTable();
    void reopenTable();

    AppContext &m_context;
    Prompter &m_prompter;
    QLineEdit *m_prefix = nullptr;
    QSpinBox *m_from = nullptr;
    QSpinBox *m_to = nullptr;
    QLineEdit *m_file = nullptr;
    std::unique_ptr<EntryGridWriter> m_writer; // what the grid posts through
    QSqlTableModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    TableToolbar *m_toolbar = nullptr;
    bool m_open = false;
};
