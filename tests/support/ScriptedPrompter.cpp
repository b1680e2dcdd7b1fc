/*
 * Implements each Prompter call by logging what was asked into public lists and popping the next
 * scripted answer from the matching queue. An empty queue gives No or a cancel. Open, save and
 * folder choosers share the one fileAnswers queue, so their answers must be queued in the order
 * those choosers come up.
 */
#include "support/ScriptedPrompter.h"

void ScriptedPrompter::show(QWidget *, const Message &message)
{
    shown.append(message);
}

bool ScriptedPrompter::confirm(QWidget *, const QString &text)
{
    questions.append(text);
    return confirmAnswers.isEmpty() ? false : confirmAnswers.dequeue();
}

std::optional<QString> ScriptedPrompter::inputText(QWidget *, const QString &caption,
                                                   const QString &prompt, const QString &)
{
    questions.append(caption + QLatin1Char('|') + prompt);
    // Logged as caption|prompt; the offered initial value is ignored.
    return textAnswers.isEmpty() ? std::nullopt : textAnswers.dequeue();
}

std::optional<int> ScriptedPrompter::chooseItem(QWidget *, const QString &caption,
                                                const QString &prompt, const QStringList &items)
{
    questions.append(caption + QLatin1Char('|') + prompt);
    offeredItems.append(items);
    return choiceAnswers.isEmpty() ? std::nullopt : choiceAnswers.dequeue();
}

std::optional<std::pair<QFont, QColor>> ScriptedPrompter::chooseFont(QWidget *, const QFont &,
                                                                     const QColor &)
{
    // Font choices leave no entry in `questions`.
    return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.dequeue();
}

std::optional<QString> ScriptedPrompter::openFileName(QWidget *, const QString &caption,
                                                      const QString &, const QString &)
{
    questions.append(caption);
    return fileAnswers.isEmpty() ? std::nullopt : fileAnswers.dequeue();
}

std::optional<QString> ScriptedPrompter::saveFileName(QWidget *, const QString &caption,
                                                      const QString &proposed, const QString &)
{
    questions.append(caption);
    proposedSaveNames.append(proposed);
    return fileAnswers.isEmpty() ? std::nullopt : fileAnswers.dequeue();
}

std::optional<QString> ScriptedPrompter::existingFolder(QWidget *, const QString &caption,
                                                        const QString &)
{
    questions.append(caption);
    return fileAnswers.isEmpty() ? std::nullopt : fileAnswers.dequeue();
}

bool ScriptedPrompter::openUrl(const QUrl &url)
{
    // Records the address and reports success without opening anything.
    openedUrls.append(url);
    return true;
}

QStringList ScriptedPrompter::shownTexts() const
{
    QStringList texts;
    for (const Message &message : shown)
        texts.append(message.text);
    return texts;
}

void ScriptedPrompter::clear()
{
    // Empties the records but leaves every answer queue and proposedSaveNames, so scripted answers
    // outlive it.
    shown.clear();
    questions.clear();
    offeredItems.clear();
    openedUrls.clear();
}
