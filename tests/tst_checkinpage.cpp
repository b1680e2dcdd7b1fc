#include "app/widgets/StageWindow.h"
#include "base/Settings.h"
#include "context/AppContext.h"
#include "remote/CheckinAnswers.h"
#include "remote/CheckinDesk.h"
#include "remote/CheckinPageTexts.h"
#include "remote/CheckinProtocol.h"
#include "remote/WebRemote.h"
#include "stage/DrawController.h"
#include "stage/OperatorChoices.h"
#include "store/AwardLevelStore.h"
#include "store/CandidateStore.h"
#include "store/CheckinStore.h"
#include "store/PairingKeyStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "support/ScriptedPrompter.h"
#include "support/StageFixture.h"
#include "support/StoreChecks.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>

namespace {
const QString doorPrize = QStringLiteral("Door prize");

struct Guest {
    const char *id;
    const char *name;
};
// Two people share a name, so that a name alone can be ambiguous.
constexpr Guest guests[] = {{"E1001", "Ann Lee"}, {"E1002", "Bob Stone"}, {"E1003", "Cai Yun"},
                            {"E1004", "Dan Wu"},  {"E1005", "Dan Wu"},    {"E1006", "Eve Park"}};

// Chinese for the page's texts, standing in for the program's translation so that the page's
// switch is seen to change every text whatever the translation holds yet.
class ChineseTexts : public QTranslator {
public:
    static inline const QHash<QString, QString> texts{
        {QStringLiteral("Check-in"), QStringLiteral("签到")},
        {QStringLiteral("Welcome"), QStringLiteral("欢迎")},
        {QStringLiteral("Employee id or name"), QStringLiteral("工号或姓名")},
        {QStringLiteral("Check in"), QStringLiteral("签到")},
        {QStringLiteral("Checking in…"), QStringLiteral("正在签到…")},
        {QStringLiteral("You are checked in"), QStringLiteral("您已签到")},
        {QStringLiteral("Check in someone else"), QStringLiteral("为其他人签到")},
        {QStringLiteral("Please type your employee id or your name."),
         QStringLiteral("请输入您的工号或姓名。")},
        {QStringLiteral("Not found. Check the id and try again, or ask at the desk."),
         QStringLiteral("未找到。请核对工号后重试，或到签到台询问。")},
        {QStringLiteral("Several people have this name. Please type your employee id."),
         QStringLiteral("有多人同名，请输入您的工号。")},
        {QStringLiteral("Too many tries. Please wait a minute, then try again."),
         QStringLiteral("尝试次数过多，请稍候一分钟再试。")},
        {QStringLiteral("Please scan the QR code at the entrance again."),
         QStringLiteral("请重新扫描入口处的二维码。")},
        {QStringLiteral("Your check-in could not be recorded. Please ask at the desk."),
         QStringLiteral("签到未能记录，请到签到台询问。")},
        {QStringLiteral("This phone has already checked in %1."),
         QStringLiteral("这部手机已为%1签到。")},
        {QStringLiteral("That did not work. Please try again, or ask at the desk."),
         QStringLiteral("未能完成，请重试，或到签到台询问。")},
        {QStringLiteral("No answer. Check this phone's connection and try again."),
         QStringLiteral("没有响应。请检查手机网络后重试。")},
    };

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return qstrcmp(context, "CheckinPageTexts") == 0 ? texts.value(QString::fromUtf8(source))
                                                         : QString();
    }
};

// Translates two texts only: one plainly, one with mark-up and a closing script tag, as a
// careless translation could.
class PartialTranslator : public QTranslator {
public:
    static inline const QString markup = QStringLiteral("</script><img src=x onerror=alert(1)>&");
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        if (qstrcmp(source, "Check in") == 0)
            return QStringLiteral("签到");
        return qstrcmp(source, "Welcome") == 0 ? markup : QString();
    }
};

QByteArray shippedPage()
{
    QFile file(QStringLiteral(":/checkin/index.html"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject tablesIn(const QByteArray &page)
{
    static const QRegularExpression table(
        QStringLiteral("<script id=\"texts\" type=\"application/json\">(.*?)</script>"));
    return QJsonDocument::fromJson(table.match(QString::fromUtf8(page)).captured(1).toUtf8())
        .object();
}

// The page in headless Chromium, one step at a time (tests/browser/checkin_page.py), while this
// process's event loop keeps the stage's server answering.
class PhonePage {
public:
    PhonePage()
    {
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {qEnvironmentVariable("CHECKIN_PAGE_SCRIPT")});
    }
    ~PhonePage()
    {
        m_process.write("{\"quit\":true}\n");
        if (!m_process.waitForFinished(20000))
            m_process.kill();
    }
    PhonePage(const PhonePage &) = delete;
    PhonePage &operator=(const PhonePage &) = delete;

    // What the page shows after the step; empty (with a warning saying why) when it failed.
    QJsonObject step(const QJsonObject &command)
    {
        m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
        if (!QTest::qWaitFor([this] { return m_process.canReadLine(); }, 60000)) {
            qWarning("the page script did not answer: %s",
                     m_process.readAllStandardError().constData());
            return {};
        }
        const QJsonObject answer = QJsonDocument::fromJson(m_process.readLine()).object();
        m_errors = answer.value(QStringLiteral("errors")).toArray();
        if (!answer.value(QStringLiteral("ok")).toBool()) {
            qWarning("the page script failed: %s",
                     qPrintable(answer.value(QStringLiteral("error")).toString()));
            return {};
        }
        return answer.value(QStringLiteral("page")).toObject();
    }
    QJsonObject step(const char *name, const QJsonValue &value)
    {
        return step(QJsonObject{{QLatin1String(name), value}});
    }

    // What the browser reported during the last step: script errors, policy violations.
    QJsonArray errors() const { return m_errors; }

private:
    QProcess m_process;
    QJsonArray m_errors;
};

QString shown(const QJsonObject &page, const char *place)
{
    return page.value(QLatin1String(place)).toString();
}
} // namespace

// The check-in page in a real browser the size of a phone against a real stage: what a guest
// sees, and what the operator's side recorded. One browser session runs through the cases in
// order, since a session is slow to start: each case goes on from where the last one left the
// page.
class TestCheckinPage : public QObject {
    Q_OBJECT

private:
    StageFixture m_fixture;
    std::unique_ptr<StageWindow> m_stage;
    std::unique_ptr<PhonePage> m_page;
    QJsonObject m_english = CheckinPageTexts::english();
    QJsonObject m_chinese = CheckinPageTexts::chinese(ChineseTexts());

    DrawStore &store() { return m_fixture.context().store(); }

    qint64 present() { return VALUE(CheckinStore(store()).presentCount(PoolKind::Texts)); }

    QString pageUrl(const QString &key)
    {
        return CheckinProtocol::pageUrl(QStringLiteral("127.0.0.1"),
                                        m_stage->webRemote()->server().port(), key);
    }

    QString key() { return VALUE(store().pairing().checkinKey()); }

    // Pictures for a person to look at, when the run asks for them.
    void shoot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("CHECKIN_PAGE_SHOTS");
        if (folder.isEmpty())
            return;
        const QString path = folder + QStringLiteral("/checkin-%1.png").arg(name);
        QVERIFY(!m_page->step("screenshot", path).isEmpty());
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString script = qEnvironmentVariable("CHECKIN_PAGE_SCRIPT");
        QVERIFY2(QFile::exists(script), qPrintable(script));
        for (const char *program : {"/usr/bin/chromium", "/usr/bin/chromedriver"})
            QVERIFY2(QFile::exists(QString::fromLatin1(program)), program);

        m_fixture.setUp("[prize]\nmode=1\nbgs1=1\nbgs2=1\n");
        STORE_OK(m_fixture.context().openDatabase());
        for (const Guest &guest : guests) {
            const QString name = QString::fromUtf8(guest.name);
            const qint64 id = VALUE(store().texts().addText(name));
            STORE_OK(CandidateStore(store()).setFields(
                PoolKind::Texts, id, {QString::fromUtf8(guest.id), name, {}, {}}));
        }
        const qint64 level = VALUE(store().levels().addAwardLevel(doorPrize, std::nullopt));
        AwardLevelStore::LevelSettings presentOnly;
        presentOnly.presentOnly = true;
        STORE_OK(store().levels().setSettings(level, presentOnly));
        m_stage = m_fixture.showStage();
        QVERIFY(m_stage->webRemote() && m_stage->webRemote()->server().isListening());
        m_page = std::make_unique<PhonePage>();
    }

    void cleanupTestCase()
    {
        m_page.reset();
        m_stage.reset();
        m_fixture.tearDown();
    }

    // Every id the page asks for is in the table and every text of the table is used: a
    // mistyped id would leave that text English without anyone noticing.
    void thePageAndTheTablesNameTheSameTexts()
    {
        static const QRegularExpression used(
            QStringLiteral("(?:data-t=\"|\\b(?:t|say)\\(\")(\\w+)"));
        QSet<QString> ids;
        for (const QRegularExpressionMatch &match :
             used.globalMatch(QString::fromUtf8(shippedPage())))
            ids.insert(match.captured(1));
        const QStringList keys = m_english.keys();
        QCOMPARE(ids, QSet<QString>(keys.begin(), keys.end()));
    }

    // The English table is the source texts; the Chinese one takes what the translation has,
    // English where it has nothing, and a translated text stays data whatever it holds.
    void bothTablesGoInlineAndStayData()
    {
        const QByteArray page = shippedPage();
        const QByteArray served = CheckinPageTexts::localize(page, PartialTranslator());
        QCOMPARE(served.count("</script>"), page.count("</script>"));
        QVERIFY(!served.contains("<img src=x"));
        const QJsonObject tables = tablesIn(served);
        QCOMPARE(tables.value(QStringLiteral("en")).toObject(), m_english);
        QJsonObject chinese = m_english;
        chinese.insert(QStringLiteral("submit"), QStringLiteral("签到"));
        chinese.insert(QStringLiteral("welcome"), PartialTranslator::markup);
        QCOMPARE(tables.value(QStringLiteral("zh")).toObject(), chinese);
    }

    // The stage serves the page with the program's own Chinese beside the English.
    void theStageServesBothTables()
    {
        QTranslator program;
        QVERIFY(program.load(QStringLiteral(":/i18n/morvestalinque_zh_CN.qm")));
        const QJsonObject page = m_page->step("open", pageUrl(key()));
        QVERIFY(!page.isEmpty());
        const QJsonObject tables = page.value(QStringLiteral("tables")).toObject();
        QCOMPARE(tables.value(QStringLiteral("en")).toObject(), m_english);
        QCOMPARE(tables.value(QStringLiteral("zh")).toObject(), CheckinPageTexts::chinese(program));
    }

    // Without its key, or with a wrong one, the page can do nothing but send the guest back to
    // the QR code.
    void withoutTheKeyThePageAsksToScanAgain()
    {
        const QString rescan = m_english.value(QStringLiteral("rescan")).toString();
        QJsonObject page = m_page->step("open", pageUrl({}).section(u'#', 0, 0));
        QCOMPARE(shown(page, "rescan"), rescan);
        QVERIFY(!page.value(QStringLiteral("form")).toBool());

        page = m_page->step("open", pageUrl(QStringLiteral("0123456789abcdef0123456789abcdef")));
        QVERIFY(page.value(QStringLiteral("form")).toBool());
        page = m_page->step("checkin", QStringLiteral("E1001"));
        QCOMPARE(shown(page, "rescan"), rescan);
        QCOMPARE(present(), qint64(0));
    }

    // A guest checks in by id: the name shows big and the operator's count rises; a reopened
    // page still says so, and offers no form. Before that, what the desk refuses is said in
    // the guest's words, without a hint of who is on the list.
    void aGuestChecksInById()
    {
        QJsonObject page = m_page->step("open", pageUrl(key()));
        QCOMPARE(shown(page, "view"), QStringLiteral("form"));
        QCOMPARE(shown(page, "lang"), QStringLiteral("en"));
        QCOMPARE(shown(page, "label"), m_english.value(QStringLiteral("label")).toString());
        QCOMPARE(shown(page, "submit"), m_english.value(QStringLiteral("submit")).toString());
        shoot(QStringLiteral("form-en"));

        const QList<std::pair<QString, QString>> refused{
            {QStringLiteral("E9999"), QStringLiteral("notFound")},
            {QStringLiteral("dan wu"), QStringLiteral("several")},
            {QStringLiteral("   "), QStringLiteral("empty")},
        };
        for (const auto &[typed, id] : refused) {
            page = m_page->step("checkin", typed);
            QCOMPARE(shown(page, "message"), m_english.value(id).toString());
            QVERIFY(page.value(QStringLiteral("form")).toBool());
            QVERIFY(!shown(page, "text").contains(QStringLiteral("Dan Wu")));
            if (id == QStringLiteral("notFound"))
                shoot(QStringLiteral("error-en"));
        }
        QCOMPARE(present(), qint64(0));

        page = m_page->step("checkin", QStringLiteral("E1002"));
        QVERIFY(page.value(QStringLiteral("sawBusy")).toBool());
        QCOMPARE(shown(page, "guest"), QStringLiteral("Bob Stone"));
        QCOMPARE(shown(page, "done"), m_english.value(QStringLiteral("done")).toString());
        QVERIFY(!page.value(QStringLiteral("form")).toBool());
        QVERIFY(page.value(QStringLiteral("another")).isNull());
        QCOMPARE(present(), qint64(1));
        QCOMPARE(VALUE(CheckinStore(store()).arrivals(PoolKind::Texts)).constFirst().via,
                 CheckinStore::byPage);
        QVERIFY2(m_page->errors().isEmpty(), QJsonDocument(m_page->errors()).toJson().constData());
        shoot(QStringLiteral("done-en"));

        page = m_page->step("reload", true);
        QCOMPARE(shown(page, "guest"), QStringLiteral("Bob Stone"));
        QCOMPARE(shown(page, "done"), m_english.value(QStringLiteral("done")).toString());
        QVERIFY(!page.value(QStringLiteral("form")).toBool());
    }

    // A page that checked in one guest checks in nobody else, even if it forgot whom it checked
    // in; with the operator's switch off, a helper at the door checks in one after another.
    void onePhoneChecksInOneGuestUnlessSwitchedOff()
    {
        m_page->step("forget", QStringLiteral("checkinName"));
        QJsonObject page = m_page->step("reload", true);
        QVERIFY(page.value(QStringLiteral("form")).toBool());
        page = m_page->step("checkin", QStringLiteral("E1003"));
        QCOMPARE(shown(page, "message"),
                 m_english.value(QStringLiteral("oneGuest")).toString().arg("Bob Stone"));
        QCOMPARE(present(), qint64(1));

        QVERIFY(m_fixture.context().settings().saveCheckinOneGuestPerDevice(false));
        page = m_page->step("checkin", QStringLiteral("e1003 "));
        QCOMPARE(shown(page, "guest"), QStringLiteral("Cai Yun"));
        QCOMPARE(shown(page, "another"), m_english.value(QStringLiteral("another")).toString());
        QCOMPARE(present(), qint64(2));

        page = m_page->step("another", true);
        QVERIFY(page.value(QStringLiteral("form")).toBool());
        QCOMPARE(shown(page, "typed"), QString());
        QVERIFY(page.value(QStringLiteral("message")).isNull());
    }

    // The guest's switch, or a phone set to Chinese, shows the Chinese table.
    void thePageSpeaksChinese()
    {
        m_stage->webRemote()->server().setCheckinPage(
            CheckinPageTexts::localize(shippedPage(), ChineseTexts()));
        QJsonObject page = m_page->step("reload", true);
        QCOMPARE(shown(page, "lang"), QStringLiteral("en"));
        page = m_page->step("another", true);
        page = m_page->step("language", QStringLiteral("zh"));
        QCOMPARE(shown(page, "lang"), QStringLiteral("zh-CN"));
        const QList<std::pair<const char *, const char *>> places{
            {"title", "title"}, {"welcome", "welcome"}, {"label", "label"}, {"submit", "submit"}};
        for (const auto &[place, id] : places)
            QCOMPARE(shown(page, place), m_chinese.value(QLatin1String(id)).toString());
        shoot(QStringLiteral("form-zh"));

        page = m_page->step("checkin", QStringLiteral("E9999"));
        QCOMPARE(shown(page, "message"), m_chinese.value(QStringLiteral("notFound")).toString());
        shoot(QStringLiteral("error-zh"));
        page = m_page->step("checkin", QStringLiteral("Ann Lee"));
        QCOMPARE(shown(page, "guest"), QStringLiteral("Ann Lee"));
        QCOMPARE(shown(page, "done"), m_chinese.value(QStringLiteral("done")).toString());
        QCOMPARE(shown(page, "another"), m_chinese.value(QStringLiteral("another")).toString());
        QCOMPARE(present(), qint64(3));
        shoot(QStringLiteral("done-zh"));

        // The guest's choice is remembered; without one, the phone's language decides.
        QCOMPARE(shown(m_page->step("reload", true), "lang"), QStringLiteral("zh-CN"));
        m_page->step("language", QStringLiteral("en"));
        m_page->step("forget", QStringLiteral("checkinLanguage"));
        page = m_page->step("browserLanguage", QStringLiteral("zh-CN"));
        QCOMPARE(shown(page, "lang"), QStringLiteral("zh-CN"));
        QCOMPARE(shown(page, "done"), m_chinese.value(QStringLiteral("done")).toString());
    }

    // A present-only level on the stage draws exactly those the page checked in: asked for
    // everyone, the stage offers to draw the three present, and draws them.
    void aPresentOnlyLevelDrawsThosePresent()
    {
        OperatorChoices &choices = m_stage->controller().choices();
        QVERIFY(choices.reload().isEmpty());
        QVERIFY(choices.chooseLevel(doorPrize));
        choices.setPerDraw(int(std::size(guests)));
        QCOMPARE(choices.perDraw(), int(std::size(guests)));
        m_fixture.prompter().confirmAnswers.enqueue(true);
        QVERIFY(m_stage->pressDrawButton()); // start
        QCOMPARE(m_fixture.prompter().questions,
                 QStringList{DrawController::drawEligibleLeftQuestion(doorPrize, 3)});
        QVERIFY(m_stage->pressDrawButton()); // stop
        QStringList won;
        for (const TextWinner &winner : VALUE(store().winners().textWinners()))
            if (winner.level == doorPrize)
                won.append(winner.text);
        won.sort();
        QCOMPARE(won, (QStringList{"Ann Lee", "Bob Stone", "Cai Yun"}));
    }

    // Guessing ids soon makes the desk wait, and the guest is told to wait too.
    void guessingIdsAsksTheGuestToWait()
    {
        QVERIFY(m_page->step("another", true).value(QStringLiteral("form")).toBool());
        const QString wait = m_chinese.value(QStringLiteral("tooMany")).toString();
        QString said;
        for (int i = 0; i < CheckinAnswers::unknownPerMinute && said != wait; ++i)
            said = shown(m_page->step("checkin", QStringLiteral("X%1").arg(i)), "message");
        QCOMPARE(said, wait);
        QCOMPARE(present(), qint64(3));
    }

    // A phone that loses the network is told, in its language, to try again.
    void aLostConnectionAsksToTryAgain()
    {
        m_stage->webRemote()->stop();
        const QJsonObject page = m_page->step("checkin", QStringLiteral("E1006"));
        QCOMPARE(shown(page, "message"), m_chinese.value(QStringLiteral("retry")).toString());
        QVERIFY(page.value(QStringLiteral("form")).toBool());
        QVERIFY(!page.value(QStringLiteral("busy")).toBool());
        QCOMPARE(present(), qint64(3));
    }
};

QTEST_MAIN(TestCheckinPage)
#include "tst_checkinpage.moc"
