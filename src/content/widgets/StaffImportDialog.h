#pragma once

#include "content/StaffImportSession.h"
#include "content/StaffListLoader.h"
#include "content/StaffPhotoImport.h"

#include <QDialog>
#include <QList>
#include <memory>

class AppContext;
class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The window through which a staff list comes in: the file read off the window's thread, its
// sheet or its encoding and delimiter, the header, one role per column over a preview of the
// first rows, the "Show as" pattern, and the check; Import writes with a progress bar and a
// Cancel that writes nothing. For the photo pool, where the pictures are (a photo column, or a
// folder matched by id or name) below the "Show as" row.
class StaffImportDialog : public QDialog {
    Q_OBJECT

public:
    // How many rows the preview shows.
    static constexpr int previewRows = 100;

    // `photoOptions` are how the photo tab brings pictures in (size, quality), for the photo
    // pool.
    StaffImportDialog(const QString &path, PoolKind pool, AppContext &context, Prompter &prompter,
                      QWidget *parent = nullptr, const PhotoImportOptions &photoOptions = {});
    ~StaffImportDialog() override;

    const StaffImportSession &session() const { return m_session; }
    // Whether the file is still being read.
    bool loading() const { return m_loader.busy(); }

    // The Import button's handler.
    void importList();

public Q_SLOTS:
    void reject() override;

private:
    void buildControls();
    QWidget *buildSourceRow();
    QWidget *buildShownAsRow();
    QWidget *buildPicturesRow();
    // The pictures' source the operator set, or one that suits the list's columns.
    void choosePicturesSource();
    void importPhotos();
    void photosWritten();
    void reading(const StaffListLoader::Reading &reading);
    void showSource(const StaffListLoader::Reading &reading);
    void readAgain();
    void fillPreview();
    void refresh();
    void setBusy(bool busy, const QString &text = {});
    bool writeProgress(qsizetype done, qsizetype total);

    AppContext &m_context;
    Prompter &m_prompter;
    StaffImportSession m_session;
    StaffListLoader m_loader;
    QString m_path;
    QString m_sha256;
    bool m_workbook = false;
    bool m_writing = false;
    bool m_cancelRequested = false;
    PhotoImportOptions m_photoOptions;
    std::unique_ptr<StaffPhotoImport> m_photoImport;
    bool m_picturesChosen = false;

    QLabel *m_fileLabel = nullptr;
    QLabel *m_sheetLabel = nullptr;
    QComboBox *m_sheet = nullptr;
    QLabel *m_encodingLabel = nullptr;
    QComboBox *m_encoding = nullptr;
    QLabel *m_delimiterLabel = nullptr;
    QComboBox *m_delimiter = nullptr;
    QCheckBox *m_header = nullptr;
    QTableWidget *m_preview = nullptr;
    QList<QComboBox *> m_roles;
    QComboBox *m_shownAs = nullptr;
    QLabel *m_sample = nullptr;
    QComboBox *m_picturesBy = nullptr;
    QLineEdit *m_picturesFolder = nullptr;
    QLabel *m_problem = nullptr;
    QPlainTextEdit *m_check = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_cancel = nullptr;
};
