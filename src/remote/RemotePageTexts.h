#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonObject>
#include <QString>

// The browser remote page's own texts in the program's language. The page carries its English
// texts and shows these in their place, by id; an id the table lacks keeps the English one.
class RemotePageTexts {
    Q_DECLARE_TR_FUNCTIONS(RemotePageTexts)

public:
    // Every text the page shows, keyed by the short ids the page uses. "%1" and "%2" stand for
    // the values the page puts in.
    static QJsonObject table();

    // The language of those texts as the page declares it in <html lang>.
    static QString languageCode();

    // The page as it is served: the table inline, the language declared. A page without the
    // places for them is returned as it is.
    static QByteArray localize(const QByteArray &page);

    // JSON made fit to stand inside a script element: a "</script>" in a text must not end the
    // element early.
    static QByteArray scriptSafe(QByteArray json);
};
