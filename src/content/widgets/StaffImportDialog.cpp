#include "content/widgets/StaffImportDialog.h"

#include "base/Skin.h"
#include "base/widgets/Prompter.h"
#include "base/widgets/SkinApplier.h"
#include "base/widgets/VisibleTextDelegate.h"
#include "content/ImportPlanText.h"
#include "content/StaffPhotoMatchText.h"
#include "content/TextEncoding.h"
#include "context/AppContext.h"
#include "context/StoreMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// How many shown texts the sample beside "Show as" gives.
constexpr int sampleCount = 4;
// Up to this many columns fill the preview's width.
constexpr int widthSharingColumns = 6;
// How often the window answers while a list is written.
constexpr qint64 answerEveryMs = 30;

QComboBox *roleBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->addItem(ColumnMapping::roleCaption(ColumnRole::Ignored), int(ColumnRole::Ignored));
    for (const ColumnRole role : ColumnMapping::roles)
        box->addItem(ColumnMapping::roleCaption(role), int(role));
    return box;
}

void selectData(QComboBox *box, const QVariant &data)
{
    const QSignalBlocker quiet(box);
    const int index = box->findData(data);
    if (index >= 0)
        box->setCurrentIndex(index);
}
} // namespace

StaffImportDialog::StaffImportDialog(const QString &path, PoolKind pool, AppContext &context,
                                     Prompter &prompter, QWidget *parent,
                                     const PhotoImportOptions &photoOptions)
    : QDialog(parent), m_context(context), m_prompter(prompter),
      m_session(pool, context.settings()), m_path(path), m_photoOptions(photoOptions)
{
    setWindowTitle(tr("Import staff list"));
    SkinApplier::apply(this, Skin::load(context.currentSkinFile()));
    buildControls();
    // Fits a 1366x768 screen with its panel.
    resize(1040, 680);

    const StoreResult<QList<ImportPlan::Existing>> existing =
        SheetImport(context.store()).existing(pool);
    if (existing)
        m_session.setExisting(existing.value());
    else
        m_prompter.showAll(this, StoreMessages::direct(existing.error()));
    if (pool == PoolKind::Photos) {
        const StoreResult<QList<CandidateRecord>> library =
            CandidateStore(context.store()).candidates(PoolKind::Photos);
        if (library)
            m_session.setPhotoLibrary(library.value());
        else
            m_prompter.showAll(this, StoreMessages::direct(library.error()));
    }

    connect(&m_loader, &StaffListLoader::finished, this, &StaffImportDialog::reading);
    setBusy(true, tr("Reading %1…").arg(QFileInfo(path).fileName()));
    m_loader.open(path);
}

StaffImportDialog::~StaffImportDialog() = default;

void StaffImportDialog::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildSourceRow());

    m_preview = new QTableWidget(this);
    m_preview->setItemDelegate(new VisibleTextDelegate(m_preview));
    m_preview->setObjectName(QStringLiteral("staffPreview"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setSelectionMode(QAbstractItemView::NoSelection);
    m_preview->horizontalHeader()->setDefaultSectionSize(150);
    layout->addWidget(m_preview, 1);

    layout->addWidget(buildShownAsRow());
    if (m_session.pool() == PoolKind::Photos)
        layout->addWidget(buildPicturesRow());

    auto *checkGroup = new QGroupBox(tr("Check before import"), this);
    auto *checkLayout = new QVBoxLayout(checkGroup);
    m_problem = new QLabel(checkGroup);
    m_problem->setObjectName(QStringLiteral("staffProblem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020;"));
    m_problem->setVisible(false);
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_check = new QPlainTextEdit(checkGroup);
    m_check->setObjectName(QStringLiteral("staffCheck"));
    m_check->setReadOnly(true);
    m_check->setFixedHeight(m_check->fontMetrics().lineSpacing() * 6 + 12);
    checkLayout->addWidget(m_problem);
    checkLayout->addWidget(m_check);
    layout->addWidget(checkGroup);

    auto *buttons = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("staffProgress"));
    m_progress->setVisible(false);
    m_import = new QPushButton(tr("Import"), this);
    m_import->setObjectName(QStringLiteral("staffImportButton"));
    m_import->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("staffCancelButton"));
    buttons->addWidget(m_progress, 1);
    buttons->addStretch(0);
    buttons->addWidget(m_import);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_import, &QPushButton::clicked, this, &StaffImportDialog::importList);
    connect(m_cancel, &QPushButton::clicked, this, &StaffImportDialog::reject);
}

QWidget *StaffImportDialog::buildSourceRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_fileLabel = new QLabel(tr("File: %1").arg(QFileInfo(m_path).fileName()), row);
    m_fileLabel->setObjectName(QStringLiteral("staffFile"));
    m_fileLabel->setToolTip(QFileInfo(m_path).absoluteFilePath());
    layout->addWidget(m_fileLabel, 1);

    m_sheetLabel = new QLabel(tr("Sheet:"), row);
    m_sheet = new QComboBox(row);
    m_sheet->setObjectName(QStringLiteral("staffSheet"));
    m_encodingLabel = new QLabel(tr("Encoding:"), row);
    m_encoding = new QComboBox(row);
    m_encoding->setObjectName(QStringLiteral("staffEncoding"));
    m_encoding->addItems(TextEncoding::names());
    m_delimiterLabel = new QLabel(tr("Delimiter:"), row);
    m_delimiter = new QComboBox(row);
    m_delimiter->setObjectName(QStringLiteral("staffDelimiter"));
    m_delimiter->addItem(tr("Comma"), QStringLiteral(","));
    m_delimiter->addItem(tr("Tab"), QStringLiteral("\t"));
    m_delimiter->addItem(tr("Semicolon"), QStringLiteral(";"));
    m_delimiter->addItem(tr("Vertical bar |"), QStringLiteral("|"));
    m_delimiter->addItem(tr("None (one column)"), QString());
    m_header = new QCheckBox(tr("First row is a header"), row);
    m_header->setObjectName(QStringLiteral("staffHeader"));
    for (QWidget *widget :
         {static_cast<QWidget *>(m_sheetLabel), static_cast<QWidget *>(m_sheet),
          static_cast<QWidget *>(m_encodingLabel), static_cast<QWidget *>(m_encoding),
          static_cast<QWidget *>(m_delimiterLabel), static_cast<QWidget *>(m_delimiter),
          static_cast<QWidget *>(m_header)})
        layout->addWidget(widget);
    // Which of them a file has is known once it is read.
    for (QWidget *widget :
         {static_cast<QWidget *>(m_sheetLabel), static_cast<QWidget *>(m_sheet),
          static_cast<QWidget *>(m_encodingLabel), static_cast<QWidget *>(m_encoding),
          static_cast<QWidget *>(m_delimiterLabel), static_cast<QWidget *>(m_delimiter)})
        widget->setVisible(false);

    connect(m_sheet, &QComboBox::activated, this, &StaffImportDialog::readAgain);
    connect(m_encoding, &QComboBox::activated, this, &StaffImportDialog::readAgain);
    connect(m_delimiter, &QComboBox::activated, this, &StaffImportDialog::readAgain);
    connect(m_header, &QCheckBox::toggled, this, [this](bool on) {
        m_session.setHeader(on);
        refresh();
    });
    return row;
}

QWidget *StaffImportDialog::buildShownAsRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_shownAs = new QComboBox(row);
    m_shownAs->setObjectName(QStringLiteral("staffShownAs"));
    m_shownAs->setEditable(true);
    m_shownAs->addItems(ShownText::presets());
    m_shownAs->setMinimumContentsLength(16);
    m_sample = new QLabel(row);
    m_sample->setObjectName(QStringLiteral("staffSample"));
    layout->addWidget(new QLabel(tr("Show as:"), row));
    layout->addWidget(m_shownAs);
    layout->addWidget(m_sample, 1);
    connect(m_shownAs, &QComboBox::editTextChanged, this, [this](const QString &pattern) {
        m_session.setShownAs(pattern);
        refresh();
    });
    return row;
}

QWidget *StaffImportDialog::buildPicturesRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_picturesBy = new QComboBox(row);
    m_picturesBy->setObjectName(QStringLiteral("staffPicturesBy"));
    m_picturesBy->addItem(tr("named in the photo column"), int(StaffPhotoMatch::By::PhotoColumn));
    m_picturesBy->addItem(tr("named after the employee id"), int(StaffPhotoMatch::By::EmployeeId));
    m_picturesBy->addItem(tr("named after the name"), int(StaffPhotoMatch::By::Name));
    m_picturesFolder = new QLineEdit(QFileInfo(m_path).absolutePath(), row);
    m_picturesFolder->setObjectName(QStringLiteral("staffPicturesFolder"));
    auto *choose = new QPushButton(tr("Choose…"), row);
    layout->addWidget(new QLabel(tr("Pictures:"), row));
    layout->addWidget(m_picturesBy);
    layout->addWidget(new QLabel(tr("in"), row));
    layout->addWidget(m_picturesFolder, 1);
    layout->addWidget(choose);
    const auto changed = [this] {
        m_picturesChosen = true;
        choosePicturesSource();
        refresh();
    };
    connect(m_picturesBy, &QComboBox::currentIndexChanged, this, changed);
    connect(m_picturesFolder, &QLineEdit::editingFinished, this, changed);
    connect(choose, &QPushButton::clicked, this, [this, changed] {
        if (const std::optional<QString> folder = m_prompter.existingFolder(
                this, tr("Folder of the pictures"), m_picturesFolder->text())) {
            m_picturesFolder->setText(*folder);
            changed();
        }
    });
    return row;
}

void StaffImportDialog::choosePicturesSource()
{
    if (!m_picturesBy)
        return;
    // Until the operator picks, the list's columns say where its pictures are.
    if (!m_picturesChosen) {
        const ColumnMapping &columns = m_session.columns();
        const StaffPhotoMatch::By by =
            columns.has(ColumnRole::PhotoFile)    ? StaffPhotoMatch::By::PhotoColumn
            : columns.has(ColumnRole::EmployeeId) ? StaffPhotoMatch::By::EmployeeId
                                                  : StaffPhotoMatch::By::Name;
        selectData(m_picturesBy, int(by));
    }
    m_session.setPhotoSource(
        {StaffPhotoMatch::By(m_picturesBy->currentData().toInt()), m_picturesFolder->text()});
}

void StaffImportDialog::reading(const StaffListLoader::Reading &reading)
{
    setBusy(false);
    m_sha256 = reading.sha256;
    m_workbook = reading.workbook;
    showSource(reading);
    m_problem->setText(reading.failure ? reading.failure.text() : QString());
    m_problem->setVisible(bool(reading.failure));
    m_session.setRows(reading.rows);
    choosePicturesSource();
    {
        const QSignalBlocker quiet(m_shownAs);
        m_shownAs->setEditText(m_session.shownAs().pattern());
    }
    fillPreview();
    refresh();
}

void StaffImportDialog::showSource(const StaffListLoader::Reading &reading)
{
    const bool sheets = reading.workbook && !reading.sheets.isEmpty();
    const bool text = !reading.workbook && !reading.encoding.isEmpty();
    m_sheetLabel->setVisible(sheets);
    m_sheet->setVisible(sheets);
    for (QWidget *widget :
         {static_cast<QWidget *>(m_encodingLabel), static_cast<QWidget *>(m_encoding),
          static_cast<QWidget *>(m_delimiterLabel), static_cast<QWidget *>(m_delimiter)})
        widget->setVisible(text);
    if (sheets) {
        const QSignalBlocker quiet(m_sheet);
        m_sheet->clear();
        m_sheet->addItems(reading.sheets);
        m_sheet->setCurrentText(reading.sheet);
    }
    // A failed read keeps what the operator chose, to be corrected.
    if (text && !reading.failure) {
        const QSignalBlocker quiet(m_encoding);
        if (m_encoding->findText(reading.encoding) < 0)
            m_encoding->addItem(reading.encoding);
        m_encoding->setCurrentText(reading.encoding);
        selectData(m_delimiter,
                   reading.delimiter.isNull() ? QString() : QString(reading.delimiter));
    }
}

void StaffImportDialog::readAgain()
{
    setBusy(true, tr("Reading %1…").arg(QFileInfo(m_path).fileName()));
    if (m_workbook) {
        m_loader.readSheet(m_sheet->currentText());
        return;
    }
    const QString delimiter = m_delimiter->currentData().toString();
    m_loader.readText(
        {m_encoding->currentText(), delimiter.isEmpty() ? QChar() : delimiter.front()});
}

void StaffImportDialog::fillPreview()
{
    const QList<QStringList> &rows = m_session.rows();
    const int shown = int(std::min<qsizetype>(rows.size(), previewRows));
    const int columns = m_session.columnCount();
    m_preview->clear();
    m_roles.clear();
    m_preview->setColumnCount(columns);
    m_preview->setRowCount(columns > 0 ? shown + 1 : 0);
    QStringList letters;
    for (int column = 0; column < columns; ++column)
        letters.append(ColumnMapping::columnLetters(column));
    m_preview->setHorizontalHeaderLabels(letters);
    // A few columns share the width; many keep a readable one and scroll.
    m_preview->horizontalHeader()->setSectionResizeMode(
        columns <= widthSharingColumns ? QHeaderView::Stretch : QHeaderView::Interactive);
    // The roles sit in the first line, above the cells they name; the others carry the sheet's
    // own row numbers, which the check quotes.
    QStringList numbers{tr("Column")};
    for (int row = 1; row <= shown; ++row)
        numbers.append(QString::number(row));
    m_preview->setVerticalHeaderLabels(numbers);
    for (int column = 0; column < columns; ++column) {
        QComboBox *box = roleBox(m_preview);
        box->setObjectName(QStringLiteral("staffRole%1").arg(column));
        m_preview->setCellWidget(0, column, box);
        m_roles.append(box);
        connect(box, &QComboBox::activated, this, [this, box, column] {
            m_session.setRole(column, ColumnRole(box->currentData().toInt()));
            refresh();
        });
    }
    for (int row = 0; row < shown; ++row) {
        const QStringList &cells = rows.at(row);
        for (int column = 0; column < int(cells.size()); ++column)
            m_preview->setItem(row + 1, column, new QTableWidgetItem(cells.at(column)));
    }
}

void StaffImportDialog::refresh()
{
    const ColumnMapping &columns = m_session.columns();
    {
        const QSignalBlocker quiet(m_header);
        m_header->setChecked(columns.header());
    }
    for (int column = 0; column < int(m_roles.size()); ++column)
        selectData(m_roles.at(column), int(columns.role(column)));
    // A header row is shown apart: it is not a candidate.
    if (m_preview->rowCount() > 1) {
        for (int column = 0; column < m_preview->columnCount(); ++column) {
            if (QTableWidgetItem *item = m_preview->item(1, column)) {
                QFont font = item->font();
                font.setBold(columns.header());
                item->setFont(font);
                item->setBackground(columns.header() ? palette().alternateBase() : QBrush());
            }
        }
    }
    const QStringList sample = m_session.sampleTexts(sampleCount);
    m_sample->setText(sample.isEmpty() ? QString()
                                       : tr("Sample: %1").arg(sample.join(tr("  ·  "))));
    QStringList lines = m_session.checkLines();
    const QString blocker = m_session.rows().isEmpty() ? QString() : m_session.importBlocker();
    if (!blocker.isEmpty())
        lines.append(blocker);
    m_check->setPlainText(lines.join(QLatin1Char('\n')));
    m_import->setEnabled(!loading() && !m_writing && m_session.canImport());
}

void StaffImportDialog::setBusy(bool busy, const QString &text)
{
    for (QWidget *widget : {static_cast<QWidget *>(m_sheet), static_cast<QWidget *>(m_encoding),
                            static_cast<QWidget *>(m_delimiter), static_cast<QWidget *>(m_header),
                            static_cast<QWidget *>(m_preview), static_cast<QWidget *>(m_shownAs)})
        widget->setEnabled(!busy);
    for (QWidget *widget :
         {static_cast<QWidget *>(m_picturesBy), static_cast<QWidget *>(m_picturesFolder)}) {
        if (widget)
            widget->setEnabled(!busy);
    }
    m_import->setEnabled(false);
    m_progress->setVisible(busy);
    if (busy) {
        // A bar that moves on its own while the office works: how long it takes is not known.
        m_progress->setRange(0, 0);
        m_progress->setFormat(text);
        m_progress->setTextVisible(true);
        m_check->setPlainText(text);
    }
}

void StaffImportDialog::importList()
{
    if (!m_session.canImport() || loading() || m_writing)
        return;
    if (m_session.pool() == PoolKind::Photos) {
        importPhotos();
        return;
    }
    m_writing = true;
    m_cancelRequested = false;
    setBusy(true, QString());
    m_progress->setRange(0, int(m_session.plan().toAdd.size() + m_session.plan().toUpdate.size()));
    m_progress->setValue(0);
    m_progress->setFormat(tr("Writing %v of %m…"));
    SheetImport import(m_context.store());
    QElapsedTimer answered;
    answered.start();
    const StoreResult<SheetImport::Ending> written =
        m_session.write(import, {QFileInfo(m_path).fileName(), m_sha256},
                        [this, &answered](qsizetype done, qsizetype total) {
                            if (answered.elapsed() >= answerEveryMs || done == total) {
                                answered.restart();
                                return writeProgress(done, total);
                            }
                            return !m_cancelRequested;
                        });
    m_writing = false;
    setBusy(false);
    if (!written) {
        m_prompter.showAll(this, StoreMessages::direct(written.error()));
        refresh();
        return;
    }
    if (written.value() == SheetImport::Ending::Cancelled) {
        m_problem->setText(tr("Import cancelled: nothing was written."));
        m_problem->setVisible(true);
        refresh();
        return;
    }
    QStringList lines{tr("Import completed!")};
    lines.append(ImportPlanText::summaryLines(m_session.plan()));
    m_prompter.show(this, Message::plain(lines.join(QLatin1Char('\n'))));
    accept();
}

void StaffImportDialog::importPhotos()
{
    m_writing = true;
    setBusy(true, QString());
    m_progress->setRange(0, 0);
    m_progress->setFormat(tr("Reading the pictures…"));
    m_photoImport = std::make_unique<StaffPhotoImport>(m_context.store(), m_context.folder());
    connect(m_photoImport.get(), &StaffPhotoImport::progress, this, [this](int done, int total) {
        m_progress->setRange(0, total);
        m_progress->setValue(done);
        m_progress->setFormat(tr("Picture %v of %m…"));
    });
    connect(m_photoImport.get(), &StaffPhotoImport::finished, this,
            &StaffImportDialog::photosWritten);
    m_photoImport->start(m_session.plan(), m_session.photoMatch(), m_session.shownAs(),
                         {QFileInfo(m_path).fileName(), m_sha256}, m_photoOptions);
}

void StaffImportDialog::photosWritten()
{
    const StaffPhotoImport::Result result = m_photoImport->result();
    m_writing = false;
    setBusy(false);
    if (result.ending == StaffPhotoImport::Result::Ending::Failed && result.error) {
        m_prompter.showAll(this, StoreMessages::direct(*result.error));
        refresh();
        return;
    }
    if (result.ending != StaffPhotoImport::Result::Ending::Written) {
        m_problem->setText(tr("Import cancelled: nothing was written."));
        m_problem->setVisible(true);
        refresh();
        return;
    }
    m_session.rememberMapping();
    QStringList lines{tr("Import completed!")};
    lines += ImportPlanText::summaryLines(result.written);
    lines += StaffPhotoMatchText::summaryLines(result);
    if (!result.photos.errors.isEmpty() || !result.photos.skipped.isEmpty())
        lines.append(result.photos.skippedSummary());
    m_prompter.show(this, Message::plain(lines.join(QLatin1Char('\n'))));
    accept();
}

bool StaffImportDialog::writeProgress(qsizetype done, qsizetype total)
{
    Q_UNUSED(total);
    m_progress->setValue(int(done));
    // The window answers between rows: Cancel, moving and repainting still work.
    QCoreApplication::processEvents();
    return !m_cancelRequested;
}

void StaffImportDialog::reject()
{
    // While a list is written, closing is Cancel: the transaction is dropped, nothing written.
    if (m_writing) {
        m_cancelRequested = true;
        if (m_photoImport)
            m_photoImport->cancel();
        return;
    }
    QDialog::reject();
}
