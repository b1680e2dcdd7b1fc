#include "app/widgets/OptionsDialog.h"
#include "app/widgets/StageWindow.h"
#include "app/widgets/StartScreen.h"
#include "base/Language.h"
#include "base/Manual.h"
#include "base/Settings.h"
#include "base/widgets/FontColorDialog.h"
#include "base/widgets/QtPrompter.h"
#include "content/widgets/CatalogueChoice.h"
#include "content/widgets/GeneralTab.h"
#include "context/AppContext.h"
#include "remote/RemoteProtocol.h"
#include "reports/SylkWriter.h"
#include "reports/widgets/PhotoWinnersWindow.h"
#include "reports/widgets/TextWinnersWindow.h"
#include "stage/widgets/StageToolbar.h"
#include "store/AwardLevelStore.h"
#include "store/DrawStore.h"
#include "support/ModalWatch.h"
#include "support/ScriptedPrompter.h"
#include "support/TempProgramFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QXmlStreamReader>
#include <memory>

namespace {
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale chinese(QLocale::Chinese, QLocale::China);

// Every source text of the Chinese file whose translation differs from it.
QHash<QString, QString> translatedTexts()
{
    QHash<QString, QString> texts;
    QFile file(QStringLiteral(TRANSLATIONS_DIR "/morvestalinque_zh_CN.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QString source;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!translation.isEmpty() && translation != source)
                texts.insert(source, translation);
        }
    }
    return texts;
}

// What a window shows in words: captions, labels, buttons, group and tab titles, actions, tips.
QStringList shownTexts(QWidget *window)
{
    QStringList texts{window->windowTitle()};
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        texts << widget->toolTip();
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            texts << group->title();
        if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        }
        for (QAction *action : widget->actions())
            texts << action->text() << action->toolTip();
    }
    texts.removeAll(QString());
    return texts;
}

// Each window as a picture, one per tab of its tab pages.
void saveShots(QWidget *window, const QString &folder, const QString &suffix = {})
{
    const QString name = folder + u'/' + QLatin1String(window->metaObject()->className()) + suffix;
    window->grab().save(name + QStringLiteral(".png"));
    if (auto *tabs = window->findChild<QTabWidget *>()) {
        for (int i = 1; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            window->grab().save(name + QString::number(i) + QStringLiteral(".png"));
        }
        tabs->setCurrentIndex(0);
    }
}

bool hasChinese(const QStringList &texts)
{
    for (const QString &text : texts) {
        for (const QChar c : text) {
            if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
                return true;
        }
    }
    return false;
}

QStringList levelNames(AppContext &context)
{
    StoreResult<QStringList> levels = context.store().levels().awardLevels();
    return levels ? levels.value() : QStringList{QStringLiteral("<error>")};
}
} // namespace

// The program in either language: what it loads, the defaults it writes and the texts it shows.
class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Language::install(*qApp, english); }

    void choiceKeptInIni_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("choice");
        QTest::newRow("missing") << QByteArray("[prize]\nmode=0\n")
                                 << int(Language::Choice::System);
        QTest::newRow("english") << QByteArray("[prize]\nLanguage=en\n")
                                 << int(Language::Choice::English);
        QTest::newRow("chinese") << QByteArray("[Prize]\nlanguage=zh_CN\n")
                                 << int(Language::Choice::Chinese);
        QTest::newRow("unknown") << QByteArray("[prize]\nLanguage=fr\n")
                                 << int(Language::Choice::System);
    }
    void choiceKeptInIni()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, choice);
        TempProgramFolder folder;
        folder.writeFile(QStringLiteral("prize.ini"), ini);
        Settings settings(folder.folder().iniFile());
        QCOMPARE(int(settings.language()), choice);

        // Saving adds one line and leaves every other byte as it was.
        QVERIFY(settings.saveLanguage(Language::Choice::Chinese));
        QCOMPARE(settings.language(), Language::Choice::Chinese);
        const QByteArray after = folder.readFile(QStringLiteral("prize.ini"));
        if (!ini.contains("anguage="))
            QVERIFY2(after.startsWith(ini), after.constData());
        QVERIFY2(after.contains("anguage=zh_CN\n"), after.constData());
    }

    // The choice in the General options is written only when it changes, with a note that it
    // waits for the next start; every other line of the file stays as it was.
    void optionsDialogKeepsTheChoice()
    {
        TempProgramFolder folder;
        const QByteArray ini = "[prize]\nmode=0\nCongratulationPre=Hi\n";
        folder.writeFile(QStringLiteral("prize.ini"), ini);
        AppContext context(folder.folder());
        QVERIFY(context.openDatabase().ok());
        ScriptedPrompter prompter;
        const auto applyWith = [&](std::optional<int> choice) {
            OptionsDialog dialog(context, prompter);
            auto *language = dialog.findChild<CatalogueChoice *>(QStringLiteral("languageChoice"));
            if (choice)
                language->button(*choice)->click();
            if (const QString shots = qEnvironmentVariable("LANGUAGE_SHOTS"); !shots.isEmpty()) {
                dialog.show();
                saveShots(&dialog, shots, QStringLiteral("-en"));
            }
            dialog.findChild<QPushButton *>(QStringLiteral("applyButton"))->click();
        };

        applyWith(std::nullopt);
        QVERIFY(!folder.readFile(QStringLiteral("prize.ini")).contains("Language"));
        QVERIFY(prompter.shown.isEmpty());

        applyWith(int(Language::Choice::Chinese));
        QCOMPARE(context.settings().language(), Language::Choice::Chinese);
        QCOMPARE(prompter.shownTexts(),
                 QStringList{"The new language takes effect the next time the program starts."});
        const QByteArray written = folder.readFile(QStringLiteral("prize.ini"));
        QVERIFY(written.contains("CongratulationPre=Hi\n"));

        prompter.clear();
        applyWith(std::nullopt); // the dialog shows the stored choice; nothing changes
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(folder.readFile(QStringLiteral("prize.ini")), written);
    }

    // Qt's own texts and the program's follow the installed language, and English again after.
    void installLoadsBothTranslations()
    {
        QVERIFY(Language::install(*qApp, chinese));
        QCOMPARE(QLocale().language(), QLocale::Chinese);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QCOMPARE(QCoreApplication::translate("Language", "System"), QStringLiteral("跟随系统"));

        QVERIFY(Language::install(*qApp, english));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(QCoreApplication::translate("Language", "System"), QStringLiteral("System"));
    }

    // Pages and the console show a caption without its keyboard mark, in either language's form.
    void captionsLoseTheirKeyboardMark_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << QStringLiteral("&Start") << QStringLiteral("Start");
        QTest::newRow("Chinese") << QStringLiteral("清屏(&C)") << QStringLiteral("清屏");
        QTest::newRow("wide brackets") << QStringLiteral("开始（&S）") << QStringLiteral("开始");
        QTest::newRow("none") << QStringLiteral("Stop (now)") << QStringLiteral("Stop (now)");
    }
    void captionsLoseTheirKeyboardMark()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QCOMPARE(Language::withoutKeyboardMark(caption), shown);
    }

    // The manual in the program's language; the English one whenever that is missing or the
    // language has no manual of its own.
    void manualFollowsLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("opened");
        const QStringList both{"help.html", "help.zh_CN.html"};
        QTest::newRow("english") << english << both << "help.html";
        QTest::newRow("chinese") << chinese << both << "help.zh_CN.html";
        QTest::newRow("traditional chinese locale")
            << QLocale(QLocale::Chinese, QLocale::Taiwan) << both << "help.zh_CN.html";
        QTest::newRow("french machine")
            << QLocale(QLocale::French, QLocale::France) << both << "help.html";
        QTest::newRow("chinese missing") << chinese << QStringList{"help.html"} << "help.html";
        // Nothing to open: the window says so about the English name.
        QTest::newRow("none") << chinese << QStringList{} << "help.html";
    }
    void manualFollowsLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, present);
        QFETCH(QString, opened);
        TempProgramFolder folder;
        for (const QString &file : present)
            folder.writeFile(file, "<html></html>");
        QCOMPARE(Manual::path(folder.folder(), locale), folder.filePath(opened));
    }

    // Both Help commands open the manual of the language the program runs in.
    void helpOpensTheChineseManual()
    {
        QVERIFY(Language::install(*qApp, chinese));
        TempProgramFolder folder;
        folder.writeFile(QStringLiteral("prize.ini"), "[prize]\nmode=0\n");
        folder.writeFile(QStringLiteral("help.html"), "<html lang=\"en\"></html>");
        folder.writeFile(QStringLiteral("help.zh_CN.html"), "<html lang=\"zh-CN\"></html>");
        AppContext context(folder.folder());
        context.setUdpPortOverride(0);
        context.setWebPortOverride(0);
        QVERIFY(context.openDatabase().ok());
        ScriptedPrompter prompter;

        StartScreen start(context, prompter);
        start.openInstructions();
        auto stage = std::make_unique<StageWindow>(context, prompter);
        stage->setAttribute(Qt::WA_DeleteOnClose, false);
        stage->toolbar()->helpAction()->trigger();
        const QUrl chineseManual =
            QUrl::fromLocalFile(folder.filePath(QStringLiteral("help.zh_CN.html")));
        QCOMPARE(prompter.openedUrls, (QList<QUrl>{chineseManual, chineseManual}));
        QVERIFY(prompter.shown.isEmpty());
    }

    // The captions the Chinese manual quotes read as the program shows them in Chinese: a
    // translation without its shortcut mark, its closing colon or its parenthesised note.
    void chineseManualQuotesTheProgram()
    {
        QVERIFY(Language::install(*qApp, chinese));
        static const QRegularExpression shortcut(QStringLiteral("\\(&.\\)|&(?=.)"));
        QSet<QString> shown;
        QStringList translations = translatedTexts().values();
        // Qt's own buttons of the message boxes.
        translations << QCoreApplication::translate("QPlatformTheme", "&Yes")
                     << QCoreApplication::translate("QPlatformTheme", "&No");
        for (QString text : std::as_const(translations)) {
            text.remove(shortcut);
            shown << text;
            for (const QChar end : {u'：', u'（'}) {
                if (const qsizetype at = text.indexOf(end); at > 0)
                    shown << text.left(at);
            }
        }
        QFile file(QStringLiteral(ASSETS_DIR "/help.zh_CN.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        static const QRegularExpression quoted(QStringLiteral("class=\"ui\">([^<]*)<"));
        // Keys and the page's − and + buttons are no captions.
        const QSet<QString> keys{QStringLiteral("V"), QStringLiteral("−"), QStringLiteral("+")};
        int captions = 0;
        for (auto it = quoted.globalMatch(html); it.hasNext(); ++captions) {
            const QString caption = it.next().captured(1).simplified();
            QVERIFY2(shown.contains(caption) || keys.contains(caption), qPrintable(caption));
        }
        QVERIFY(captions > 50);
    }

    // A fresh database and a prize.ini without the texts take them from the language; what a
    // file already holds stays as it is.
    void freshDefaultsFollowLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("levels");
        QTest::addColumn<QStringList>("congratulation"); // stage pre, middle; dialog pre, middle
        QTest::addColumn<QString>("dialogTitle");
        QTest::newRow("english") << english
                                 << QStringList{"First Prize", "Second Prize", "Third Prize"}
                                 << QStringList{"Congratulations to", "on winning the ",
                                                "Congratulations to", "on winning the"}
                                 << QStringLiteral("Title");
        QTest::newRow("chinese") << chinese
                                 << QStringList{QStringLiteral("一等奖"), QStringLiteral("二等奖"),
                                                QStringLiteral("三等奖")}
                                 << QStringList{QStringLiteral("恭喜"), QStringLiteral("获得"),
                                                QStringLiteral("恭喜"), QStringLiteral("获得")}
                                 << QStringLiteral("标题");
    }
    void freshDefaultsFollowLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, levels);
        QFETCH(QStringList, congratulation);
        QFETCH(QString, dialogTitle);
        Language::install(*qApp, locale);

        TempProgramFolder folder;
        folder.writeFile(QStringLiteral("prize.ini"), "[prize]\nmode=0\n");
        AppContext context(folder.folder());
        QVERIFY(context.openDatabase().ok());
        QCOMPARE(levelNames(context), levels);
        const Settings &settings = context.settings();
        const DialogSettings dialog = settings.readDialogSettings();
        QCOMPARE((QStringList{settings.congratulationPre(), settings.congratulationMiddle(),
                              dialog.congratulationPre, dialog.congratulationMiddle}),
                 congratulation);
        QCOMPARE(dialog.titles[size_t(TitleId::Main)].content, dialogTitle);

        // The same files opened in the other language keep what they hold.
        Language::install(*qApp, locale == english ? chinese : english);
        AppContext again(folder.folder());
        QVERIFY(again.openDatabase().ok());
        QCOMPARE(levelNames(again), levels);
        folder.writeFile(QStringLiteral("prize.ini"),
                         "[prize]\nCongratulationPre=Well done\nCongratulationMiddle=x\n");
        QCOMPARE(again.settings().congratulationPre(), QStringLiteral("Well done"));
        QCOMPARE(again.settings().readDialogSettings().congratulationMiddle, QStringLiteral("x"));
    }

    // Each main window, started in Chinese, shows Chinese and no English text that has a
    // translation; Qt's own buttons are Chinese too.
    void windowsSpeakChinese()
    {
        const QHash<QString, QString> translated = translatedTexts();
        QVERIFY(translated.size() > 100);
        QVERIFY(Language::install(*qApp, chinese));
        TempProgramFolder folder;
        folder.writeFile(QStringLiteral("prize.ini"), "[prize]\nmode=0\n");
        AppContext context(folder.folder());
        context.setUdpPortOverride(0);
        context.setWebPortOverride(0);
        QVERIFY(context.openDatabase().ok());
        ScriptedPrompter prompter;

        StartScreen start(context, prompter);
        OptionsDialog options(context, prompter);
        auto stage = std::make_unique<StageWindow>(context, prompter);
        stage->setAttribute(Qt::WA_DeleteOnClose, false);
        PhotoWinnersWindow photoWinners(context, prompter);
        TextWinnersWindow textWinners(context, prompter);
        FontColorDialog font(QFont(), Qt::black);
        const QList<QWidget *> windows{&start,        &options,     stage.get(),
                                       &photoWinners, &textWinners, &font};
        for (QWidget *window : windows) {
            window->show();
            // For looking at the windows: LANGUAGE_SHOTS=<folder> saves each one as a picture.
            if (const QString shots = qEnvironmentVariable("LANGUAGE_SHOTS"); !shots.isEmpty())
                saveShots(window, shots);
            const QStringList texts = shownTexts(window);
            QStringList english;
            for (const QString &text : texts) {
                if (translated.contains(text))
                    english << text;
            }
            const QByteArray name = window->metaObject()->className();
            QVERIFY2(hasChinese(texts), name.constData());
            QVERIFY2(english.isEmpty(), qPrintable(name + ": " + english.join(u" | ")));
            window->hide();
        }

        QCOMPARE(stage->toolbar()->optionsAction()->text(), QStringLiteral("选项"));
        QCOMPARE(stage->drawButtonCaption(), QStringLiteral("开始(&S)"));
        QCOMPARE(options.findChild<QTabWidget *>()->tabText(0), QStringLiteral("常规选项"));
        auto *language = options.findChild<CatalogueChoice *>(QStringLiteral("languageChoice"));
        QVERIFY(language);
        QCOMPARE(language->button(0)->text(), QStringLiteral("跟随系统"));
        QCOMPARE(language->button(2)->text(), QStringLiteral("中文"));
        auto *buttons = font.findChild<QDialogButtonBox *>();
        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));

        // The message boxes: the program's question and Qt's Yes and No.
        QtPrompter boxes;
        QStringList boxTexts;
        ModalWatch watch([&](QWidget *box) {
            boxTexts = shownTexts(box);
            if (const QString shots = qEnvironmentVariable("LANGUAGE_SHOTS"); !shots.isEmpty())
                saveShots(box, shots);
            box->close();
        });
        boxes.confirm(nullptr,
                      QCoreApplication::translate("StartScreen", "Do you want to continue?"));
        QVERIFY2(boxTexts.contains(QStringLiteral("是否继续？")), qPrintable(boxTexts.join(u'|')));
        QVERIFY2(boxTexts.contains(QStringLiteral("是(&Y)")), qPrintable(boxTexts.join(u'|')));
        QVERIFY2(boxTexts.contains(QStringLiteral("否(&N)")), qPrintable(boxTexts.join(u'|')));
    }

    // What the phone app and the exported files carry is the same, byte for byte, in either
    // language.
    void peersReadTheSameBytes()
    {
        const auto phoneReplies = [] {
            QList<RemoteAction> replies;
            const QHostAddress sender(QStringLiteral("192.168.1.20"));
            for (const QByteArray command : {"100", "101", "102", "103", "999"}) {
                for (const auto step :
                     {RemoteProtocol::StageStep::Start, RemoteProtocol::StageStep::Draw,
                      RemoteProtocol::StageStep::Clear})
                    replies << RemoteProtocol::handle(RemoteProtocol::prefix + command, step,
                                                      sender);
            }
            return replies;
        };
        const auto sylk = [] {
            return SylkWriter::document(QStringLiteral("Winners"),
                                        {{QStringLiteral("Award level"), 15}},
                                        {{QStringLiteral("一等奖")}});
        };
        Language::install(*qApp, english);
        const QList<RemoteAction> englishReplies = phoneReplies();
        const QByteArray englishSylk = sylk();
        Language::install(*qApp, chinese);
        QCOMPARE(phoneReplies(), englishReplies);
        QCOMPARE(sylk(), englishSylk);
        QVERIFY(englishReplies.contains(RemoteAction{
            false, RemoteProtocol::asciiText(RemoteProtocol::connectedPrefix + "192.168.1.20"),
            std::nullopt}));
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
