#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonObject>

class QTranslator;

// The check-in page's texts in both languages the program ships, whatever language it speaks
// itself: guests at one door read English or Chinese, each on their own phone. The page picks a
// table by the phone's language and lets the guest switch.
class CheckinPageTexts {
    Q_DECLARE_TR_FUNCTIONS(CheckinPageTexts)

public:
    // Every text the page shows, keyed by the short ids the page uses, as written in the source.
    // "%1" stands for the value the page puts in.
    static QJsonObject english();
    // The same ids in Chinese from `translator`; a text it does not translate stays English.
    static QJsonObject chinese(const QTranslator &translator);

    // The page as it is served: {"en": ..., "zh": ...} inline, the Chinese from the program's own
    // translation. A page without the place for it is returned as it is.
    static QByteArray localize(const QByteArray &page);
    // The same with the Chinese from `translator`.
    static QByteArray localize(const QByteArray &page, const QTranslator &translator);
};
