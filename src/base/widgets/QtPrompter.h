/*
 * QtPrompter implements each Prompter call (messages, yes/no questions, text and list input, font,
 * file and folder choice, opening a URL) with Qt's own dialogs. Every question that can go
 * unanswered returns a std::optional, so callers can tell a cancelled dialog from an empty answer.
 */
#pragma once

#include "base/widgets/Prompter.h"

// The real thing: Qt's message boxes and dialogs, in the current skin.
class QtPrompter : public Prompter {
public:
    void show(QWidget *parent, const Message &message) override;
    bool confirm(QWidget *parent, const QString &text) override;
    std::optional<QString> inputText(QWidget *parent, const QString &caption, const QString &prompt,
                                     const QString &value) override;
    std::optional<int> chooseItem(QWidget *parent, const QString &caption, const QString &prompt,
                                  const QStringList &items) override;
    std::optional<std::pair<QFont, QColor>> chooseFont(QWidget *parent, const QFont &font,
                                                       const QColor &color) override;
    std::optional<QString> openFileName(QWidget *parent, const QString &caption,
                                        const QString &folder, const QString &filter) override;
    std::optional<QString> saveFileName(QWidget *parent, const QString &caption,
                                        const QString &proposed, const QString &filter) override;
    std::optional<QString> existingFolder(QWidget *parent, const QString &caption,
                                          const QString &folder) override;
    // Only a bool comes back, so a caller learns whether the URL could be opened but not why it
    // could not.
    bool openUrl(const QUrl &url) override;
};
