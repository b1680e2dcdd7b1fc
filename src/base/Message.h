#pragma once

#include <QList>
#include <QString>

// A message for the operator. Core code returns these; the windows show them as message boxes.
struct Message {
    enum class Icon { None, Information, Warning, Error };

    QString text;
    Icon icon = Icon::None;
    // Empty: the application title.
    QString caption;

    static Message plain(const QString &text) { return {text, Icon::None, {}}; }
    static Message warning(const QString &text) { return {text, Icon::Warning, {}}; }
    static Message error(const QString &text, const QString &caption = {})
    {
        return {text, Icon::Error, caption};
    }
    static Message information(const QString &text, const QString &caption = {})
    {
        return {text, Icon::Information, caption};
    }

    bool operator==(const Message &) const = default;
};

using Messages = QList<Message>;
