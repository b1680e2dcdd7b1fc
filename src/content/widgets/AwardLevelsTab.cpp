#include "content/widgets/AwardLevelsTab.h"

#include "base/widgets/GridToolbar.h"
#include "base/widgets/Prompter.h"

#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <limits>

namespace {
// Quotas are counts: the editor offers 0 ("no limit") upwards.
class QuotaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        if (index.column() != AwardLevelsTab::quotaColumn)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QSpinBox(parent);
        box->setRange(0, std::numeric_limits<int>::max());
        box->setFrame(false);
        return box;
    }
};
} // namespace

AwardLevelsTab::AwardLevelsTab(DrawStore &store, Prompter &prompter, QWidget *parent)
    : QWidget(parent), m_editor(store), m_prompter(prompter)
{
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(tr("Award Level Settings"), this);
    heading->setObjectName(QStringLiteral("awardLevelHeading"));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({tr("Name"), tr("Quota")});
    m_model->horizontalHeaderItem(quotaColumn)
        ->setToolTip(tr("Maximum number of lucky draw (if 0 means no limit)"));

    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("awardLevelGrid"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(new QuotaDelegate(m_view));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_view->horizontalHeader()->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
    m_view->horizontalHeader()->setSectionResizeMode(quotaColumn, QHeaderView::ResizeToContents);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 10);
    m_view->setToolTip(
        tr("Here, you can customize the award level by using the toolbar above. The plus sign "
           "means increase, the minus sign means deletion, the check sign means save, and the "
           "cross sign means cancel modification."));

    auto *toolbar = new GridToolbar(m_view, GridToolbar::Look::Symbols, this);
    toolbar->setObjectName(QStringLiteral("awardLevelToolbar"));
    toolbar->addStep(GridToolbar::Step::Insert, QStringLiteral("addLevel"), tr("Add"),
                     [this] { addLevel(); });
    toolbar->addStep(GridToolbar::Step::Delete, QStringLiteral("deleteLevel"), tr("Delete"),
                     [this] { deleteLevel(); });
    toolbar->addStep(GridToolbar::Step::Edit, QStringLiteral("editLevel"), tr("Edit"),
                     [this] { editLevel(); });
    toolbar->addStep(GridToolbar::Step::Post, QStringLiteral("postLevel"), tr("Post"),
                     [this] { post(); });
    toolbar->addStep(GridToolbar::Step::Cancel, QStringLiteral("cancelLevel"), tr("Cancel"),
                     [this] { cancel(); });
    layout->addWidget(toolbar);
    layout->addWidget(m_view, 1);

    connect(m_model, &QStandardItemModel::itemChanged, this,
            [this](QStandardItem *item) { itemChanged(item->row()); });
    // Leaving a row with an edit writes it, as moving on in any data grid does.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (previous.isValid() && previous.row() == m_pendingRow &&
                    current.row() != previous.row() && !m_loading)
                    post();
            });
    reload(-1);
}

void AwardLevelsTab::reload(qint64 selectId)
{
    const StoreResult<QList<AwardLevelEditor::Row>> rows = m_editor.rows();
    m_loading = true;
    m_pendingRow = -1;
    m_model->removeRows(0, m_model->rowCount());
    m_rows = rows ? rows.value() : QList<AwardLevelEditor::Row>{};
    int selectRow = m_rows.isEmpty() ? -1 : 0;
    for (int row = 0; row < m_rows.size(); ++row) {
        const AwardLevelEditor::Row &level = m_rows.at(row);
        auto *name = new QStandardItem(level.name);
        auto *quota = new QStandardItem;
        quota->setData(qlonglong(AwardLevelEditor::shownQuota(level)), Qt::EditRole);
        m_model->appendRow({name, quota});
        if (level.id == selectId)
            selectRow = row;
    }
    if (selectRow >= 0)
        m_view->setCurrentIndex(m_model->index(selectRow, nameColumn));
    m_loading = false;
    if (!rows)
        report(Message::error(rows.error().reason));
}

int AwardLevelsTab::currentRow() const
{
    return m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
}

QString AwardLevelsTab::nameAt(int row) const
{
    return m_model->index(row, nameColumn).data().toString();
}

qint64 AwardLevelsTab::quotaAt(int row) const
{
    return m_model->index(row, quotaColumn).data(Qt::EditRole).toLongLong();
}

void AwardLevelsTab::report(const Message &message)
{
    m_prompter.show(window(), message);
}

void AwardLevelsTab::itemChanged(int row)
{
    if (m_loading)
        return;
    m_pendingRow = row;
    // A new level is written once it has a name; until then it waits quietly.
    if (row >= m_rows.size() && nameAt(row).trimmed().isEmpty())
        return;
    // Written once the grid has finished with the edit: the write reloads the rows, which must
    // not happen under the editor that is still handing its value over.
    QMetaObject::invokeMethod(
        this, [this] { post(); }, Qt::QueuedConnection);
}

void AwardLevelsTab::addLevel()
{
    if (!post())
        return;
    m_loading = true;
    auto *quota = new QStandardItem;
    quota->setData(qlonglong(0), Qt::EditRole);
    m_model->appendRow({new QStandardItem, quota});
    const int row = m_model->rowCount() - 1;
    m_pendingRow = row;
    const QModelIndex name = m_model->index(row, nameColumn);
    m_view->setCurrentIndex(name);
    m_loading = false;
    m_view->edit(name);
}

void AwardLevelsTab::deleteLevel()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // A new level that never reached the database just goes away.
    if (row >= m_rows.size()) {
        cancel();
        return;
    }
    const AwardLevelEditor::Row level = m_rows.at(row);
    if (!m_prompter.confirm(window(), tr("Delete the award level \"%1\"?").arg(level.name)))
        return;
    if (std::optional<Message> failed = m_editor.remove(level.id))
        report(*failed);
    const qint64 next = row + 1 < m_rows.size() ? m_rows.at(row + 1).id
                        : row > 0               ? m_rows.at(row - 1).id
                                                : -1;
    reload(next);
}

void AwardLevelsTab::editLevel()
{
    const int row = currentRow();
    if (row >= 0)
        m_view->edit(m_model->index(row, nameColumn));
}

bool AwardLevelsTab::post()
{
    // The check sign and Alt+A leave the focus in an open cell editor: its text belongs to the
    // edit being posted.
    if (QWidget *editor = m_view->indexWidget(m_view->currentIndex()); editor != nullptr)
        Q_EMIT m_view->itemDelegate()->commitData(editor);
    if (m_pendingRow < 0)
        return true;
    const int row = m_pendingRow;
    const QString name = nameAt(row);
    const qint64 quota = quotaAt(row);
    std::optional<Message> refused;
    qint64 id = -1;
    if (row >= m_rows.size()) {
        refused = m_editor.add(name, quota, &id);
    } else {
        id = m_rows.at(row).id;
        refused = m_editor.change(m_rows.at(row), name, quota);
    }
    if (refused) {
        report(*refused);
        return false;
    }
    reload(id);
    return true;
}

void AwardLevelsTab::cancel()
{
    const int row = currentRow();
    reload(row >= 0 && row < m_rows.size() ? m_rows.at(row).id : -1);
}
