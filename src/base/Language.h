#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

// The language the program speaks: the operator's choice in prize.ini, the locale it stands for,
// and the translators (the program's own and Qt's) that make every tr() text follow it. English
// is the source language of every text, so choosing it loads no program translation.
class Language {
public:
    enum class Choice { System, English, Chinese };

    // The choice as prize.ini keeps it ("System", "en", "zh_CN"); anything else is System.
    static Choice fromIniText(const QString &text);
    static QString iniText(Choice choice);
    // The captions of the choices in the order of the enum.
    static QStringList captions();

    // The locale a choice stands for; System is the machine's own.
    static QLocale locale(Choice choice);
    // Whether the program speaks Chinese in that locale: every Chinese locale does, since the
    // only translation the program ships is Simplified Chinese.
    static bool speaksChinese(const QLocale &locale);

    // The language install() put in place; English until then, whatever the machine's locale,
    // so that code run without a chosen language (a test) always reads the source texts.
    static QLocale current();
    // Whether the texts the program writes for the operator (defaults) are Chinese.
    static bool currentIsChinese();

    // A caption as a page or a console shows it, without its keyboard mark, which Chinese
    // captions carry in brackets after the text ("清屏(&C)").
    static QString withoutKeyboardMark(const QString &caption);

    // Makes `locale` the program's language: the default locale, the program's translation from
    // its resources and Qt's own from Qt's translations folder. Replaces what an earlier call
    // loaded. Returns false when the program's translation for a Chinese locale is missing.
    static bool install(QCoreApplication &application, const QLocale &locale);
};
