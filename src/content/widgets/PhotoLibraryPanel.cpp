/*
 * Manages the photo library. It holds the folder photos are imported from, the compression
 * options, a grid showing only the entries' names, a preview of the current entry's picture, and a
 * tip with the photo count. An import runs as a PhotoImportRun held in m_run. While m_run is set,
 * setImporting disables the other controls, and reloadEntries, openStaffList, importPhotos and
 * emptyPhotos return at once. Grid edits go through a model built on an EntryGridWriter. post()
 * commits an open cell editor and submits the model, and most actions call it first so a pending
 * name reaches the store. refreshModel reads every row again and moveTo restores the current row;
 * a change of current row drives the preview.
 */
#include "content/widgets/PhotoLibraryPanel.h"

#include "base/AppInfo.h"
#include "base/PictureLoader.h"
#include "base/widgets/GridToolbar.h"
#include "base/widgets/Prompter.h"
#include "base/widgets/VisibleTextDelegate.h"
#include "content/EmptyQuestion.h"
#include "content/EntryGridWriter.h"
#include "content/PhotoCountTip.h"
#include "content/PhotoImportRun.h"
#include "content/widgets/StaffImportDialog.h"
#include "content/widgets/StaffListDrop.h"
#include "context/AppContext.h"
#include "context/StoreMessages.h"
#include "store/DrawStore.h"
#include "store/GridTable.h"
#include "store/PhotoStore.h"
#include "store/WholeTableModel.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlTableModel>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
} // namespace

// Asks GridTable where the Name column lies in this model. That column alone is shown, given a
// header and opened for editing.
int PhotoLibraryPanel::nameColumn() const
{
    return GridTable::column(m_model, GridTable::Column::Name);
}

PhotoLibraryPanel::PhotoLibraryPanel(AppContext &context, Prompter &prompter, QWidget *parent)
    : QWidget(parent), m_context(context), m_prompter(prompter),
      m_importer(context.store(), context.folder())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *folderRow = new QHBoxLayout;
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("photoFolder"));
    m_folder->setPlaceholderText(tr("No folder chosen yet"));
    m_folder->setToolTip(tr("Click the import button to import the photos in this folder into "
                            "the software for lottery."));
    m_chooseFolder = new QToolButton(this);
    m_chooseFolder->setObjectName(QStringLiteral("choosePhotoFolder"));
    m_chooseFolder->setText(QStringLiteral("..."));
    m_chooseFolder->setToolTip(tr("Select Photo Folder Location"));
    auto *folderLabel = new QLabel(tr("Photo Folder"), this);
    folderLabel->setBuddy(m_folder);
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_chooseFolder);
    layout->addLayout(folderRow);

    auto *compressRow = new QHBoxLayout;
    m_compress = new QCheckBox(tr("Automatically compress pictures"), this);
    m_compress->setObjectName(QStringLiteral("compressPhotos"));
    // Compression starts switched on; the toggled connections below enable or disable size and
    // quality with it.
    m_compress->setChecked(true);
    m_compress->setToolTip(tr("If you don't choose this option, please compress the photos by "
                              "yourself, otherwise the scrolling speed of the photos may be very "
                              "slow."));
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("compressedSize"));
    m_size->addItems(PhotoImportOptions::sizeItems());
    m_size->setCurrentIndex(PhotoImportOptions::defaultSizeIndex);
    m_quality = new QSpinBox(this);
    m_quality->setObjectName(QStringLiteral("compressionQuality"));
    m_quality->setRange(PhotoImportOptions::minQuality, PhotoImportOptions::maxQuality);
    // Quality starts at 80 inside the options' allowed range.
    m_quality->setValue(80);
    compressRow->addWidget(m_compress);
    compressRow->addSpacing(12);
    compressRow->addWidget(new QLabel(tr("Compressed picture size"), this));
    compressRow->addWidget(m_size);
    compressRow->addSpacing(12);
    compressRow->addWidget(new QLabel(tr("compression quality"), this));
    compressRow->addWidget(m_quality);
    compressRow->addWidget(new QLabel(QStringLiteral("%"), this));
    compressRow->addStretch(1);
    layout->addLayout(compressRow);

    auto *actionRow = new QHBoxLayout;
    m_import = new QPushButton(tr("&Import"), this);
    m_import->setObjectName(QStringLiteral("importPhotos"));
    m_import->setToolTip(tr("Import photos into the system for lottery"));
    m_empty = new QPushButton(tr("Empty"), this);
    m_empty->setObjectName(QStringLiteral("emptyPhotos"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("importProgress"));
    // The progress bar and the Cancel button stay hidden until an import starts.
    m_progress->setVisible(false);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelImport"));
    m_cancel->setVisible(false);
    m_staffList = new QPushButton(tr("Import staff list…"), this);
    m_staffList->setObjectName(QStringLiteral("importStaffListButton"));
    m_staffList->setToolTip(tr("A spreadsheet or CSV with names, employee ids and departments, "
                               "and the pictures of its people"));
    actionRow->addWidget(m_import);
    actionRow->addWidget(m_staffList);
    actionRow->addWidget(m_empty);
    actionRow->addWidget(m_progress, 1);
    actionRow->addWidget(m_cancel);
    actionRow->addStretch(0);
    layout->addLayout(actionRow);

    // A name changed or an entry deleted here is journaled; a winner's is refused.
    m_writer = std::make_unique<EntryGridWriter>(context.store(), PoolKind::Photos);
    // The model is built on the writer, so the writer is created first. The unique_ptr keeps the
    // writer for as long as the panel lives.
    m_model = GridTable::makeModel(context.store(), *m_writer, this);
    GridTable::bind(m_model, GridTable::Kind::Photos);
    m_model->setHeaderData(nameColumn(), Qt::Horizontal, tr("Name"));
    // The first select reads the entries so the grid and the first-row move below have rows to
    // work on.
    m_model->select();

    m_grid = new QTableView(this);
    m_grid->setItemDelegate(new VisibleTextDelegate(m_grid));
    m_grid->setObjectName(QStringLiteral("photoGrid"));
    m_grid->setModel(m_model);
    // Every column except Name is hidden. The id and file columns stay in the model for deleting
    // and for the preview.
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (column != nameColumn())
            m_grid->hideColumn(column);
    }
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With single selection, the current index is the one entry that delete, edit and preview act
    // on.
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // A staff list dropped on the grid takes the same path as one chosen with the button.
    connect(new StaffListDrop(m_grid->viewport()), &StaffListDrop::dropped, this,
            &PhotoLibraryPanel::openStaffList);
    connect(m_staffList, &QPushButton::clicked, this, &PhotoLibraryPanel::chooseStaffList);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setToolTip(
        tr("Tip: You can change your name here and save it by pressing the dial button."));

    m_toolbar = new GridToolbar(m_grid, GridToolbar::Look::Symbols, this);
    m_toolbar->setObjectName(QStringLiteral("photoToolbar"));
    m_toolbar->addStep(GridToolbar::Step::First, QStringLiteral("firstPhoto"), tr("First"));
    m_toolbar->addStep(GridToolbar::Step::Prior, QStringLiteral("priorPhoto"), tr("Prior"));
    m_toolbar->addStep(GridToolbar::Step::Next, QStringLiteral("nextPhoto"), tr("Next"));
    m_toolbar->addStep(GridToolbar::Step::Last, QStringLiteral("lastPhoto"), tr("Last"));
    // No insert: entries are only made by importing.
    m_toolbar->addStep(GridToolbar::Step::Delete, QStringLiteral("deletePhoto"), tr("Delete"),
                       [this] { deleteCurrentEntry(); });
    // Edit opens the Name cell of the current row, whichever column holds the focus.
    m_toolbar->addStep(GridToolbar::Step::Edit, QStringLiteral("editPhoto"), tr("Edit"), [this] {
        const QModelIndex current = m_grid->currentIndex();
        if (current.isValid())
            m_grid->edit(m_model->index(current.row(), nameColumn()));
    });
    // The photo is shown again only when post succeeds.
    m_toolbar->addStep(GridToolbar::Step::Post, QStringLiteral("postPhoto"), tr("Post"), [this] {
        if (post())
            showCurrentPhoto();
    });
    m_toolbar->addStep(GridToolbar::Step::Cancel, QStringLiteral("cancelPhotoEdit"), tr("Cancel"),
                       [this] { cancelEdit(); });

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("photoPreview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumSize(240, 180);
    // The shown picture must not push the layout: the preview takes the room it is given.
    m_preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_preview->setFrameShape(QFrame::StyledPanel);

    auto *gridColumn = new QVBoxLayout;
    gridColumn->addWidget(m_toolbar);
    gridColumn->addWidget(m_grid, 1);
    auto *libraryRow = new QHBoxLayout;
    libraryRow->addLayout(gridColumn, 1);
    libraryRow->addWidget(m_preview, 1);
    layout->addLayout(libraryRow, 1);

    m_tip = new QLabel(PhotoCountTip::designed(), this);
    m_tip->setObjectName(QStringLiteral("photoCountTip"));
    QPalette tipPalette = m_tip->palette();
    // The tip is drawn in the palette's link colour so that it stands out from plain labels.
    tipPalette.setColor(QPalette::WindowText, tipPalette.color(QPalette::Link));
    m_tip->setPalette(tipPalette);
    layout->addWidget(m_tip);

    connect(m_chooseFolder, &QToolButton::clicked, this, &PhotoLibraryPanel::chooseFolder);
    connect(m_import, &QPushButton::clicked, this, &PhotoLibraryPanel::importPhotos);
    connect(m_empty, &QPushButton::clicked, this, &PhotoLibraryPanel::emptyPhotos);
    connect(m_cancel, &QPushButton::clicked, this, &PhotoLibraryPanel::cancelImport);
    // Size and quality follow the compress box; setImporting applies the same rule when a run
    // ends.
    connect(m_compress, &QCheckBox::toggled, m_size, &QWidget::setEnabled);
    connect(m_compress, &QCheckBox::toggled, m_quality, &QWidget::setEnabled);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // A move within the same row, for example to another column, changes nothing.
                if (current.row() == previous.row())
                    return;
                // Leaving a row writes its edit, so the grid never shows a name the library
                // does not hold; post() moves back onto the new row.
                if (previous.isValid() && m_model->isDirty())
                    post();
                showCurrentPhoto();
            });
    // Starting on the first row, when there is one, shows its photo through the current-row
    // handler.
    if (m_model->rowCount() > 0)
        moveTo(0);
}

// The model, a child, outlives the writer by a moment, in which it posts nothing.
PhotoLibraryPanel::~PhotoLibraryPanel()
{
    // The run's destructor waits for its workers; what it imported stays.
    delete m_run;
}

QString PhotoLibraryPanel::photoFolder() const
{
    return m_folder->text();
}

void PhotoLibraryPanel::setPhotoFolder(const QString &folder)
{
    // Only the box is set; nothing is checked or imported until importPhotos or chooseFolder.
    m_folder->setText(folder);
}

void PhotoLibraryPanel::postPendingEdit()
{
    post();
}

void PhotoLibraryPanel::reloadEntries()
{
    // During a run the grid is left alone; importEnded reads the table again when the run
    // finishes.
    if (m_run)
        return;
    post();
    // The row is taken before refreshModel, because selecting again drops the current index.
    const int row = m_grid->currentIndex().row();
    refreshModel();
    // Moving onto a row of the new reading shows its photo.
    moveTo(std::min(std::max(row, 0), m_model->rowCount() - 1));
    m_tip->setText(PhotoCountTip::onShow(photoCount()));
}

QString PhotoLibraryPanel::countTip() const
{
    return m_tip->text();
}

PhotoImportOptions PhotoLibraryPanel::importOptions() const
{
    PhotoImportOptions options;
    options.compress = m_compress->isChecked();
    // The size list's position maps to a bounding box whose width and height become the import's
    // maximum dimensions.
    const QSize box = PhotoImportOptions::boxForSizeIndex(m_size->currentIndex());
    options.maxWidth = box.width();
    options.maxHeight = box.height();
    options.quality = m_quality->value();
    return options;
}

void PhotoLibraryPanel::chooseStaffList()
{
    // The picker offers spreadsheet, CSV and text lists and opens on the desktop, with the
    // top-level window as parent.
    const std::optional<QString> path =
        m_prompter.openFileName(window(), tr("Import staff list"), AppInfo::desktopFolder(),
                                tr("Staff lists (*.xlsx *.xls *.ods *.csv *.txt)"));
    if (path)
        openStaffList(*path);
}

void PhotoLibraryPanel::openStaffList(const QString &path)
{
    if (m_run)
        return;
    // A name edited in the grid goes in first, so the check sees it.
    post();
    // The dialog gets the same compression options that a folder import would use.
    StaffImportDialog dialog(path, PoolKind::Photos, m_context, m_prompter, window(),
                             importOptions());
    // Only an accepted dialog reloads the grid and signals that an import finished.
    if (dialog.exec() != QDialog::Accepted)
        return;
    reloadEntries();
    emit importFinished();
}

void PhotoLibraryPanel::importPhotos()
{
    if (m_run)
        return;
    // The box's text, possibly relative to the program folder, is turned into a folder path. An
    // empty or missing folder is refused before anything changes.
    const QString folder = m_importer.resolveFolderText(m_folder->text());
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_prompter.show(this, Message::warning(tr("Photo folder does not exist!")));
        m_folder->setFocus();
        return;
    }
    // A name still being edited belongs to the table before the run adds to it.
    post();
    // The run is a child of the panel. Its signals are connected before start so that no progress
    // or finish is missed.
    m_run =
        new PhotoImportRun(m_context.store(), m_context.folder(), folder, importOptions(), this);
    connect(m_run, &PhotoImportRun::progress, this, &PhotoLibraryPanel::importProgress);
    connect(m_run, &PhotoImportRun::finished, this, &PhotoLibraryPanel::importEnded);
    setImporting(true);
    m_run->start();
}

void PhotoLibraryPanel::cancelImport()
{
    // Cancel only asks the run to stop. The controls come back when finished arrives and
    // importEnded runs.
    if (m_run)
        m_run->cancel();
}

void PhotoLibraryPanel::setImporting(bool importing)
{
    // The library's other buttons wait for the run: they change the same table and folder.
    m_import->setEnabled(!importing);
    m_empty->setEnabled(!importing);
    m_staffList->setEnabled(!importing);
    m_chooseFolder->setEnabled(!importing);
    m_folder->setReadOnly(importing);
    m_compress->setEnabled(!importing);
    // Size and quality come back only when no run is active and compression is on.
    m_size->setEnabled(!importing && m_compress->isChecked());
    m_quality->setEnabled(!importing && m_compress->isChecked());
    m_toolbar->setEnabled(!importing);
    m_grid->setEnabled(!importing);
    m_progress->setVisible(importing);
    m_cancel->setVisible(importing);
    m_cancel->setEnabled(importing);
    if (importing) {
        // A 0 to 0 range shows an indefinite busy bar until the first progress report supplies a
        // total.
        m_progress->setRange(0, 0);
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

void PhotoLibraryPanel::importProgress(int done, int total, qint64 photoCount)
{
    // The total resets the range on each report; for example, done 30 of total 120 fills a quarter
    // of the bar.
    m_progress->setRange(0, total);
    m_progress->setValue(done);
    m_tip->setText(PhotoCountTip::afterImport(photoCount));
}

void PhotoLibraryPanel::importEnded()
{
    // m_run is cleared before anything else, so a second call finds null and returns, and the
    // other actions are allowed again.
    PhotoImportRun *run = m_run;
    m_run = nullptr;
    if (run == nullptr)
        return;
    const PhotoImportOutcome outcome = run->outcome();
    // deleteLater lets the run finish emitting the signal that called here before it is destroyed.
    run->deleteLater();
    setImporting(false);
    // The grid is read again so that the imported entries appear.
    refreshModel();

    // A preset query error is reported on its own, whatever the status below.
    if (outcome.presetQueryError)
        m_prompter.showAll(this, StoreMessages::runQuery(*outcome.presetQueryError));
    switch (outcome.status) {
    case PhotoImportOutcome::Status::FolderMissing:
        m_prompter.show(this, Message::warning(outcome.message()));
        m_folder->setFocus();
        break;
    case PhotoImportOutcome::Status::NothingToImport:
        m_folder->setFocus();
        break;
    case PhotoImportOutcome::Status::Finished:
    case PhotoImportOutcome::Status::Cancelled:
        // Errors bring a warning, then the error file opens. If that file could not be written,
        // the reason is shown instead.
        if (!outcome.errors.isEmpty()) {
            m_prompter.show(this, Message::warning(outcome.message()));
            if (!outcome.errorFile.isEmpty())
                m_prompter.openUrl(QUrl::fromLocalFile(outcome.errorFile));
            else
                m_prompter.show(this, Message::error(outcome.errorFileProblem));
        } else if (!outcome.message().isEmpty()) {
            m_prompter.show(this, Message::information(outcome.message()));
        }
        // The tip shows the final count only for finished and cancelled runs.
        m_tip->setText(PhotoCountTip::afterImport(outcome.photoCount));
        break;
    }
    // The signal goes out for every outcome, including a missing folder.
    emit importFinished();
}

void PhotoLibraryPanel::emptyPhotos()
{
    if (m_run)
        return;
    if (!m_prompter.confirm(this, EmptyQuestion::photos(m_context.store())))
        return;
    // Unsaved grid edits are dropped first, since the rows they belong to are about to go.
    m_model->revertAll();
    if (const StoreStatus emptied = m_importer.emptyPhotos(); !emptied)
        m_prompter.showAll(this, StoreMessages::runStatement(emptied.error()));
    // The grid is read again even when emptying failed, so it shows what the store still holds.
    refreshModel();
    m_tip->setText(PhotoCountTip::afterEmpty());
    // The preview is cleared directly, because an empty grid may fire no row change to do it.
    m_previewImage = QImage();
    m_preview->clear();
}

void PhotoLibraryPanel::chooseFolder()
{
    // The chooser starts in the folder currently in the box.
    const std::optional<QString> chosen =
        m_prompter.existingFolder(this, tr("Select folder"), m_folder->text());
    // A folder inside the program folder is kept relative to it, so that both can move together.
    if (chosen)
        m_folder->setText(m_context.folder().toConfigured(*chosen));
    // The check also runs after a cancelled chooser, so a folder box that is empty or wrong is
    // reported either way.
    const QString folder = m_importer.resolveFolderText(m_folder->text());
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_prompter.show(this, Message::warning(tr("The file folder does not exist!")));
        m_folder->setFocus();
    }
}

void PhotoLibraryPanel::deleteCurrentEntry()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    // The id comes from the hidden Id column and is read before revertAll, while the row still
    // matches.
    const QVariant id =
        m_model->data(m_model->index(row, GridTable::column(m_model, GridTable::Column::Id)));
    // A pending name edit is dropped rather than submitted before the delete.
    m_model->revertAll();
    if (const EntryEdits::Outcome deleted = m_importer.deletePhotoEntry(id.toLongLong());
        !deleted) {
        m_prompter.showAll(this, deleted.messages);
        return;
    }
    refreshModel();
    // The position is kept where it can be. Deleting row 4 of 5 lands on row 3, and deleting the
    // only row gives -1, which moveTo ignores.
    moveTo(std::min(row, m_model->rowCount() - 1));
    m_tip->setText(PhotoCountTip::afterDelete(photoCount()));
}

void PhotoLibraryPanel::showCurrentPhoto()
{
    const QModelIndex current = m_grid->currentIndex();
    // The old image is dropped first, so a failed decode leaves nothing for fitPreview to draw.
    m_previewImage = QImage();
    if (!current.isValid() || m_model->rowCount() == 0) {
        m_preview->clear();
        return;
    }
    // The picture's path comes from the hidden File column of the current row.
    const QString filename =
        m_model
            ->data(
                m_model->index(current.row(), GridTable::column(m_model, GridTable::Column::File)))
            .toString();
    // Decoding no more pixels than a preview can show keeps large sources quick.
    m_previewImage = PictureLoader::decode(filename, QSize(1024, 768), false);
    if (m_previewImage.isNull()) {
        m_preview->clear();
        // The error names the file and gives the decoder's own reason.
        m_prompter.show(this, Message::error(filename + QStringLiteral(": ") +
                                             PictureLoader::decodeError(filename)));
        return;
    }
    fitPreview();
}

void PhotoLibraryPanel::fitPreview()
{
    if (m_previewImage.isNull())
        return;
    const QSize box = m_preview->contentsRect().size();
    // Before the label is laid out its box can be empty; the next resize calls fitPreview again.
    if (box.isEmpty())
        return;
    // In proportion and centred (the label centres it).
    m_preview->setPixmap(QPixmap::fromImage(
        m_previewImage.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PhotoLibraryPanel::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, so the label has its new size before the picture is fitted.
    QWidget::resizeEvent(event);
    fitPreview();
}

void PhotoLibraryPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // During a run the tip belongs to importProgress and is not overwritten here.
    if (!m_run)
        m_tip->setText(PhotoCountTip::onShow(photoCount()));
}

bool PhotoLibraryPanel::post()
{
    // The check sign and Alt+A leave the focus in an open cell editor: its text is the edit.
    const QModelIndex current = m_grid->currentIndex();
    // Committing before closing matters: closing first would discard the typed text.
    if (QWidget *editor = m_grid->indexWidget(current); editor != nullptr) {
        QAbstractItemDelegate *delegate = m_grid->itemDelegateForIndex(current);
        Q_EMIT delegate->commitData(editor);
        Q_EMIT delegate->closeEditor(editor);
    }
    // With nothing pending the post counts as a success.
    if (!m_model->isDirty())
        return true;
    // Submitting reads the table again, which would lose the current row.
    const int row = m_grid->currentIndex().row();
    // On success the grid goes back to the remembered row.
    if (m_model->submitAll()) {
        moveTo(row);
        return true;
    }
    // The writer's messages come through WholeTableModel. When there are none, the SQL error text
    // is shown instead.
    const auto *model = static_cast<const WholeTableModel *>(m_model);
    if (model->lastMessages().isEmpty()) {
        m_prompter.show(this, Message::error(m_model->lastError().text()));
        return false;
    }
    m_prompter.showAll(this, model->lastMessages());
    // A winner's name is refused: the grid shows the library as it is.
    if (model->lastRefused()) {
        m_model->revertAll();
        moveTo(row);
    }
    // Other failures keep the edit in the grid so the operator can correct it and post again.
    return false;
}

void PhotoLibraryPanel::cancelEdit()
{
    // The pending edits are discarded and the current row's photo is shown again.
    m_model->revertAll();
    showCurrentPhoto();
}

void PhotoLibraryPanel::moveTo(int row)
{
    // Negative or too-large rows are ignored, so callers can pass a clamped -1 without checking.
    if (m_model->rowCount() == 0 || row < 0 || row >= m_model->rowCount())
        return;
    // Setting the current index on the Name column fires currentRowChanged, which shows the photo.
    m_grid->setCurrentIndex(m_model->index(row, nameColumn()));
}

qint64 PhotoLibraryPanel::photoCount()
{
    // A failed count reads as 0.
    return m_context.store().photos().countPhotos().valueOr(0);
}

void PhotoLibraryPanel::refreshModel()
{
    m_model->select();
    // The whole library, not just the first page the driver hands over.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    // An empty library clears the preview here, because no row change will do it.
    if (m_model->rowCount() == 0) {
        m_previewImage = QImage();
        m_preview->clear();
    }
}
