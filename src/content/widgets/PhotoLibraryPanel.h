#pragma once

#include "content/PhotoImporter.h"

#include <QImage>
#include <QWidget>
#include <memory>

class AppContext;
class EntryGridWriter;
class GridToolbar;
class Prompter;
class PhotoImportRun;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSqlTableModel;
class QTableView;
class QToolButton;

// The photo library on the "Photo Draw Options" tab: the photo folder with its chooser, the
// compression choices, import (on worker threads, with progress and Cancel) and empty, the
// grid of entries with its toolbar (rename, delete one) and the preview of the current entry.
class PhotoLibraryPanel : public QWidget {
    Q_OBJECT

public:
    PhotoLibraryPanel(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);
    ~PhotoLibraryPanel() override;

    // The "Photo Folder" box (configuration key PhotoPath), as typed.
    QString photoFolder() const;
    void setPhotoFolder(const QString &folder);
    // Posts a name edited in the grid and not yet posted.
    void postPendingEdit();
    // Reads the library again after another window changed it (a preset took entries out).
    void reloadEntries();

    bool isImporting() const { return m_run != nullptr; }
    QString countTip() const;

public slots:
    void importPhotos();
    void cancelImport();
    void emptyPhotos();
    void chooseFolder();
    void deleteCurrentEntry();
    void showCurrentPhoto();
    void chooseStaffList();
    // The import window on a staff list whose people come in with their pictures.
    void openStaffList(const QString &path);

signals:
    // An import run ended (its messages have been shown).
    void importFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int nameColumn() const;
    PhotoImportOptions importOptions() const;
    void setImporting(bool importing);
    void importProgress(int done, int total, qint64 photoCount);
    void importEnded();
    bool post();
    void cancelEdit();
    void moveTo(int row);
    qint64 photoCount();
    void refreshModel();
    void fitPreview();

    AppContext &m_context;
    Prompter &m_prompter;
    PhotoImporter m_importer;
    PhotoImportRun *m_run = nullptr; // the run going on, owned by the panel

    QLineEdit *m_folder = nullptr;
    QToolButton *m_chooseFolder = nullptr;
    QCheckBox *m_compress = nullptr;
    QComboBox *m_size = nullptr;
    QSpinBox *m_quality = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_empty = nullptr;
    QPushButton *m_staffList = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_cancel = nullptr;
    GridToolbar *m_toolbar = nullptr;
    std::unique_ptr<EntryGridWriter> m_writer; // what the grid posts through
    QSqlTableModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_preview = nullptr;
    QImage m_previewImage; // the current entry's picture, before fitting it to the preview
    QLabel *m_tip = nullptr;
};
