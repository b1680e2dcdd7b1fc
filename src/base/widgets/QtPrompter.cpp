/*
 * Answers the Prompter's questions with Qt dialogs: message boxes for messages and Yes/No
 * warnings, the standard input and file dialogs, a list dialog built here for choosing an item,
 * and the program's font-and-colour dialog. Each call runs a modal dialog to its end. A cancel, or
 * an empty name from a file dialog, becomes nullopt, so callers see either an answer or its
 * absence. Message boxes get a spacer as wide as their title before they are shown.
 */
#include "base/widgets/QtPrompter.h"

#include "base/AppInfo.h"
#include "base/widgets/FontColorDialog.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// What a window manager puts in a title bar besides the title: the window's icon and its close,
// maximise and minimise buttons, with their margins.
constexpr int titleBarExtras = 160;

// A box is as wide as its message, and the window manager cuts a title that does not fit
// ("M…"); a spacer as wide as the title and its bar's buttons keeps the title whole.
void fitTitle(QMessageBox &box)
{
    // QMessageBox lays itself out in a grid; with any other layout the box is left as it is.
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (grid == nullptr)
        return;
    // The title is measured in the bold form of the box's font, and the bar's extras are added: a
    // title 240 pixels wide asks for 400.
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + titleBarExtras;
    // The spacer takes a new bottom row across every column; its fixed height of 0 adds no height,
    // and its Minimum width policy keeps the box at least this wide.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

QMessageBox::Icon boxIcon(Message::Icon icon)
{
    switch (icon) {
    case Message::Icon::Information:
        return QMessageBox::Information;
    case Message::Icon::Warning:
        return QMessageBox::Warning;
    case Message::Icon::Error:
        return QMessageBox::Critical;
    // None falls through to NoIcon, as does any value outside the enum.
    case Message::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void QtPrompter::show(QWidget *parent, const Message &message)
{
    // A message without its own caption carries the program's title.
    const QString caption =
        message.caption.isEmpty() ? AppInfo::applicationTitle() : message.caption;
    QMessageBox box(boxIcon(message.icon), caption, message.text, QMessageBox::Ok, parent);
    fitTitle(box);
    box.exec();
}

bool QtPrompter::confirm(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, AppInfo::applicationTitle(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    // No is the default, so that Enter does not confirm a warning.
    box.setDefaultButton(QMessageBox::No);
    fitTitle(box);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtPrompter::inputText(QWidget *parent, const QString &caption,
                                             const QString &prompt, const QString &value)
{
    bool ok = false;
    // ok is false only when the dialog was cancelled; an accepted empty text comes back as an
    // empty string, not as nullopt.
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<int> QtPrompter::chooseItem(QWidget *parent, const QString &caption,
                                          const QString &prompt, const QStringList &items)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(caption);
    auto *layout = new QVBoxLayout(&dialog);
    auto *label = new QLabel(prompt, &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *list = new QListWidget(&dialog);
    list->addItems(items);
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    // Nothing is chosen beforehand: a hurried Enter must not pick anyone.
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // OK starts disabled and is re-enabled only while some row is selected, rechecked on every
    // selection change.
    ok->setEnabled(false);
    QObject::connect(list, &QListWidget::itemSelectionChanged, ok,
                     [list, ok] { ok->setEnabled(!list->selectedItems().isEmpty()); });
    // Activating an item, by double-click or Enter, accepts the dialog at once.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Clears any current row or selection that adding the items may have left, so the list starts
    // with nothing chosen.
    list->setCurrentRow(-1);
    list->clearSelection();
    // A dialog accepted with nothing selected still gives nullopt.
    if (dialog.exec() != QDialog::Accepted || list->selectedItems().isEmpty())
        return std::nullopt;
    // The item's row is its index in `items`, since the list keeps the order in which they were
    // added.
    return list->row(list->selectedItems().constFirst());
}

std::optional<std::pair<QFont, QColor>> QtPrompter::chooseFont(QWidget *parent, const QFont &font,
                                                               const QColor &color)
{
    FontColorDialog dialog(font, color, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Both values are read only after OK; Cancel drops any colour picked in the meantime.
    return std::make_pair(dialog.selectedFont(), dialog.selectedColor());
}

std::optional<QString> QtPrompter::openFileName(QWidget *parent, const QString &caption,
                                                const QString &folder, const QString &filter)
{
    const QString file = QFileDialog::getOpenFileName(parent, caption, folder, filter);
    // Qt's file dialogs return an empty name when cancelled, so an empty name becomes nullopt here
    // and in the two methods below.
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> QtPrompter::saveFileName(QWidget *parent, const QString &caption,
                                                const QString &proposed, const QString &filter)
{
    const QString file = QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> QtPrompter::existingFolder(QWidget *parent, const QString &caption,
                                                  const QString &folder)
{
    const QString chosen = QFileDialog::getExistingDirectory(parent, caption, folder);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

bool QtPrompter::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
