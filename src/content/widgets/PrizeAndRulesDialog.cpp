#include "content/widgets/PrizeAndRulesDialog.h"

#include "base/widgets/Prompter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr QSize thumbnailSize(160, 120);
// The group list a line for another group adds to.
constexpr const char *groupListProperty = "groupList";

QStringList ticked(const QListWidget *list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            names.append(list->item(row)->text());
    }
    return names;
}

QStringList lines(const QString &text)
{
    QStringList names;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            names.append(line.trimmed());
    }
    return names;
}
} // namespace

PrizeAndRulesDialog::PrizeAndRulesDialog(const QString &level,
                                         const AwardLevelStore::LevelSettings &settings,
                                         const QStringList &groups, Prompter &prompter,
                                         QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_initial(settings), m_picture(settings.picture)
{
    setObjectName(QStringLiteral("prizeAndRulesDialog"));
    setWindowTitle(tr("Prize and rules: %1").arg(level));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prizeBox());
    auto *rules = new QGroupBox(tr("Who may win"), this);
    auto *rulesLayout = new QVBoxLayout(rules);
    rulesLayout->addWidget(groupsBox(groups));
    rulesLayout->addWidget(candidatesBox());
    layout->addWidget(rules, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    showPicture();
}

QWidget *PrizeAndRulesDialog::prizeBox()
{
    auto *box = new QGroupBox(tr("Prize"), this);
    auto *grid = new QGridLayout(box);
    m_thumbnail = new QLabel(box);
    m_thumbnail->setObjectName(QStringLiteral("prizeThumbnail"));
    m_thumbnail->setFixedSize(thumbnailSize);
    m_thumbnail->setAlignment(Qt::AlignCenter);
    m_thumbnail->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(m_thumbnail, 0, 0, 3, 1);

    m_pictureName = new QLabel(box);
    m_pictureName->setObjectName(QStringLiteral("prizePictureName"));
    m_pictureName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(m_pictureName, 0, 1, 1, 3);
    auto *choose = new QPushButton(tr("Picture..."), box);
    choose->setObjectName(QStringLiteral("choosePrizePicture"));
    auto *remove = new QPushButton(tr("Remove"), box);
    remove->setObjectName(QStringLiteral("removePrizePicture"));
    connect(choose, &QPushButton::clicked, this, &PrizeAndRulesDialog::choosePicture);
    connect(remove, &QPushButton::clicked, this, &PrizeAndRulesDialog::removePicture);
    grid->addWidget(choose, 1, 1);
    grid->addWidget(remove, 1, 2);

    auto *caption = new QLabel(tr("Description:"), box);
    m_description = new QLineEdit(m_initial.description, box);
    m_description->setObjectName(QStringLiteral("prizeDescription"));
    m_description->setPlaceholderText(tr("What the prize is, e.g. who sponsors it"));
    caption->setBuddy(m_description);
    grid->addWidget(caption, 2, 1, Qt::AlignBottom);
    grid->addWidget(m_description, 2, 2, 1, 2, Qt::AlignBottom);
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget *PrizeAndRulesDialog::groupsBox(const QStringList &groups)
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    m_onlyGroups = new QListWidget(box);
    m_onlyGroups->setObjectName(QStringLiteral("onlyGroups"));
    m_notGroups = new QListWidget(box);
    m_notGroups->setObjectName(QStringLiteral("notGroups"));
    fillGroups(m_onlyGroups, groups, m_initial.onlyGroups);
    fillGroups(m_notGroups, groups, m_initial.notGroups);
    m_onlyGroups->setToolTip(tr("None ticked: any group may win."));
    row->addWidget(groupColumn(tr("Only these groups"), m_onlyGroups));
    row->addWidget(groupColumn(tr("Not these groups"), m_notGroups));
    return box;
}

QWidget *PrizeAndRulesDialog::groupColumn(const QString &caption, QListWidget *list)
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption, column);
    label->setBuddy(list);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addWidget(list, 1);
    auto *another = new QLineEdit(column);
    another->setObjectName(list->objectName() + QStringLiteral("Another"));
    another->setPlaceholderText(tr("Another group (Enter adds it)"));
    another->setProperty(groupListProperty, QVariant::fromValue(list));
    // Enter adds the group; it must not reach the dialog, where it would press OK.
    another->installEventFilter(this);
    layout->addWidget(another);
    return column;
}

void PrizeAndRulesDialog::fillGroups(QListWidget *list, const QStringList &groups,
                                     const QStringList &tickedGroups)
{
    QStringList all = groups;
    for (const QString &group : tickedGroups) {
        if (!all.contains(group))
            all.append(group);
    }
    for (const QString &group : all) {
        auto *item = new QListWidgetItem(group, list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(tickedGroups.contains(group) ? Qt::Checked : Qt::Unchecked);
    }
}

void PrizeAndRulesDialog::addGroup(QListWidget *list, const QString &group)
{
    const QString name = group.trimmed();
    if (name.isEmpty())
        return;
    const QList<QListWidgetItem *> same = list->findItems(name, Qt::MatchFixedString);
    QListWidgetItem *item = same.isEmpty() ? new QListWidgetItem(name, list) : same.first();
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    list->scrollToItem(item);
}

bool PrizeAndRulesDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *another = qobject_cast<QLineEdit *>(watched);
    if (another == nullptr || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    addGroup(another->property(groupListProperty).value<QListWidget *>(), another->text());
    another->clear();
    return true;
}

QWidget *PrizeAndRulesDialog::candidatesBox()
{
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(tr("Not these candidates (employee id or name, one a line):"), box);
    m_excluded = new QPlainTextEdit(m_initial.excluded.join(QLatin1Char('\n')), box);
    m_excluded->setObjectName(QStringLiteral("excludedCandidates"));
    m_excluded->setMaximumHeight(m_excluded->fontMetrics().lineSpacing() * 4 + 12);
    caption->setBuddy(m_excluded);
    layout->addWidget(caption);
    layout->addWidget(m_excluded);

    m_repeatWinners = new QCheckBox(tr("A winner of another level may win this one too"), box);
    m_repeatWinners->setObjectName(QStringLiteral("repeatWinners"));
    m_repeatWinners->setChecked(m_initial.repeatWinners);
    layout->addWidget(m_repeatWinners);
    auto *present = new QHBoxLayout;
    m_presentOnly = new QCheckBox(tr("Only people who are present"), box);
    m_presentOnly->setObjectName(QStringLiteral("presentOnly"));
    m_presentOnly->setChecked(m_initial.presentOnly);
    present->addWidget(m_presentOnly);
    // How many are in the room now, so that the operator sees whom the switch would leave;
    // hidden until whoever opens the dialog knows.
    m_presentNote = new QLabel(box);
    m_presentNote->setObjectName(QStringLiteral("presentOnlyNote"));
    m_presentNote->setEnabled(false);
    m_presentNote->hide();
    present->addWidget(m_presentNote);
    present->addStretch(1);
    layout->addLayout(present);
    return box;
}

void PrizeAndRulesDialog::choosePicture()
{
    const QString folder = m_picture.isEmpty() ? QString() : QFileInfo(m_picture).absolutePath();
    const std::optional<QString> file =
        m_prompter.openFileName(this, tr("Prize picture"), folder,
                                tr("Pictures (*.jpg *.jpeg *.png *.bmp *.gif);;All files (*)"));
    if (!file || file->isEmpty())
        return;
    // Kept as chosen, by its full path: the picture stays where the operator keeps it.
    m_picture = QFileInfo(*file).absoluteFilePath();
    showPicture();
}

void PrizeAndRulesDialog::removePicture()
{
    m_picture.clear();
    showPicture();
}

void PrizeAndRulesDialog::showPicture()
{
    const QPixmap picture(m_picture);
    if (picture.isNull()) {
        m_thumbnail->setPixmap({});
        m_thumbnail->setText(m_picture.isEmpty() ? tr("No picture") : QString());
    } else {
        m_thumbnail->setPixmap(picture.scaled(thumbnailSize - QSize(4, 4), Qt::KeepAspectRatio,
                                              Qt::SmoothTransformation));
    }
    m_pictureName->setText(QFileInfo(m_picture).fileName());
    m_pictureName->setToolTip(m_picture);
}

void PrizeAndRulesDialog::setPresentNow(std::optional<qint64> count)
{
    if (count)
        m_presentNote->setText(tr("%1 present now").arg(*count));
    m_presentNote->setVisible(count.has_value());
}

AwardLevelStore::LevelSettings PrizeAndRulesDialog::settings() const
{
    AwardLevelStore::LevelSettings settings = m_initial;
    settings.picture = m_picture;
    settings.description = m_description->text().trimmed();
    settings.onlyGroups = ticked(m_onlyGroups);
    settings.notGroups = ticked(m_notGroups);
    settings.excluded = lines(m_excluded->toPlainText());
    settings.repeatWinners = m_repeatWinners->isChecked();
    settings.presentOnly = m_presentOnly->isChecked();
    return settings;
}
