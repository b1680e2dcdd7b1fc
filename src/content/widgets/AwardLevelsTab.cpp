#include "content/widgets/AwardLevelsTab.h"

#include "base/widgets/GridToolbar.h"
#include "base/widgets/Prompter.h"
#include "content/widgets/PrizeAndRulesDialog.h"
#include "store/CandidateStore.h"

#include <QAction>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>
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
    : QWidget(parent), m_editor(store), m_prompter(prompter), m_store(store)
{
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(tr("Award Level Settings"), this);
    heading->setObjectName(QStringLiteral("awardLevelHeading"));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({tr("Name"), tr("Quota"), tr("Prize")});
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
    m_view->horizontalHeader()->setSectionResizeMode(prizeColumn, QHeaderView::Stretch);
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
    addOrderSteps(toolbar);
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

void AwardLevelsTab::addOrderSteps(GridToolbar *bar)
{
    bar->addSeparator();
    const auto addStep = [this, bar](const QString &name, const QString &caption,
                                     const QString &hint, const QKeySequence &keys,
                                     std::function<void()> run) {
        QAction *action = bar->addAction(caption);
        action->setObjectName(name);
        action->setToolTip(keys.isEmpty() ? hint
                                          : QStringLiteral("%1 (%2)").arg(
                                                hint, keys.toString(QKeySequence::NativeText)));
        if (QWidget *button = bar->widgetForAction(action))
            button->setObjectName(name);
        if (!keys.isEmpty()) {
            // Only while the grid or its toolbar has the focus: other tabs keep Ctrl+arrows.
            action->setShortcut(keys);
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
        connect(action, &QAction::triggered, this, std::move(run));
    };
    addStep(QStringLiteral("moveLevelUp"), QStringLiteral("\u25B2"), tr("Move up"),
            QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { moveLevel(-1); });
    addStep(QStringLiteral("moveLevelDown"), QStringLiteral("\u25BC"), tr("Move down"),
            QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { moveLevel(1); });
    bar->addSeparator();
    addStep(QStringLiteral("prizeAndRules"), tr("Prize and rules..."),
            tr("The prize the stage shows for the level, and who may win it"), {},
            [this] { editPrizeAndRules(); });
}

void AwardLevelsTab::reload(qint64 selectId)
{
    const StoreResult<QList<AwardLevelStore::Level>> levels = m_editor.levels();
    m_loading = true;
    m_pendingRow = -1;
    m_model->removeRows(0, m_model->rowCount());
    m_rows.clear();
    m_settings.clear();
    int selectRow = -1;
    for (const AwardLevelStore::Level &level :
         levels ? levels.value() : QList<AwardLevelStore::Level>{}) {
        const AwardLevelEditor::Row row = AwardLevelEditor::rowOf(level);
        auto *name = new QStandardItem(level.name);
        auto *quota = new QStandardItem;
        quota->setData(qlonglong(AwardLevelEditor::shownQuota(row)), Qt::EditRole);
        auto *prize = new QStandardItem(level.settings.description);
        prize->setEditable(false);
        prize->setToolTip(level.settings.picture);
        m_model->appendRow({name, quota, prize});
        if (level.id == selectId)
            selectRow = int(m_rows.size());
        m_rows.append(row);
        m_settings.append(level.settings);
    }
    if (selectRow < 0 && !m_rows.isEmpty())
        selectRow = 0;
    if (selectRow >= 0)
        m_view->setCurrentIndex(m_model->index(selectRow, nameColumn));
    m_loading = false;
    if (!levels)
        report(Message::error(levels.error().reason));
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

void AwardLevelsTab::moveLevel(int offset)
{
    if (!post())
        return;
    const int row = currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    const qint64 id = m_rows.at(row).id;
    if (std::optional<Message> failed = m_editor.move(id, offset))
        report(*failed);
    reload(id);
}

void AwardLevelsTab::editPrizeAndRules()
{
    if (!post())
        return;
    const int row = currentRow();
    if (row < 0 || row >= m_rows.size() || m_prizeDialog)
        return;
    const StoreResult<QStringList> groups = CandidateStore(m_store).groups();
    if (!groups)
        report(Message::error(groups.error().reason));
    const qint64 id = m_rows.at(row).id;
    auto *dialog = new PrizeAndRulesDialog(m_rows.at(row).name, m_settings.at(row),
                                           groups.valueOr({}), m_prompter, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (m_presentCount)
        dialog->setPresentNow(m_presentCount());
    m_prizeDialog = dialog;
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, id] { writePrizeAndRules(id, dialog->settings()); });
    dialog->open();
}

void AwardLevelsTab::writePrizeAndRules(qint64 id, const AwardLevelStore::LevelSettings &settings)
{
    if (std::optional<Message> failed = m_editor.setPrizeAndRules(id, settings))
        report(*failed);
    reload(id);
}
