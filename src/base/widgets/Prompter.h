#pragma once

#include "base/Message.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class QWidget;

// Every question and message the program puts to the operator goes through here, so that
// tests can script the answers instead of a person.
class Prompter {
public:
    virtual ~Prompter() = default;

    // A message box with an OK button.
    virtual void show(QWidget *parent, const Message &message) = 0;
    // A warning with Yes and No; true for Yes.
    virtual bool confirm(QWidget *parent, const QString &text) = 0;
    // A line of text; nullopt when cancelled.
    virtual std::optional<QString> inputText(QWidget *parent, const QString &caption,
                                             const QString &prompt, const QString &value) = 0;
    // One of `items`, picked from a list in which nothing is chosen beforehand: its index;
    // nullopt when cancelled.
    virtual std::optional<int> chooseItem(QWidget *parent, const QString &caption,
                                          const QString &prompt, const QStringList &items) = 0;
    // A font with its colour; nullopt when cancelled.
    virtual std::optional<std::pair<QFont, QColor>> chooseFont(QWidget *parent, const QFont &font,
                                                               const QColor &color) = 0;

    // An existing file to open; nullopt when cancelled. `filter` uses Qt's ";;" form.
    virtual std::optional<QString> openFileName(QWidget *parent, const QString &caption,
                                                const QString &folder, const QString &filter) = 0;

    // A file name to save to; nullopt when cancelled. `proposed` is a folder or a full path.
    virtual std::optional<QString> saveFileName(QWidget *parent, const QString &caption,
                                                const QString &proposed, const QString &filter) = 0;
    // An existing folder; nullopt when cancelled.
    virtual std::optional<QString> existingFolder(QWidget *parent, const QString &caption,
                                                  const QString &folder) = 0;

    // Hands a file or web address to the desktop's default application.
    virtual bool openUrl(const QUrl &url) = 0;

    void showAll(QWidget *parent, const Messages &messages)
    {
        for (const Message &message : messages)
            show(parent, message);
    }
};
