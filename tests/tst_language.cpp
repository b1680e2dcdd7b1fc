#include "app/widgets/AboutBox.h"
#include "app/widgets/OperatorConsole.h"
#include "app/widgets/OptionsDialog.h"
#include "app/widgets/StageWindow.h"
#include "app/widgets/StartScreen.h"
#include "base/Language.h"
#include "base/Manual.h"
#include "base/Settings.h"
#include "base/widgets/FontColorDialog.h"
#include "base/widgets/QtPrompter.h"
#include "content/EmptyQuestion.h"
#include "content/widgets/CatalogueChoice.h"
#include "content/widgets/GeneralTab.h"
#include "content/widgets/PhotoLibraryPanel.h"
#include "content/widgets/PhotoPresetDialog.h"
#include "content/widgets/TextPresetDialog.h"
#include "context/AppContext.h"
#include "context/StoreMessages.h"
#include "context/VoidMessages.h"
#include "remote/CommandRunner.h"
#include "remote/RemoteProtocol.h"
#include "remote/widgets/ConnectDialog.h"
#include "remote/widgets/DownloadWindow.h"
#include "reports/AuditSheet.h"
#include "reports/OutputFileCheck.h"
#include "reports/SylkWriter.h"
#include "reports/widgets/AuditSheetPreview.h"
#include "reports/widgets/GridViewerWindow.h"
#include "reports/widgets/ListGrid.h"
#include "reports/widgets/PhotoWinnersWindow.h"
#include "reports/widgets/TextWinnersWindow.h"
#include "reports/widgets/WinnerVoidPrompt.h"
#include "stage/AwardLevels.h"
#include "stage/Congratulation.h"
#include "stage/widgets/StageTitle.h"
#include "stage/widgets/StageToolbar.h"
#include "store/AwardLevelStore.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "store/WinnerVoids.h"
#include "support/ModalWatch.h"
#include "support/ScriptedPrompter.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"
#include "support/TestStage.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <QTranslator>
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
    const QString base = folder + u'/' + QLatin1String(window->metaObject()->className()) + suffix;
    // A second window of the same class (a second message box) gets a number of its own.
    QString name = base;
    for (int n = 2; QFile::exists(name + QStringLiteral(".png")); ++n)
        name = base + u'-' + QString::number(n);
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

// Records every text of the program that no installed translation knows. Installed before the
// language's translators, it is asked only after they have all passed.
class MissingTexts : public QTranslator {
public:
    MissingTexts() { QCoreApplication::installTranslator(this); }
    ~MissingTexts() override { QCoreApplication::removeTranslator(this); }
    MissingTexts(const MissingTexts &) = delete;
    MissingTexts &operator=(const MissingTexts &) = delete;

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Qt's own classes (QDialogButtonBox, QPlatformTheme, ...) have translations of their own
        // or none; the program's start otherwise.
        static const QRegularExpression qtClass(QStringLiteral("^Q[A-Z]"));
        const QString name = QString::fromUtf8(context);
        if (!qtClass.match(name).hasMatch())
            texts << name + QStringLiteral(": ") + QString::fromUtf8(source);
        return {};
    }

    mutable QStringList texts;
};

// The texts that hold a word in Latin letters: English left in a Chinese window.
QStringList withEnglish(const QStringList &texts)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList english;
    for (const QString &text : texts) {
        if (text.contains(word))
            english << text;
    }
    return english;
}

// Where a shown window cuts off what it says: a layout that needs more room than the window
// has, a caption or a box's text wider than its widget, two choices side by side with no room
// between them, a winners list's column narrower than its texts or out of sight, a message
// box narrower than its title bar needs, a print preview whose Print button has gone behind
// its toolbar's overflow.
QStringList cutTexts(QWidget *window)
{
    const QString name = QLatin1String(window->metaObject()->className());
    QStringList cut;
    const auto say = [&](const QString &what) { cut << name + QStringLiteral(": ") + what; };
    if (QLayout *layout = window->layout()) {
        QSize needed = layout->totalMinimumSize();
        if (layout->hasHeightForWidth())
            needed.setHeight(
                std::max(needed.height(), layout->totalHeightForWidth(window->width())));
        if (needed.width() > window->width() || needed.height() > window->height())
            say(QStringLiteral("%1×%2, needs %3×%4")
                    .arg(window->width())
                    .arg(window->height())
                    .arg(needed.width())
                    .arg(needed.height()));
    }
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->width() == 0)
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget); label && !label->wordWrap())
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        if (!text.isEmpty() && !Qt::mightBeRichText(text) &&
            widget->sizeHint().width() > widget->width())
            say(QStringLiteral("\"%1\" in %2 px of %3")
                    .arg(text)
                    .arg(widget->width())
                    .arg(widget->sizeHint().width()));
        if (auto *box = qobject_cast<QLineEdit *>(widget);
            box && box->fontMetrics().horizontalAdvance(box->text()) + 8 > box->width())
            say(QStringLiteral("\"%1\" in a box of %2 px").arg(box->text()).arg(box->width()));
        // A choice's caption and the next choice's button to its right, on the same line.
        if (auto *choice = qobject_cast<QRadioButton *>(widget)) {
            const int end = choice->x() + choice->sizeHint().width();
            for (auto *next :
                 choice->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
                if (next != choice && next->isVisibleTo(window) && next->y() == choice->y() &&
                    next->x() > choice->x() && next->x() - end < 6)
                    say(QStringLiteral("\"%1\" touches \"%2\"").arg(choice->text(), next->text()));
            }
        }
        if (auto *grid = qobject_cast<ListGrid *>(widget)) {
            QHeaderView *header = grid->horizontalHeader();
            for (int column = 0; column < header->count(); ++column) {
                if (grid->isColumnHidden(column))
                    continue;
                const int needed =
                    std::max(static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(column),
                             header->sectionSizeHint(column));
                const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
                if (grid->columnWidth(column) < needed)
                    say(QStringLiteral("column \"%1\" %2 px of %3")
                            .arg(title)
                            .arg(grid->columnWidth(column))
                            .arg(needed));
                // Only a column wider than the list may run on out of sight.
                const int right =
                    header->sectionViewportPosition(column) + grid->columnWidth(column);
                if (grid->columnWidth(column) < grid->viewport()->width() &&
                    right > grid->viewport()->width())
                    say(QStringLiteral("column \"%1\" out of sight").arg(title));
            }
        }
    }
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
        QFont bold = box->font();
        bold.setBold(true);
        // The title beside the window's icon and its three buttons.
        if (QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 150 > box->width())
            say(QStringLiteral("title \"%1\" in %2 px").arg(box->windowTitle()).arg(box->width()));
    }
    if (auto *preview = qobject_cast<QPrintPreviewDialog *>(window)) {
        const QToolBar *bar = preview->findChild<QToolBar *>();
        const QWidget *print = bar ? bar->widgetForAction(bar->actions().constLast()) : nullptr;
        if (print == nullptr || !print->isVisible())
            say(QStringLiteral("Print is behind the toolbar's overflow"));
    }
    return cut;
}

QStringList levelNames(AppContext &context)
{
    StoreResult<QStringList> levels = context.store().levels().awardLevels();
    return levels ? levels.value() : QStringList{QStringLiteral("<error>")};
}

// A machine without a firewall program: the phone window asks nothing of the system.
class NoPrograms : public CommandRunner {
public:
    QString locate(const QString &) const override { return {}; }
    CommandResult run(const QString &, const QStringList &) override { return {}; }
};

// Every window an operator meets, made in the language installed when it is built, over a fresh
// program folder with a few entries and winners.
struct WindowSet {
    TempProgramFolder folder;
    std::unique_ptr<AppContext> context;
    ScriptedPrompter prompter;
    NoPrograms programs;
    StageWindow *stage = nullptr;
    OptionsDialog *options = nullptr;
    FontColorDialog *font = nullptr;
    PhotoWinnersWindow *photoWinners = nullptr;
    TextWinnersWindow *textWinners = nullptr;
    std::vector<std::unique_ptr<QWidget>> windows;

    WindowSet()
    {
        folder.writeFile(QStringLiteral("prize.ini"), "[prize]\nmode=0\n");
        QDir().mkpath(folder.filePath(QStringLiteral("sources")));
        for (const char *name : {"Ann", "Bob", "Cho"}) {
            QImage photo(40, 30, QImage::Format_RGB32);
            photo.fill(Qt::darkCyan);
            photo.save(folder.filePath(QStringLiteral("sources/%1.png").arg(name)));
        }
        context = TestStage::context(folder);
        if (!context->openDatabase().ok())
            return;
        DrawStore &store = context->store();
        for (const char *text : {"Ticket 1", "Ticket 2"})
            store.texts().insertText(QLatin1String(text));
        store.winners().insertWinnerText(QStringLiteral("Ticket 9"), levelNames(*context).value(0));
        // Photo winners of two levels, one of them voided with a reason.
        for (const char *name : {"Ann", "Bob"}) {
            store.photos().insertPhoto(QLatin1String(name),
                                       folder.filePath(QStringLiteral("sources/%1.png").arg(name)),
                                       QStringLiteral("md5-") + QLatin1String(name));
        }
        const QList<qint64> pool = store.photos().photoPoolIds().value();
        store.winners().recordPhotoWinners(levelNames(*context).value(1), pool.mid(0, 1));
        store.winners().recordPhotoWinners(levelNames(*context).value(2), pool.mid(1, 1));
        WinnerVoids(store).voidWinner(PoolKind::Photos, pool.value(1), WinnerVoids::declined,
                                      false);

        add(std::make_unique<StartScreen>(*context, prompter));
        options = add(std::make_unique<OptionsDialog>(*context, prompter));
        stage = add(std::make_unique<StageWindow>(*context, prompter));
        photoWinners = add(std::make_unique<PhotoWinnersWindow>(*context, prompter));
        textWinners = add(std::make_unique<TextWinnersWindow>(*context, prompter));
        font = add(std::make_unique<FontColorDialog>(QFont(), Qt::black));
        add(std::make_unique<TextPresetDialog>(*context, prompter));
        add(std::make_unique<PhotoPresetDialog>(*context, prompter));
        // With the browser's pairing beside the app's, as the stage opens it.
        add(std::make_unique<ConnectDialog>(
                *context, prompter, nullptr, [] { return QStringList{"192.168.1.20"}; }, &programs))
            ->showBrowserPairing(stage->webRemote());
        add(std::make_unique<DownloadWindow>(*context, prompter));
        add(std::make_unique<AboutBox>(*context, prompter));
        add(std::make_unique<OperatorConsole>(*stage, stage->controller(), store, &*stage));
    }

    ~WindowSet()
    {
        // The console watches the stage: the windows go in the reverse order of their making.
        while (!windows.empty())
            windows.pop_back();
    }

    template <typename Window> Window *add(std::unique_ptr<Window> window)
    {
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        Window *shown = window.get();
        windows.push_back(std::move(window));
        return shown;
    }

    // The photo library while it imports, grabbed before the run's end reaches the window.
    void importing(const std::function<void(QWidget *)> &look)
    {
        PhotoLibraryPanel panel(*context, prompter);
        panel.resize(900, 600);
        panel.show();
        panel.setPhotoFolder(folder.filePath(QStringLiteral("sources")));
        QSignalSpy finished(&panel, &PhotoLibraryPanel::importFinished);
        panel.findChild<QPushButton *>(QStringLiteral("importPhotos"))->click();
        look(&panel);
        finished.wait(20000);
    }

    // The windows that open modally: the Empty question, the void reason, the audit sheet and
    // the winners' print grids.
    void modalBoxes(const std::function<void(QWidget *)> &look)
    {
        QtPrompter boxes;
        const auto opened = [&](const std::function<void()> &open) {
            ModalWatch watch([&](QWidget *box) {
                look(box);
                box->close();
            });
            open();
        };
        opened([&] { boxes.confirm(nullptr, EmptyQuestion::texts(context->store())); });
        opened([&] { WinnerVoidPrompt::voidWinner(*context, boxes, nullptr, PoolKind::Texts, 1); });
        // From the photo list's "Audit sheet…", at the list's size.
        opened([&] { AuditSheetPreview::show(*context, boxes, photoWinners); });
        for (QWidget *list :
             {static_cast<QWidget *>(photoWinners), static_cast<QWidget *>(textWinners)})
            opened([&] { list->findChild<QPushButton *>(QStringLiteral("printButton"))->click(); });
    }
};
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
        STORE_OK(context.openDatabase());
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
        // English counts in words of its own, not "(s)".
        for (const auto &[count, text] : {std::pair{1, "1 file skipped:"}, {5, "5 files skipped:"}})
            QCOMPARE(QCoreApplication::translate("PhotoImportOutcome",
                                                 "%n file(s) skipped:", nullptr, count),
                     QString::fromUtf8(text));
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
        const std::unique_ptr<AppContext> owner = TestStage::context(folder);
        AppContext &context = *owner;
        STORE_OK(context.openDatabase());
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
                                 << QStringList{"Congratulations to", "on winning the",
                                                "Congratulations to", "on winning the"}
                                 << QStringLiteral("Drawing Ceremony of Party");
        QTest::newRow("chinese") << chinese
                                 << QStringList{QStringLiteral("一等奖"), QStringLiteral("二等奖"),
                                                QStringLiteral("三等奖")}
                                 << QStringList{QStringLiteral("恭喜"), QStringLiteral("获得"),
                                                QStringLiteral("恭喜"), QStringLiteral("获得")}
                                 << QStringLiteral("晚会抽奖仪式");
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
        STORE_OK(context.openDatabase());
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
        STORE_OK(again.openDatabase());
        QCOMPARE(levelNames(again), levels);
        folder.writeFile(QStringLiteral("prize.ini"),
                         "[prize]\nCongratulationPre=Well done\nCongratulationMiddle=x\n");
        QCOMPARE(again.settings().congratulationPre(), QStringLiteral("Well done"));
        QCOMPARE(again.settings().readDialogSettings().congratulationMiddle, QStringLiteral("x"));
    }

    // Each window, started in Chinese, shows Chinese and no English text that has a
    // translation; Qt's own buttons are Chinese too.
    void windowsSpeakChinese()
    {
        const QHash<QString, QString> translated = translatedTexts();
        QVERIFY(translated.size() > 100);
        // For looking at the windows: LANGUAGE_SHOTS=<folder> saves each one as a picture, in
        // Chinese and, with "-en", in English.
        const QString shots = qEnvironmentVariable("LANGUAGE_SHOTS");
        if (!shots.isEmpty()) {
            QVERIFY(Language::install(*qApp, english));
            WindowSet set;
            const auto save = [&](QWidget *window) {
                saveShots(window, shots, QStringLiteral("-en"));
            };
            for (const auto &window : set.windows) {
                window->show();
                save(window.get());
                window->hide();
            }
            set.importing(save);
            set.modalBoxes(save);
        }

        const MissingTexts missing;
        QVERIFY(Language::install(*qApp, chinese));
        WindowSet set;
        QVERIFY(set.stage);
        QStringList failures;
        const auto check = [&](QWidget *window) {
            if (!shots.isEmpty())
                saveShots(window, shots);
            const QStringList texts = shownTexts(window);
            QStringList english;
            for (const QString &text : texts) {
                if (translated.contains(text))
                    english << text;
            }
            const QByteArray name = window->metaObject()->className();
            if (!hasChinese(texts))
                failures << name + ": no Chinese";
            if (!english.isEmpty())
                failures << name + ": " + english.join(u" | ");
        };
        for (const auto &window : set.windows) {
            window->show();
            check(window.get());
            window->hide();
        }
        set.importing(check);
        QStringList boxTexts;
        set.modalBoxes([&](QWidget *box) {
            check(box);
            boxTexts << shownTexts(box);
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));

        StageWindow *stage = set.stage;
        QCOMPARE(stage->toolbar()->optionsAction()->text(), QStringLiteral("选项"));
        QCOMPARE(stage->drawButtonCaption(), QStringLiteral("开始(&S)"));
        QCOMPARE(stage->title(TitleId::Main)->text(), QStringLiteral("晚会抽奖仪式"));
        QCOMPARE(set.options->findChild<QTabWidget *>()->tabText(0), QStringLiteral("常规选项"));
        auto *language =
            set.options->findChild<CatalogueChoice *>(QStringLiteral("languageChoice"));
        QVERIFY(language);
        QCOMPARE(language->button(0)->text(), QStringLiteral("跟随系统"));
        QCOMPARE(language->button(2)->text(), QStringLiteral("中文"));
        auto *buttons = set.font->findChild<QDialogButtonBox *>();
        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));

        // The message boxes: the program's question and Qt's Yes and No.
        QtPrompter boxes;
        ModalWatch watch([&](QWidget *box) {
            boxTexts << shownTexts(box);
            if (!shots.isEmpty())
                saveShots(box, shots);
            box->close();
        });
        boxes.confirm(nullptr,
                      QCoreApplication::translate("StartScreen", "Do you want to continue?"));
        QVERIFY2(boxTexts.contains(QStringLiteral("是否继续？")), qPrintable(boxTexts.join(u'|')));
        QVERIFY2(boxTexts.contains(QStringLiteral("是(&Y)")), qPrintable(boxTexts.join(u'|')));
        QVERIFY2(boxTexts.contains(QStringLiteral("否(&N)")), qPrintable(boxTexts.join(u'|')));
        QVERIFY2(missing.texts.isEmpty(), qPrintable(missing.texts.join(u'\n')));
    }

    // Every window an operator meets, on a laptop's 1366×768 screen and in either language,
    // shows its texts whole (cutTexts), and the options dialog leaves the screen room around it.
    void windowsShowTheirTextsWhole_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("english") << english;
        QTest::newRow("chinese") << chinese;
    }
    void windowsShowTheirTextsWhole()
    {
        QFETCH(QLocale, locale);
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QVERIFY2(screen.width() >= 1366 && screen.height() >= 768,
                 "meant for a 1366×768 screen, as ctest gives it");
        QVERIFY(Language::install(*qApp, locale));
        WindowSet set;
        QVERIFY(set.stage);
        QStringList cut;
        const auto look = [&](QWidget *window) {
            QCoreApplication::processEvents();
            cut << cutTexts(window);
        };
        for (const auto &window : set.windows) {
            window->show();
            look(window.get());
            window->hide();
        }
        set.modalBoxes(look);
        // Short messages make narrow boxes.
        QtPrompter boxes;
        const auto opened = [&](const std::function<void()> &open) {
            ModalWatch watch([&](QWidget *box) {
                look(box);
                box->close();
            });
            open();
        };
        opened([&] {
            boxes.confirm(nullptr,
                          QCoreApplication::translate("StartScreen", "Do you want to continue?"));
        });
        opened([&] {
            boxes.show(nullptr,
                       Message::plain(QCoreApplication::translate("AwardLevels", "System error!")));
        });
        // The audit sheet opened over a window narrower than the preview's toolbar.
        QWidget narrow;
        narrow.resize(480, 360);
        opened([&] { AuditSheetPreview::show(*set.context, boxes, &narrow); });
        if (set.options->width() > 900)
            cut << QStringLiteral("OptionsDialog: %1 px wide").arg(set.options->width());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // What the logic says in Chinese outside the windows' captions: the award list's statistics
    // line, both quota refusals and the quota's system error, both places-left questions, the
    // void refusals, the audit sheet's verdicts and the unset photo folder. No text is looked up
    // without a translation, and none holds an English word (levels and names are Chinese).
    void messagesSpeakChinese()
    {
        const MissingTexts missing;
        QVERIFY(Language::install(*qApp, chinese));
        TempProgramFolder folder;
        folder.writeFile(QStringLiteral("prize.ini"), "[prize]\nmode=1\n");
        const std::unique_ptr<AppContext> owner = TestStage::context(folder);
        AppContext &context = *owner;
        STORE_OK(context.openDatabase());
        DrawStore &store = context.store();
        ScriptedPrompter prompter;
        QStringList said;

        // PhotoPath is "None" until a folder is chosen: the box shows its hint, not the word.
        {
            OptionsDialog options(context, prompter);
            const auto *box = options.findChild<QLineEdit *>(QStringLiteral("photoFolder"));
            QVERIFY(box);
            said << box->text() << box->placeholderText();
        }

        // An untouched journal: intact, and the sheet says how to check it again.
        StoreResult<AuditSheet> sheet = AuditSheet::load(context);
        STORE_OK(sheet);
        QVERIFY(sheet.value().facts().intact);
        said << sheet.value().facts().verdict;
        QTextDocument document;
        document.setHtml(sheet.value().html());
        const QString command = QStringLiteral("morvestalinque audit --verify");
        const QStringList verifyLine = document.toPlainText().split(u'\n').filter(command);
        QCOMPARE(verifyLine.size(), 1);
        said << QString(verifyLine.constFirst()).remove(command);

        // A level with room for two: one winner so far, then two.
        const QString level = QStringLiteral("特等奖");
        STORE_OK(store.levels().addAwardLevel(level, 2));
        STORE_OK(store.texts().insertText(QStringLiteral("张伟")));
        STORE_OK(store.winners().insertWinnerText(QStringLiteral("王芳"), level));
        AwardLevels levels(store);
        said << levels.statisticsLine(DrawMode::Text, level);
        const std::optional<Messages> over = levels.checkQuota(DrawMode::Text, level, 3);
        QVERIFY(over && over->size() == 1);
        said << over->constFirst().text;
        said << AwardLevels::drawPlacesLeftQuestion(level, 1)
             << AwardLevels::drawPlacesLeftQuestion(level, 3);
        STORE_OK(store.winners().insertWinnerText(QStringLiteral("李强"), level));
        const std::optional<Messages> full = levels.checkQuota(DrawMode::Text, level, 1);
        QVERIFY(full && full->size() == 1);
        said << full->constFirst().text;

        // The winners lists' void and undo, refused: not a winner, not voided, voided already.
        const qint64 pooled = store.texts().textPoolIds().value().value(0);
        const qint64 won = store.winners().textWinners().value().value(0).id;
        for (int i = 0; i < 3; ++i)
            prompter.textAnswers.enqueue(QString());
        QVERIFY(!WinnerVoidPrompt::voidWinner(context, prompter, nullptr, PoolKind::Texts, pooled));
        QVERIFY(!WinnerVoidPrompt::undoVoid(context, prompter, nullptr, PoolKind::Texts, won));
        QVERIFY(WinnerVoidPrompt::voidWinner(context, prompter, nullptr, PoolKind::Texts, won));
        QVERIFY(!WinnerVoidPrompt::voidWinner(context, prompter, nullptr, PoolKind::Texts, won));
        QCOMPARE(prompter.shownTexts().size(), 3);
        said << prompter.shownTexts() << VoidMessages::refusal(WinnerVoids::Refusal::PlaceRefilled);

        // Winners the journal never saw: the sheet says the journal is broken, and where.
        sheet = AuditSheet::load(context);
        STORE_OK(sheet);
        QVERIFY(!sheet.value().facts().intact);
        said << sheet.value().facts().verdict;

        // The quotas cannot be read: the check ends in the system error.
        QVERIFY(QSqlQuery(store.database()).exec(QStringLiteral("drop table jxmc")));
        const std::optional<Messages> failed = levels.checkQuota(DrawMode::Text, level, 1);
        QVERIFY(failed && !failed->isEmpty());
        said << failed->constLast().text;

        QVERIFY2(missing.texts.isEmpty(), qPrintable(missing.texts.join(u'\n')));
        QVERIFY2(withEnglish(said).isEmpty(), qPrintable(withEnglish(said).join(u'\n')));
        QVERIFY(hasChinese(said));
        // The level is set off from the sentence that follows it.
        QVERIFY2(full->constFirst().text.startsWith(level + QStringLiteral("：")),
                 qPrintable(full->constFirst().text));
    }

    // Texts whose Chinese wording is fixed show it word for word in Chinese and their own
    // English in English; so do the messages built outside any window and the journal's event
    // names, whose notes stay as typed.
    void fixedTextsFollowLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("english") << english
                                 << QStringList{
                                        "Award level (please set it before drawing)",
                                        "Winning text",
                                        "Winning level",
                                        "Effective only when one photo is shown at a time",
                                        "Tip: in full-screen mode, press Enter to clear the "
                                        "screen and start the next draw.",
                                        "Winning statistics",
                                        "Right-click to adjust the table",
                                        "no such table: wz\r\nError",
                                        "Third Prize — 24 winners",
                                        "Promotion Department of Quendry Software Company",
                                        "The report cannot be saved as out.xls: the folder "
                                        "/nowhere does not exist.",
                                        "void, back to the pool: absent (text)",
                                        "draw (photo)",
                                    };
        QTest::newRow("chinese") << chinese
                                 << QStringList{
                                        QStringLiteral("奖项等级(请设置后再抽奖)"),
                                        QStringLiteral("中奖文字"),
                                        QStringLiteral("中奖等级"),
                                        QStringLiteral("只有当显示一张照片时有效"),
                                        QStringLiteral("提示：全屏模式下,按回车键清空屏幕并开始"
                                                       "下一次抽奖。"),
                                        QStringLiteral("中奖统计"),
                                        QStringLiteral("点鼠标右键可对表格进行调节"),
                                        QStringLiteral("no such table: wz\r\n错误"),
                                        QStringLiteral("三等奖 — 24 名中奖者"),
                                        QStringLiteral("Quendry 软件公司推广部"),
                                        QStringLiteral("报表无法保存为 out.xls：文件夹 /nowhere "
                                                       "不存在。"),
                                        QStringLiteral("作废，退回候选池: absent (文字)"),
                                        QStringLiteral("抽奖 (照片)"),
                                    };
    }
    void fixedTextsFollowLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, expected);
        QVERIFY(Language::install(*qApp, locale));
        TempProgramFolder folder;
        folder.writeFile(QStringLiteral("prize.ini"), "[prize]\nmode=0\n");
        const std::unique_ptr<AppContext> owner = TestStage::context(folder);
        AppContext &context = *owner;
        STORE_OK(context.openDatabase());
        ScriptedPrompter prompter;

        TextPresetDialog presets(context, prompter);
        QStringList shown{presets.levelList()->toolTip()};
        for (int column = 0; column < presets.model()->columnCount(); ++column) {
            if (!presets.grid()->isColumnHidden(column))
                shown << presets.model()->headerData(column, Qt::Horizontal).toString();
        }
        OptionsDialog options(context, prompter);
        shown << options.findChild<QCheckBox *>(QStringLiteral("showWinner"))->toolTip();
        StageWindow stage(context, prompter);
        stage.setAttribute(Qt::WA_DeleteOnClose, false);
        shown
            << stage.findChild<QMenu *>(QStringLiteral("stageMenu"))->actions().value(0)->toolTip();
        PhotoWinnersWindow photoWinners(context, prompter);
        shown << photoWinners.statisticsGrid()->toolTip();
        GridViewerWindow viewer(QueryTable{}, QStringLiteral("winners"));
        shown << viewer.grid()->accessibleDescription();
        shown << StoreMessages::queryResult(SqlError{QStringLiteral("no such table: wz"), {}});
        shown << Congratulation::composeBatch(24, levelNames(context).value(2), true);
        shown << Settings::designTitle(TitleId::Vice1);
        shown << OutputFileCheck::beforeRun(QStringLiteral("/nowhere/out.xls"),
                                            QStringLiteral("out.xls"))
                     .text();
        // The console and the audit sheet name a row's event alike.
        JournalEntry row;
        row.kind = DrawJournal::kindWithNote(DrawJournal::voidedToPool, QStringLiteral("absent"));
        row.mode = DrawJournal::modeName(PoolKind::Texts);
        shown << DrawJournal::shownEvent(row);
        row.kind = DrawJournal::stop;
        row.mode = DrawJournal::modeName(PoolKind::Photos);
        shown << DrawJournal::shownEvent(row);
        QCOMPARE(shown, expected);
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
