#include "remote/CheckinPageTexts.h"

#include "remote/RemotePageTexts.h"

#include <QJsonDocument>
#include <QTranslator>
#include <array>

namespace {
const char *const context = "CheckinPageTexts";
const QByteArray tableMark =
    QByteArrayLiteral("<script id=\"texts\" type=\"application/json\">{}</script>");

struct PageText {
    const char *id;
    const char *source;
};

// Marked for translation, not translated here: the English table must stay English when the
// program speaks Chinese, so each language is looked up on its own.
constexpr std::array texts{
    PageText{"title", QT_TRANSLATE_NOOP("CheckinPageTexts", "Check-in")},
    PageText{"welcome", QT_TRANSLATE_NOOP("CheckinPageTexts", "Welcome")},
    PageText{"label", QT_TRANSLATE_NOOP("CheckinPageTexts", "Employee id or name")},
    PageText{"submit", QT_TRANSLATE_NOOP("CheckinPageTexts", "Check in")},
    PageText{"checking", QT_TRANSLATE_NOOP("CheckinPageTexts", "Checking in…")},
    PageText{"done", QT_TRANSLATE_NOOP("CheckinPageTexts", "You are checked in")},
    PageText{"another", QT_TRANSLATE_NOOP("CheckinPageTexts", "Check in someone else")},
    PageText{"empty",
             QT_TRANSLATE_NOOP("CheckinPageTexts", "Please type your employee id or your name.")},
    PageText{"notFound", QT_TRANSLATE_NOOP("CheckinPageTexts", "Not found. Check the id and try "
                                                               "again, or ask at the desk.")},
    PageText{"several", QT_TRANSLATE_NOOP("CheckinPageTexts", "Several people have this name. "
                                                              "Please type your employee id.")},
    PageText{"tooMany", QT_TRANSLATE_NOOP("CheckinPageTexts",
                                          "Too many tries. Please wait a minute, then try again.")},
    PageText{"rescan", QT_TRANSLATE_NOOP("CheckinPageTexts",
                                         "Please scan the QR code at the entrance again.")},
    PageText{"failed", QT_TRANSLATE_NOOP("CheckinPageTexts", "Your check-in could not be "
                                                             "recorded. Please ask at the desk.")},
    PageText{"oneGuest",
             QT_TRANSLATE_NOOP("CheckinPageTexts", "This phone has already checked in %1.")},
    PageText{"invalid",
             QT_TRANSLATE_NOOP("CheckinPageTexts",
                               "That did not work. Please try again, or ask at the desk.")},
    PageText{"retry", QT_TRANSLATE_NOOP("CheckinPageTexts",
                                        "No answer. Check this phone's connection and try again.")},
};
} // namespace

QJsonObject CheckinPageTexts::english()
{
    QJsonObject table;
    for (const PageText &text : texts)
        table.insert(QLatin1String(text.id), QString::fromUtf8(text.source));
    return table;
}

QJsonObject CheckinPageTexts::chinese(const QTranslator &translator)
{
    QJsonObject table;
    for (const PageText &text : texts) {
        const QString translated = translator.translate(context, text.source);
        table.insert(QLatin1String(text.id),
                     translated.isEmpty() ? QString::fromUtf8(text.source) : translated);
    }
    return table;
}

QByteArray CheckinPageTexts::localize(const QByteArray &page)
{
    // Loaded for this page alone: the program's installed translators follow its own language.
    QTranslator translator;
    if (!translator.load(QStringLiteral(":/i18n/morvestalinque_zh_CN.qm")))
        return localize(page, QTranslator());
    return localize(page, translator);
}

QByteArray CheckinPageTexts::localize(const QByteArray &page, const QTranslator &translator)
{
    const QJsonObject tables{{QStringLiteral("en"), english()},
                             {QStringLiteral("zh"), chinese(translator)}};
    QByteArray filled = tableMark;
    filled.replace(
        "{}", RemotePageTexts::scriptSafe(QJsonDocument(tables).toJson(QJsonDocument::Compact)));
    return QByteArray(page).replace(tableMark, filled);
}
