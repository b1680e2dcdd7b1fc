#pragma once

#include <QDialog>

class AppContext;
class Prompter;
class QComboBox;
class QLineEdit;
class QSqlTableModel;
class QTableView;
class TableToolbar;

// Preset text winners (F2 in the options dialog, text mode): a text fixed to win an award
// level, taken out of the text entries at once.
class TextPresetDialog : public QDialog {
    Q_OBJECT

public:
    TextPresetDialog(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);

    QLineEdit *textBox() const { return m_text; }
    QComboBox *levelList() const { return m_levels; }
    QTableView *grid() const { return m_grid; }
    QSqlTableModel *model() const { return m_model; }
    TableToolbar *toolbar() const { return m_toolbar; }

    // The "Preset" button's handler.
    void preset();

private:
    AppContext &m_context;
    Prompter &m_prompter;
    QLineEdit *m_text = nullptr;
    QComboBox *m_levels = nullptr;
    QSqlTableModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    TableToolbar *m_toolbar = nullptr;
};
