#pragma once

#include "base/widgets/Prompter.h"

#include <QList>
#include <QQueue>
#include <QUrl>

// Answers the program's questions from a script and records everything it was asked.
class ScriptedPrompter : public Prompter {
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
    bool openUrl(const QUrl &url) override;

    // Answers for the next confirmations, in order; an unscripted question answers No.
    QQueue<bool> confirmAnswers;
    QQueue<std::optional<QString>> textAnswers;
    // Answers for the next list choices (an index into the items); an unscripted one cancels.
    QQueue<std::optional<int>> choiceAnswers;
    QList<QStringList> offeredItems; // the items of each list choice
    QQueue<std::optional<std::pair<QFont, QColor>>> fontAnswers;
    // Answers for the next file and folder choosers; an unscripted one is cancelled.
    QQueue<std::optional<QString>> fileAnswers;
    QStringList proposedSaveNames; // what each save chooser offered

    Messages shown;
    QStringList questions;
    QList<QUrl> openedUrls;

    QStringList shownTexts() const;
    void clear();
};
