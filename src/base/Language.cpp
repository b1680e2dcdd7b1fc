/*
 * Maps a language choice between its prize.ini text, its caption and its QLocale, and installs the
 * translators for a locale. A file-local static Loaded owns the installed translators and records
 * the locale; install() removes what an earlier call put in place before loading anew, so
 * current() reports the locale of the last install(), or English before any.
 */
#include "base/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>
#include <memory>

namespace {
const QString systemText = QStringLiteral("System");
const QString englishText = QStringLiteral("en");
const QString chineseText = QStringLiteral("zh_CN");

// The translators stay loaded for the whole run; a second install replaces them.
struct Loaded {
    // Starts as English so that current() reads English until install() runs.
    QLocale locale{QLocale::English, QLocale::UnitedStates};
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
};

Loaded &loaded()
{
    static Loaded translators;
    return translators;
}

// Takes the translator out of the application before deleting it, so the application never keeps a
// pointer to a freed translator.
void remove(std::unique_ptr<QTranslator> &translator)
{
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}
} // namespace

Language::Choice Language::fromIniText(const QString &text)
{
    // Blanks around the text are ignored but case is not: " zh_CN " gives Chinese, "EN" gives
    // System.
    const QString value = text.trimmed();
    if (value == englishText)
        return Choice::English;
    if (value == chineseText)
        return Choice::Chinese;
    return Choice::System;
}

QString Language::iniText(Choice choice)
{
    switch (choice) {
    case Choice::English:
        return englishText;
    case Choice::Chinese:
        return chineseText;
    case Choice::System:
        break;
    }
    return systemText;
}

QStringList Language::captions()
{
    // Each language names itself, so an operator finds their own in either interface; only
    // "System" follows the interface.
    return {QCoreApplication::translate("Language", "System"), QStringLiteral("English"),
            QStringLiteral("中文")};
}

QLocale Language::locale(Choice choice)
{
    switch (choice) {
    case Choice::English:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    case Choice::Chinese:
        return QLocale(QLocale::Chinese, QLocale::China);
    case Choice::System:
        break;
    }
    return QLocale::system();
}

bool Language::speaksChinese(const QLocale &locale)
{
    // Only the language is compared, so any Chinese country or script counts.
    return locale.language() == QLocale::Chinese;
}

QLocale Language::current()
{
    return loaded().locale;
}

bool Language::currentIsChinese()
{
    return speaksChinese(current());
}

bool Language::install(QCoreApplication &application, const QLocale &locale)
{
    Loaded &translators = loaded();
    remove(translators.program);
    remove(translators.qt);
    // The default and recorded locale change even when a later load fails. For a non-Chinese
    // locale a missing plurals file is ignored and the result stays true; for Chinese, Qt's
    // translation is optional, but a missing program translation returns false with Qt's possibly
    // still installed.
    QLocale::setDefault(locale);
    translators.locale = locale;
    if (!speaksChinese(locale)) {
        // English keeps the source texts; only their plural forms ("1 file", "5 files") come
        // from a file.
        auto plurals = std::make_unique<QTranslator>();
        if (plurals->load(QStringLiteral(":/i18n/morvestalinque_en.qm"))) {
            application.installTranslator(plurals.get());
            translators.program = std::move(plurals);
        }
        return true;
    }

    // Qt's own texts (the standard buttons and dialogs); a Qt without them keeps them English.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_zh_CN"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        application.installTranslator(qt.get());
        translators.qt = std::move(qt);
    }
    auto program = std::make_unique<QTranslator>();
    if (!program->load(QStringLiteral(":/i18n/morvestalinque_zh_CN.qm")))
        return false;
    application.installTranslator(program.get());
    translators.program = std::move(program);
    return true;
}

QString Language::withoutKeyboardMark(const QString &caption)
{
    // Optional blanks, an ASCII or full-width opening bracket, '&', one character and a closing
    // bracket: "清屏(&C)" gives "清屏". Any '&' left is then removed, so "&Open" gives "Open".
    static const QRegularExpression bracketedMark(QStringLiteral(R"(\s*[(（]&[^)）][)）])"));
    return QString(caption).remove(bracketedMark).remove(QLatin1Char('&'));
}
