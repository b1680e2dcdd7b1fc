#pragma once

#include <QDialog>

class AppContext;
class Prompter;
class QComboBox;
class QLineEdit;
class QSqlTableModel;
class QTableView;
class TableToolbar;

// Preset photo winners (F2 in the options dialog, photo mode): a picture file fixed to win an
// award level, taken out of the photo library at once.
class PhotoPresetDialog : public QDialog {
    Q_OBJECT

public:
    PhotoPresetDialog(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);

    QLineEdit *pathBox() const { return m_path; }
    QComboBox *levelList() const { return m_levels; }
    QTableView *grid() const { return m_grid; }
    QSqlTableModel *model() const { return m_model; }
    TableToolbar *toolbar() const { return m_toolbar; }

    // The buttons' handlers.
    void preset();
    void choosePicture();

private:
    AppContext &m_context;
    Prompter &m_prompter;
    QLineEdit *m_path = nullptr;
    QComboBox *m_levels = nullptr;
    QSqlTableModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    TableToolbar *m_toolbar = nullptr;
};
