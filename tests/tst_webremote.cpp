/*
 * Runs the browser remote end to end against a real stage, offscreen. A Page opens a WebSocket to
 * the remote, pairs with a hello carrying the key, sends presses and choices, and keeps every JSON
 * message it is pushed. Plain HTTP requests check what page is served, to whom, and in which
 * language. Each test builds a stage through openStage or the fixture, and cleanup destroys the
 * stage before tearing the fixture down. Other tests cover the message parser, the Connect
 * dialog's codes and key renewal, the phone app's UDP switch, the remote-url command, and how the
 * key is stored.
 */
#include "app/CommandLine.h"
#include "app/widgets/OperatorConsole.h"
#include "app/widgets/StageWindow.h"
#include "base/Language.h"
#include "base/Settings.h"
#include "context/AppContext.h"
#include "remote/RemoteCommands.h"
#include "remote/RemoteControl.h"
#include "remote/RemotePageTexts.h"
#include "remote/WebRemote.h"
#include "remote/WebRemoteProtocol.h"
#include "remote/widgets/BrowserPairingPanel.h"
#include "remote/widgets/ConnectDialog.h"
#include "remote/widgets/QrView.h"
#include "stage/ConsoleModel.h"
#include "stage/widgets/StageToolbar.h"
#include "store/AwardLevelStore.h"
#include "store/CandidateStore.h"
#include "store/DrawJournal.h"
#include "store/PairingKeyStore.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "support/ScriptedPrompter.h"
#include "support/StageFixture.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>
#include <QTranslator>
#include <QUdpSocket>
#include <QWebSocket>

namespace {
// One phone's page, as far as the protocol goes: a socket and everything it was told.
class Page : public QObject {
public:
    // Opens a socket to the remote on loopback at the given port and records every text message it
    // gets; connected() must be called before sending.
    explicit Page(quint16 port)
    {
        // The handler is connected before the socket opens, so a message pushed right after the
        // handshake is still recorded.
        connect(&socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
            // Text that is not a JSON object, including an array, becomes an empty object; it is
            // still appended, so received keeps one entry per message.
            received.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        // open() returns at once; the handshake finishes later in the event loop, which
        // connected() waits for.
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    }
    // Spins the event loop for up to five seconds; on failure the socket's error is logged, so the
    // failing QVERIFY in the caller has a cause.
    bool connected()
    {
        const bool ok = QTest::qWaitFor(
            [this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
        if (!ok)
            qWarning("page not connected: %s", qPrintable(socket.errorString()));
        return ok;
    }
    // QJsonDocument::toJson writes indented JSON by default, so the server is fed multi-line text.
    void send(const QJsonObject &message)
    {
        socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson()));
    }
    // A page must send this first: a press sent without it is denied and the socket closed, as
    // aWrongOrMissingKeyIsRefused shows.
    void hello(const QString &key) { send({{"type", "hello"}, {"key", key}}); }
    void press(const char *step) { send({{"type", "press"}, {"step", step}}); }
    // Waits for a message of the type that satisfies `test`; the last one that did, or an
    // empty object.
    QJsonObject waitFor(const QString &type,
                        const std::function<bool(const QJsonObject &)> &test = nullptr,
                        int timeoutMs = 5000)
    {
        QJsonObject found;
        // Timing out leaves `found` empty, which the caller checks.
        (void)QTest::qWaitFor(
            [&] {
                // The scan starts at `seen` and stops at the first match, moving `seen` past it.
                // For received = [state idle, state armed, state scrolling], waiting for
                // "scrolling" returns index 2 and sets seen to 3, so a later wait for "armed" no
                // longer finds index 1.
                for (qsizetype i = seen; i < received.size(); ++i) {
                    if (received[i].value("type").toString() == type &&
                        (!test || test(received[i]))) {
                        found = received[i];
                        seen = i + 1;
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return found;
    }
    // True once the socket is unconnected within five seconds, which is how the tests see the
    // server close a page.
    bool closed()
    {
        return QTest::qWaitFor(
            [this] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000);
    }

    // Owned by the page, so destroying a Page closes its connection; limitsHold relies on this.
    QWebSocket socket;
    // Every message in arrival order, including those waitFor skipped or already returned.
    QList<QJsonObject> received;
    // Index of the first message a later waitFor may return.
    qsizetype seen = 0;
};

// A message without a "state" field gives an empty string, so it matches no non-empty name.
bool inState(const QJsonObject &state, const char *name)
{
    return state.value("state").toString() == QLatin1String(name);
}

// The texts the served page carries inline, and the language it declares.
struct PageTexts {
    QString lang;
    QJsonObject table;
};

// Without DotMatchesEverything, `.` skips newlines, so the texts table must sit on one line. The
// lazy `.*?` ends at the first `</script>` after the texts tag, so a text that closed the element
// early would cut the table short and make it unreadable.
PageTexts textsIn(const QByteArray &page)
{
    static const QRegularExpression lang(QStringLiteral("<html lang=\"([^\"]*)\">"));
    static const QRegularExpression table(
        QStringLiteral("<script id=\"texts\" type=\"application/json\">(.*?)</script>"));
    const QString text = QString::fromUtf8(page);
    return {lang.match(text).captured(1),
            QJsonDocument::fromJson(table.match(text).captured(1).toUtf8()).object()};
}

// Gives one of the page's texts mark-up and a closing script tag, as a careless translation
// could.
class MarkupTranslator : public QTranslator {
public:
    // Closes a script element, adds an element with an inline handler, and ends in a bare
    // ampersand, so both the HTML and the script contexts are tried.
    static inline const QString markup = QStringLiteral("</script><img src=x onerror=alert(1)>&");
    // The translator loads no file, so it reports itself as non-empty for the application to
    // consult it.
    bool isEmpty() const override { return false; }
    // Only the "Winners" source in the RemotePageTexts context is changed; for any other text the
    // empty result leaves Qt to fall back to the source text.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return qstrcmp(context, "RemotePageTexts") == 0 && qstrcmp(source, "Winners") == 0
                   ? markup
                   : QString();
    }
};
} // namespace

// The browser remote against a real stage, offscreen, on free ports.
class TestWebRemote : public QObject {
    Q_OBJECT

private:
    // Provides the temporary program folder, the context, and the scripted prompter that answers
    // the stage's questions.
    StageFixture m_fixture;
    // Built on the fixture's context; cleanup destroys it before the fixture is torn down.
    std::unique_ptr<StageWindow> m_stage;

    DrawStore &store() { return m_fixture.context().store(); }
    quint16 webPort() { return m_stage->webRemote()->server().port(); }
    // The key currently in the database, read fresh on each call so a renewed key shows up.
    QString key() { return store().pairing().remoteKey().value(); }

    // Sets the fixture up with the given ini text, opens the database, and adds `photos` rows
    // named "Guest 0", "Guest 1" and so on before the stage is shown. The QVERIFYs confirm the web
    // remote exists and listens, which every later webPort() call needs.
    void openStage(const QByteArray &ini, int photos)
    {
        m_fixture.setUp(ini);
        STORE_OK(m_fixture.context().openDatabase());
        for (int i = 0; i < photos; ++i)
            STORE_OK(store().photos().insertPhoto(QStringLiteral("Guest %1").arg(i),
                                                  QStringLiteral("/g%1.jpg").arg(i), {}));
        m_stage = m_fixture.showStage();
        QVERIFY(m_stage->webRemote());
        QVERIFY(m_stage->webRemote()->server().isListening());
    }
    // Returns a page that is connected and paired: the first state message after the hello proves
    // the key was accepted. That message stays in `received`, and `seen` has moved past it.
    std::unique_ptr<Page> pairedPage()
    {
        auto page = std::make_unique<Page>(webPort());
        // QVERIFY returns from its enclosing function, which would not compile here, since this
        // one returns a pointer; the void lambda gives the macro a function it can return from.
        [&] { QVERIFY(page->connected()); }();
        page->hello(key());
        [&] { QVERIFY(!page->waitFor("state").isEmpty()); }();
        return page;
    }

private Q_SLOTS:
    // Runs after each test function, so each test starts without a stage; the stage goes first
    // because it was built on the fixture's context.
    void cleanup()
    {
        m_stage.reset();
        m_fixture.tearDown();
    }

    // Each row pairs a raw message with the kind the parser must give it. Any step outside the
    // known ones, a non-integer or out-of-range count, a key that is not text, text that is not
    // JSON, or a top-level array must all come out Invalid.
    void commandsParse_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("kind");
        using Kind = WebCommand::Kind;
        QTest::newRow("hello") << QByteArray(R"({"type":"hello","key":"ab"})") << int(Kind::Hello);
        QTest::newRow("press") << QByteArray(R"({"type":"press","step":"draw"})")
                               << int(Kind::Press);
        QTest::newRow("level") << QByteArray(R"({"type":"level","name":"Gold"})")
                               << int(Kind::Level);
        QTest::newRow("per draw") << QByteArray(R"({"type":"perDraw","value":3})")
                                  << int(Kind::PerDraw);
        QTest::newRow("unknown step")
            << QByteArray(R"({"type":"press","step":"go"})") << int(Kind::Invalid);
        QTest::newRow("fraction") << QByteArray(R"({"type":"perDraw","value":2.5})")
                                  << int(Kind::Invalid);
        // 1e30 is far beyond a 32-bit int, while 2147483647, the largest int, is still a valid
        // count.
        QTest::newRow("beyond an int")
            << QByteArray(R"({"type":"perDraw","value":1e30})") << int(Kind::Invalid);
        QTest::newRow("most an int holds")
            << QByteArray(R"({"type":"perDraw","value":2147483647})") << int(Kind::PerDraw);
        QTest::newRow("key not text")
            << QByteArray(R"({"type":"hello","key":7})") << int(Kind::Invalid);
        QTest::newRow("not JSON") << QByteArray("press start") << int(Kind::Invalid);
        QTest::newRow("an array") << QByteArray(R"([{"type":"hello"}])") << int(Kind::Invalid);
    }
    void commandsParse()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, kind);
        // The kind is compared as an int, since the data rows store it that way.
        QCOMPARE(int(WebRemoteProtocol::parse(message).kind), kind);
        QVERIFY(WebRemoteProtocol::keyMatches(QStringLiteral("00ff"), QStringLiteral("00ff")));
        QVERIFY(!WebRemoteProtocol::keyMatches(QStringLiteral("00fe"), QStringLiteral("00ff")));
        // Two empty keys do not match, so an empty stored key pairs no page.
        QVERIFY(!WebRemoteProtocol::keyMatches(QString(), QString()));
    }

    // The page is served only at "/" and only to senders the filter admits; a refused sender
    // cannot open a WebSocket either.
    void thePageIsServedToAllowedSendersOnly()
    {
        openStage("[prize]\nmode=0\n", 1);
        QNetworkAccessManager http;
        // Fetches a path from the remote and returns its status and body; (-1, empty) means no
        // answer within five seconds.
        const auto get = [&](const QString &path) {
            QNetworkReply *reply = http.get(QNetworkRequest(
                QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(webPort()).arg(path))));
            if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000))
                return std::pair<int, QByteArray>(-1, QByteArray());
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QByteArray body = reply->readAll();
            reply->deleteLater();
            return std::pair(status, body);
        };
        const auto [status, body] = get(QStringLiteral("/"));
        QCOMPARE(status, 200);
        QVERIFY(body.contains("<html"));
        // The key is not in the page: it comes from the address's fragment.
        QVERIFY(!body.contains(key().toLatin1()));
        // Any path other than the page gets 404, even one named like a database file.
        QCOMPARE(get(QStringLiteral("/db.sqlite")).first, 404);
        // A filter with no subnets admits no sender, loopback included, so the same request that
        // got 200 now gets 403.
        m_stage->webRemote()->setSenderFilter(SenderFilter(QList<SenderFilter::Subnet>{}));
        QCOMPARE(get(QStringLiteral("/")).first, 403);
        // The stranger never sends a hello: the server closes its socket on the sender check
        // alone.
        Page stranger(webPort());
        QVERIFY(stranger.closed());
    }

    // The page comes in the program's language: its texts inline, its language declared.
    void thePageSpeaksTheProgramsLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("lang");
        // Rows give the expected "lang" attribute and the four texts in the order of `ids` in the
        // test.
        QTest::addColumn<QStringList>("texts"); // rescan, perDraw, pool, levelCount
        QTest::newRow("english") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral("en")
                                 << QStringList{QStringLiteral("Scan the QR code again"),
                                                QStringLiteral("Winners per draw"),
                                                QStringLiteral("%1 left in the pool"),
                                                QStringLiteral("%1 of %2")};
        QTest::newRow("chinese") << QLocale(QLocale::Chinese, QLocale::China)
                                 << QStringLiteral("zh-CN")
                                 << QStringList{QStringLiteral("请重新扫描二维码"),
                                                QStringLiteral("每次抽取人数"),
                                                QStringLiteral("奖池剩余 %1"),
                                                QStringLiteral("%1 / %2")};
    }
    void thePageSpeaksTheProgramsLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, lang);
        QFETCH(QStringList, texts);
        // The scope guard puts English back even when a QCOMPARE returns early, since later tests
        // compare English texts.
        QVERIFY(Language::install(*qApp, locale));
        const auto english = qScopeGuard(
            [] { Language::install(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)); });
        openStage("[prize]\nmode=0\n", 1);
        QNetworkAccessManager http;
        QNetworkReply *reply =
            http.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(webPort()))));
        QVERIFY(QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000));
        // The reply is read only after it finished, so the whole page is in one read.
        const PageTexts served = textsIn(reply->readAll());
        reply->deleteLater();
        QCOMPARE(served.lang, lang);
        const QStringList ids{QStringLiteral("rescan"), QStringLiteral("perDraw"),
                              QStringLiteral("pool"), QStringLiteral("levelCount")};
        for (qsizetype i = 0; i < ids.size(); ++i)
            QCOMPARE(served.table.value(ids[i]).toString(), texts[i]);
        // Beyond the four sampled texts, the whole served table must equal the table for the
        // installed language.
        QCOMPARE(served.table, RemotePageTexts::table());
    }

    // Every id the page asks for is in the table and every text of the table is used: a
    // mistyped id would leave that text English without anyone noticing.
    void thePageAndTheTableNameTheSameTexts()
    {
        // The page is read straight from the resources, not served, so only its own source is
        // scanned.
        QFile file(QStringLiteral(":/remote/index.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        // Catches ids in five forms: data-t="id", data-t-label="id", t("id"), has("id") and
        // texts.id. For `t("pool")` the capture is "pool".
        static const QRegularExpression used(
            QStringLiteral("(?:data-t(?:-label)?=\"|\\bt\\(\"|has\\(\"|texts\\.)(\\w+)"));
        QSet<QString> ids;
        for (const QRegularExpressionMatch &match : used.globalMatch(page))
            ids.insert(match.captured(1));
        const QStringList keys = RemotePageTexts::table().keys();
        // Comparing sets checks both ways: an id the table lacks and a table entry the page never
        // uses both fail.
        QCOMPARE(ids, QSet<QString>(keys.begin(), keys.end()));
    }

    // A translated text is data: mark-up in it can neither end the table's script element nor
    // reach the page as mark-up.
    void aTextWithMarkupStaysData()
    {
        // The translator is local, so it is removed right after localize and before it goes out of
        // scope.
        QFile file(QStringLiteral(":/remote/index.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray page = file.readAll();
        MarkupTranslator translator;
        QVERIFY(qApp->installTranslator(&translator));
        const QByteArray served = RemotePageTexts::localize(page);
        qApp->removeTranslator(&translator);
        // An equal count of closing script tags means the translated text added none, so the
        // table's element still ends where the page puts it.
        QCOMPARE(served.count("</script>"), page.count("</script>"));
        QVERIFY(!served.contains("<img src=x"));
        // Read back through the JSON table, the text is exactly the mark-up again: it was escaped
        // as data, not altered.
        QCOMPARE(textsIn(served).table.value(QStringLiteral("winners")).toString(),
                 MarkupTranslator::markup);
    }

    // Pages without the right key are denied and closed and cannot move the draw; renewing the key
    // from the Connect dialog drops every paired page and makes the old key useless.
    void aWrongOrMissingKeyIsRefused()
    {
        openStage("[prize]\nmode=0\n", 2);
        Page wrong(webPort());
        QVERIFY(wrong.connected());
        // A key in the stored key's form of 32 hex digits, which must not pair a page unless it is
        // the stored one.
        wrong.hello(QStringLiteral("0123456789abcdef0123456789abcdef"));
        QVERIFY(!wrong.waitFor("denied").isEmpty());
        QVERIFY(wrong.closed());

        Page noHello(webPort());
        QVERIFY(noHello.connected());
        noHello.press("start");
        QVERIFY(!noHello.waitFor("denied").isEmpty());
        QVERIFY(noHello.closed());
        // Neither refused page moved the draw out of Idle.
        QCOMPARE(m_stage->controller().state(), DrawController::State::Idle);

        // The Connect dialog shows one address per interface; its "New key" unpairs every page,
        // once the operator says yes.
        auto paired = pairedPage();
        QCOMPARE(m_stage->webRemote()->pairedPages(), 1);
        const QString before = key();
        // The dialog takes its address list from the lambda below, so the URLs it shows can be
        // predicted.
        const QStringList addresses{QStringLiteral("192.0.2.7"), QStringLiteral("10.0.0.5")};
        ConnectDialog dialog(m_fixture.context(), m_fixture.prompter(), m_stage.get(),
                             [&] { return addresses; });
        dialog.showBrowserPairing(m_stage->webRemote());
        // The URLs expected for key k, in the order of `addresses`.
        const auto urls = [&](const QString &k) {
            return QStringList{WebRemoteProtocol::pageUrl(addresses[0], webPort(), k),
                               WebRemoteProtocol::pageUrl(addresses[1], webPort(), k)};
        };
        QCOMPARE(dialog.browserPairing()->shownUrls(), urls(before));
        QCOMPARE(dialog.findChildren<QrView *>(QStringLiteral("browserCode")).size(), 2);
        auto *newKey = dialog.findChild<QPushButton *>(QStringLiteral("newKeyButton"));
        newKey->click(); // the scripted answer is "No"
        // The question is asked, and recorded by the prompter, even when the answer is no.
        QCOMPARE(m_fixture.prompter().questions,
                 QStringList{QStringLiteral("Make a new key? Every browser paired now is "
                                            "disconnected and must scan the new code.")});
        QCOMPARE(key(), before);
        QCOMPARE(dialog.browserPairing()->shownUrls(), urls(before));
        // Gives a declined renewal time to reach the page; nothing may change, neither the paired
        // count nor a denial sent to it.
        QTest::qWait(200);
        QCOMPARE(m_stage->webRemote()->pairedPages(), 1);
        QVERIFY(paired->received.constLast().value("type").toString() != QStringLiteral("denied"));
        // Queues a yes, so the next confirmation the dialog asks for is accepted.
        m_fixture.prompter().confirmAnswers.enqueue(true);
        newKey->click();
        // Accepted, the renewal sends the paired page a denial and closes it before any new page
        // connects.
        QVERIFY(!paired->waitFor("denied").isEmpty());
        QVERIFY(paired->closed());
        QCOMPARE(m_stage->webRemote()->pairedPages(), 0);
        QVERIFY(key() != before);
        QCOMPARE(dialog.browserPairing()->shownUrls(), urls(key()));
        Page again(webPort());
        QVERIFY(again.connected());
        // The key from before the renewal is refused like any wrong key.
        again.hello(before);
        QVERIFY(!again.waitFor("denied").isEmpty());
    }

    // On a screen the audience may see, the codes wait behind "Show code": until then no
    // widget holds the key, and a new key keeps them covered.
    void theCodesWaitBehindShowCode()
    {
        openStage("[prize]\nmode=0\n", 2);
        const QString before = key();
        const QStringList addresses{QStringLiteral("192.0.2.7"), QStringLiteral("10.0.0.5")};
        ConnectDialog dialog(m_fixture.context(), m_fixture.prompter(), m_stage.get(),
                             [&] { return addresses; });
        dialog.showBrowserPairing(m_stage->webRemote(), BrowserPairingPanel::Codes::Covered);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // True when any label's text contains k or any QR view exists, since a code carries the
        // full page URL with its key.
        const auto holdsKey = [&dialog](const QString &k) {
            QStringList texts;
            for (const QLabel *label : dialog.findChildren<QLabel *>())
                texts.append(label->text());
            return texts.join(QLatin1Char('\n')).contains(k) ||
                   !dialog.findChildren<QrView *>(QStringLiteral("browserCode")).isEmpty();
        };
        QVERIFY(dialog.browserPairing()->codesCovered());
        QVERIFY(dialog.browserPairing()->shownUrls().isEmpty());
        QVERIFY(!holdsKey(before));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("codeWarning"))->text(),
                 QStringLiteral("Anyone who sees this code can control the draw"));
        auto *show = dialog.findChild<QPushButton *>(QStringLiteral("showCodeButton"));
        QVERIFY(show->isVisible());
        QCOMPARE(show->text(), QStringLiteral("Show code"));

        // A renewal while the codes are covered must not uncover them or place the new key in any
        // widget.
        m_fixture.prompter().confirmAnswers.enqueue(true);
        dialog.findChild<QPushButton *>(QStringLiteral("newKeyButton"))->click();
        const QString renewed = key();
        QVERIFY(renewed != before);
        QVERIFY(dialog.browserPairing()->codesCovered());
        QVERIFY(!holdsKey(renewed));

        // The size while covered, to check that revealing the codes grows the dialog.
        const QSize covered = dialog.size();
        // A real mouse click on the visible button; the checks after it poll, since the reveal may
        // finish only after events run.
        QTest::mouseClick(show, Qt::LeftButton);
        QTRY_VERIFY(!dialog.browserPairing()->codesCovered());
        QTRY_COMPARE(dialog.findChildren<QrView *>(QStringLiteral("browserCode")).size(), 2);
        QCOMPARE(dialog.browserPairing()->shownUrls(),
                 (QStringList{WebRemoteProtocol::pageUrl(addresses[0], webPort(), renewed),
                              WebRemoteProtocol::pageUrl(addresses[1], webPort(), renewed)}));
        // Once the codes are shown the button is gone from the dialog's children, so they cannot
        // be covered again through it.
        QTRY_VERIFY(dialog.findChild<QPushButton *>(QStringLiteral("showCodeButton")) == nullptr);
        // The dialog grew to hold the codes and the printed addresses whole.
        QVERIFY(dialog.height() > covered.height());
        // Each printed address is at least as wide as its size hint, so none is cut short.
        for (const QLabel *url : dialog.findChildren<QLabel *>(QStringLiteral("browserUrl")))
            QVERIFY(url->width() >= url->sizeHint().width());
    }

    // The phone app's datagrams carry no key: its channel has a switch that takes effect at
    // once, and while only browsers are in use the console suggests it.
    void thePhoneAppsChannelSwitchesOff()
    {
        // The hint shows only while a browser page is paired and the phone app has not been heard
        // from; it hides when the phone app is switched off or used.
        openStage("[prize]\nmode=0\n", 3);
        m_stage->openConsole();
        QVERIFY(QTest::qWaitForWindowExposed(m_stage->console()));
        const QLabel *hint = m_stage->console()->phoneHintLabel();
        const QLabel *pairing = m_stage->console()->pairingLabel();
        QVERIFY(hint->isHidden());
        auto page = pairedPage();
        QTRY_VERIFY(hint->isVisible());
        QCOMPARE(hint->text(),
                 QStringLiteral("Only browsers are in use. The phone app needs no key: anyone on "
                                "the network can run the draw through it. Switch it off under "
                                "Options, \"Draw with your mobile phone\"."));

        RemoteServer &server = m_stage->remoteControl()->server();
        const QHostAddress local(QHostAddress::LocalHost);
        // A non-zero bound port means the UDP channel listens on loopback.
        const quint16 before = server.boundPort(local);
        QVERIFY(before != 0);
        ConnectDialog dialog(m_fixture.context(), m_fixture.prompter(), m_stage.get(),
                             [] { return QStringList{QStringLiteral("192.0.2.7")}; });
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("phoneAppNote"))->text(),
                 QStringLiteral("The phone app needs no key: anyone on these networks can run "
                                "the draw with it. Switch it off when only browsers are used. "
                                "Takes effect at once."));
        auto *phoneSwitch = dialog.findChild<QCheckBox *>(QStringLiteral("phoneAppSwitch"));
        QVERIFY(phoneSwitch->isChecked());
        // Unchecking the switch saves the setting and stops the server at once. A fresh Settings
        // on the ini file reads the value as saved to disk.
        phoneSwitch->click();
        QVERIFY(!Settings(m_fixture.context().settings().iniFile()).udpEnabled());
        QVERIFY(!server.isListening());
        QTRY_VERIFY(hint->isHidden());
        QTRY_VERIFY(pairing->text().startsWith(QStringLiteral("Phone app: switched off\n")));
        {
            // Nothing holds the port now.
            QUdpSocket taker;
            // Binding with DontShareAddress succeeds only if nothing else holds the port; the
            // block ends here, so the test socket lets the port go again.
            QVERIFY(taker.bind(local, before, QAbstractSocket::DontShareAddress));
        }

        // Switched off, a draw from an allowed sender does nothing; the page still works.
        page->press("start");
        QTRY_COMPARE(m_stage->controller().state(), DrawController::State::Scrolling);
        QUdpSocket phone;
        QVERIFY(phone.bind(local, 0));
        // Sent to the port the server held before it was switched off; after 300 ms the draw must
        // not have moved and no reply may have come.
        phone.writeDatagram("Morvestalinque100", local, before);
        QTest::qWait(300);
        QCOMPARE(m_stage->controller().state(), DrawController::State::Scrolling);
        QVERIFY(!phone.hasPendingDatagrams());

        // Switched on again (as the phone tab does), it listens at once and is suggested off.
        QVERIFY(m_fixture.context().settings().saveUdpEnabled(true));
        QVERIFY(server.isListening());
        QTRY_VERIFY(hint->isVisible());
        // Read again, since the restarted server may be bound to a different port.
        const quint16 port = server.boundPort(local);
        QVERIFY(port != 0);
        // Replies go to the test's socket, so the wait below can see one.
        server.setReplyPort(phone.localPort());
        phone.writeDatagram("Morvestalinque100", local, port);
        // The phone app's datagram takes the draw from Scrolling to Revealed.
        QTRY_COMPARE(m_stage->controller().state(), DrawController::State::Revealed);
        QVERIFY(QTest::qWaitFor([&] { return phone.hasPendingDatagrams(); }, 3000));
        // Heard from, the phone app is in use: no more suggestion.
        QTRY_VERIFY(hint->isHidden());
        QVERIFY(pairing->text().startsWith(QStringLiteral("Phone app: 127.0.0.1 at ")));
    }

    void remoteUrlPrintsEveryAddress()
    {
        // Runs the command against a context on a temporary folder with no stage; the ini sets the
        // remote's port to 50123.
        TempProgramFolder folder;
        folder.writeFile(QStringLiteral("prize.ini"), "[Remote]\nport=50123\n");
        AppContext context(folder.folder());
        // The lambda supplies the addresses to print, one IPv4 and one IPv6.
        const CommandLine commands(RemoteCommands::all([] {
            return QStringList{QStringLiteral("192.0.2.7"), QStringLiteral("fe80::1")};
        }));
        QString output, errors;
        QTextStream out(&output), err(&errors);
        QCOMPARE(commands.run({QStringLiteral("remote-url")}, context, out, err), 0);
        const QString k = context.store().pairing().remoteKey().value();
        // One line per address: the IPv6 address goes in brackets, and the key follows "#k=" in
        // the fragment. The key is read from the same store after the command ran.
        QCOMPARE(
            output,
            QStringLiteral("http://192.0.2.7:50123/#k=%1\nhttp://[fe80::1]:50123/#k=%1\n").arg(k));
        // An extra argument is refused with exit code 2.
        QCOMPARE(
            commands.run({QStringLiteral("remote-url"), QStringLiteral("x")}, context, out, err),
            2);
        // With no address to print the command exits with 1.
        const CommandLine offline(RemoteCommands::all([] { return QStringList(); }));
        QCOMPARE(offline.run({QStringLiteral("remote-url")}, context, out, err), 1);
    }

    void switchedOffOrMistypedSenders()
    {
        // The extra senders list one valid subnet and one entry that is not an address.
        openStage("[prize]\nmode=0\n[UDP]\nAllowedSenders=10.9.0.0/16, bogus\n", 2);
        // A typo in the extra senders is said on the stage, not swallowed.
        QVERIFY(m_stage->findChild<QLabel *>(QStringLiteral("statusLabel"))
                    ->text()
                    .contains(QStringLiteral("bogus")));
        // The stage is destroyed before the setting is saved, so the new stage is built under the
        // saved setting.
        m_stage.reset();
        QVERIFY(m_fixture.context().settings().saveRemoteEnabled(false));
        // Built directly rather than through showStage; WA_DeleteOnClose is cleared so closing the
        // window cannot delete what the unique_ptr will delete.
        m_stage = std::make_unique<StageWindow>(m_fixture.context(), m_fixture.prompter());
        m_stage->setAttribute(Qt::WA_DeleteOnClose, false);
        // With the remote switched off, the stage has no web remote at all.
        QVERIFY(m_stage->webRemote() == nullptr);
        ConnectDialog dialog(m_fixture.context(), m_fixture.prompter(), m_stage.get(),
                             [] { return QStringList{QStringLiteral("192.0.2.7")}; });
        // Given no remote, the dialog shows a label saying the browser remote is off and shows no
        // URL.
        dialog.showBrowserPairing(nullptr);
        QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("browserRemoteOff")) != nullptr);
        QVERIFY(dialog.browserPairing()->shownUrls().isEmpty());
    }

    // Every change of the draw reaches a paired page as a state message, whether it came from a
    // stage key, the phone app or the page itself.
    void stateIsPushedWhoeverChangesTheStage()
    {
        openStage("[prize]\nmode=0\nShowWinner=0\n", 3);
        auto page = pairedPage();
        // The first message a paired page gets is the full state: idle, a "Start" caption and
        // three photos in the pool.
        QVERIFY(inState(page->received.constFirst(), "idle"));
        QCOMPARE(page->received.constFirst().value("caption").toString(), QStringLiteral("Start"));
        QCOMPARE(page->received.constFirst().value("pool").toInt(), 3);

        // A key on the stage.
        m_stage->controller().keyEnter();
        QVERIFY(!page->waitFor("state", [](auto &s) { return inState(s, "armed"); }).isEmpty());

        // A datagram from the phone app.
        QUdpSocket phone;
        QVERIFY(phone.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        const quint16 udp =
            m_stage->remoteControl()->server().boundPort(QHostAddress(QHostAddress::LocalHost));
        QVERIFY(udp != 0);
        // Replies go to the test's socket; only the state pushed to the page is checked here.
        m_stage->remoteControl()->setReplyPort(phone.localPort());
        // The phone app's datagram takes the armed draw on to Scrolling.
        phone.writeDatagram("Morvestalinque103", QHostAddress(QStringLiteral("127.0.0.1")), udp);
        const QJsonObject scrolling =
            page->waitFor("state", [](auto &s) { return inState(s, "scrolling"); });
        QVERIFY(!scrolling.isEmpty());
        QCOMPARE(scrolling.value("caption").toString(), QStringLiteral("Draw"));
        // While the draw scrolls, the page may not change its choices.
        QVERIFY(!scrolling.value("canChoose").toBool());

        // A press from the page reveals the winner; the page hears who it was.
        page->press("draw");
        const QJsonObject revealed =
            page->waitFor("state", [](auto &s) { return inState(s, "revealed"); });
        const QJsonArray winners = revealed.value("winners").toArray();
        QCOMPARE(winners.size(), 1);
        const QString name = winners.first().toObject().value("name").toString();
        // The winner the page was told of is the one stored under Third Prize; with one winner
        // drawn, the pool drops from three to two.
        QCOMPARE(store().winners().countPhotoWinners(QStringLiteral("Third Prize")).value(), 1);
        QCOMPARE(store().winners().photoWinners().value().first().name, name);
        QCOMPARE(revealed.value("pool").toInt(), 2);
        QCOMPARE(revealed.value("caption").toString(), QStringLiteral("Clear Screen"));
    }

    // The pages are read by the audience: with masking on they name a staff list's winner as
    // the stage does, masked; the console, the winners table and the journal keep the full text.
    void thePagesNameWinnersAsTheStageShowsThem_data()
    {
        // Each row runs the same draw once with MaskNames on and once without it.
        QTest::addColumn<bool>("masked");
        QTest::newRow("masked") << true;
        QTest::newRow("not masked") << false;
    }
    void thePagesNameWinnersAsTheStageShowsThem()
    {
        QFETCH(bool, masked);
        // The full text and its masked form; `hidden` is stored as the candidate's display value
        // in the setFields call below.
        const QString full = QStringLiteral("张三丰 13812345678");
        const QString hidden = QStringLiteral("张*丰 138****5678");
        // With mode=1 the draw here comes from the text pool, as the text winners checked below
        // show.
        m_fixture.setUp(masked ? "[prize]\nmode=1\nMaskNames=1\n" : "[prize]\nmode=1\n");
        STORE_OK(m_fixture.context().openDatabase());
        STORE_OK(store().texts().insertText(full));
        // The id of the text just inserted, the only one in the pool.
        const qint64 id = store().texts().textPoolIds().value().constFirst();
        STORE_OK(CandidateStore(store()).setFields(
            PoolKind::Texts, id,
            {QStringLiteral("E001"), QStringLiteral("张三丰"), {}, QStringLiteral("13812345678")},
            {}, hidden));
        // The text and its fields are stored before the stage is shown, so the stage starts with
        // them.
        m_stage = m_fixture.showStage();
        QVERIFY(m_stage->webRemote());
        auto page = pairedPage();
        page->press("start");
        QVERIFY(!page->waitFor("state", [](auto &s) { return inState(s, "scrolling"); }).isEmpty());
        page->press("draw");
        const QJsonObject revealed =
            page->waitFor("state", [](auto &s) { return inState(s, "revealed"); });
        const QJsonArray winners = revealed.value("winners").toArray();
        QCOMPARE(winners.size(), 1);
        const QString shown = masked ? hidden : full;
        QCOMPARE(winners.first().toObject().value("name").toString(), shown);
        // The page shows the same line the stage does.
        QCOMPARE(m_stage->controller().model().stageLines(), QStringList{shown});

        // Whatever the setting, the operator's console, the stored winner and the journal's last
        // stop entry keep the full text.
        QCOMPARE(ConsoleModel(m_stage->controller(), store()).revealedNames(), QStringList{full});
        QCOMPARE(store().winners().textWinners().value().constFirst().text, full);
        const QList<JournalEntry> journal = DrawJournal(store()).entries().value();
        QCOMPARE(journal.constLast().kind, DrawJournal::stop);
        QCOMPARE(journal.constLast().winners.constFirst().name, full);
    }

    // Two pages sending the same step at once move the draw one step, not two: the second start
    // does not draw, and the second draw does not clear or draw again.
    void twoPagesPressingAtOnceGiveOneAction()
    {
        openStage("[prize]\nmode=0\nShowWinner=0\n", 4);
        auto first = pairedPage();
        auto second = pairedPage();
        first->press("start");
        second->press("start");
        QVERIFY(
            !first->waitFor("state", [](auto &s) { return inState(s, "scrolling"); }).isEmpty());
        QVERIFY(
            !second->waitFor("state", [](auto &s) { return inState(s, "scrolling"); }).isEmpty());
        // A pause long enough for the second press to be handled, to show it did not move the draw
        // beyond Scrolling.
        QTest::qWait(200);
        QCOMPARE(m_stage->controller().state(), DrawController::State::Scrolling);
        first->press("draw");
        second->press("draw");
        QVERIFY(
            !second->waitFor("state", [](auto &s) { return inState(s, "revealed"); }).isEmpty());
        QTest::qWait(200);
        QCOMPARE(m_stage->controller().state(), DrawController::State::Revealed);
        // Only one photo winner is recorded for the two draw presses.
        QCOMPARE(store().winners().countPhotoWinners(QStringLiteral("Third Prize")).value(), 1);
    }

    void aRefusedStartCarriesTheQuotaMessage()
    {
        openStage("[prize]\nmode=0\n", 3);
        // Sets the Third Prize's amount to 1 in the jxmc table and records one winner for it, so
        // that prize is full before the page pairs.
        QVERIFY(QSqlQuery(store().database())
                    .exec(QStringLiteral("update jxmc set amount=1 where name='Third Prize'")));
        STORE_OK(store().winners().recordPoolPhotos(QStringLiteral("Third Prize"), {1}));
        auto page = pairedPage();
        page->press("start");
        const QJsonObject refused = page->waitFor("refused");
        QVERIFY(refused.value("message").toString().startsWith(QStringLiteral(
            "Third Prize: The number of people who have won the prize has reached")));
        // The press gets the draw as far as Armed; the refused start leaves it there.
        QCOMPARE(m_stage->controller().state(), DrawController::State::Armed);
        // Shown to the operator without a box in front of the audience.
        QVERIFY(m_fixture.prompter().shown.isEmpty());
    }

    void thePageChoosesLevelAndWinnersPerDraw()
    {
        // No photos are added; five text rows are inserted below instead.
        openStage("[prize]\nmode=1\n", 0);
        for (int i = 0; i < 5; ++i)
            STORE_OK(store().texts().insertText(QStringLiteral("Ticket %1").arg(i)));
        const auto first = store().levels().level(QStringLiteral("First Prize"));
        QVERIFY(first.ok() && first.value());
        AwardLevelStore::LevelSettings prize;
        prize.description = QStringLiteral("iPhone 16 · sponsored by Sales");
        // Only First Prize gets a description; the other levels keep none.
        STORE_OK(store().levels().setSettings(first.value()->id, prize));
        // The choices are reloaded so the first state the page gets carries the new description.
        QVERIFY(m_stage->controller().choices().reload().isEmpty());
        auto page = pairedPage();
        // The levels come with the first state message after the hello.
        const QJsonArray levels = page->received.constFirst().value("levels").toArray();
        QCOMPARE(levels.size(), 3);
        // Each level with its prize, as the operator wrote it.
        for (const QJsonValue level : levels) {
            const bool hasPrize = level["name"].toString() == QLatin1String("First Prize");
            QCOMPARE(level["description"].toString(), hasPrize ? prize.description : QString());
        }
        // Choosing a level by name; the answer is a state naming that level, and the stage's
        // controller agrees.
        page->send({{"type", "level"}, {"name", "First Prize"}});
        QVERIFY(!page->waitFor("state",
                               [](auto &s) {
                                   return s.value("level").toString() ==
                                          QLatin1String("First Prize");
                               })
                     .isEmpty());
        QCOMPARE(m_stage->controller().awardLevel(), QStringLiteral("First Prize"));
        // The per-draw count set from the page reaches the stage toolbar's spin box.
        page->send({{"type", "perDraw"}, {"value", 3}});
        QVERIFY(!page->waitFor("state", [](auto &s) { return s.value("perDraw").toInt() == 3; })
                     .isEmpty());
        QCOMPARE(m_stage->toolbar()->winnersBox()->value(), 3);
        // A level name the stage does not have is refused, not ignored.
        page->send({{"type", "level"}, {"name", "No such prize"}});
        QVERIFY(!page->waitFor("refused").isEmpty());

        // While the draw scrolls the choice is fixed.
        page->press("start");
        QVERIFY(!page->waitFor("state", [](auto &s) { return inState(s, "scrolling"); }).isEmpty());
        // Changing the level while the draw scrolls is refused, and the level stays First Prize.
        page->send({{"type", "level"}, {"name", "Second Prize"}});
        QVERIFY(!page->waitFor("refused").isEmpty());
        QCOMPARE(m_stage->controller().awardLevel(), QStringLiteral("First Prize"));
        page->press("draw");
        QVERIFY(!page->waitFor("state", [](auto &s) { return inState(s, "revealed"); }).isEmpty());
        // The draw used the count of three chosen from the page.
        QCOMPARE(store().winners().countTextWinners(QStringLiteral("First Prize")).value(), 3);
    }

    // The server caps paired pages, message size and command rate, closing or dropping what goes
    // beyond them.
    void limitsHold()
    {
        openStage("[prize]\nmode=0\n", 1);
        // More paired pages than allowed: the extra one is told why and closed.
        std::vector<std::unique_ptr<Page>> pages;
        // Fills every allowed slot with a paired page.
        for (int i = 0; i < WebRemoteServer::maxPages; ++i)
            pages.push_back(pairedPage());
        QCOMPARE(m_stage->webRemote()->pairedPages(), WebRemoteServer::maxPages);
        Page extra(webPort());
        QVERIFY(extra.connected());
        extra.hello(key());
        QCOMPARE(extra.waitFor("full").value("message").toString(),
                 QStringLiteral("too many pages are connected"));
        QVERIFY(extra.closed());
        QCOMPARE(m_stage->webRemote()->pairedPages(), WebRemoteServer::maxPages);
        // Destroying the pages closes their sockets; pageCount counts sockets, paired or not, and
        // falls back to zero.
        pages.clear();
        QTRY_COMPARE(m_stage->webRemote()->server().pageCount(), 0);

        // A message over the size limit closes the socket.
        auto big = pairedPage();
        // The name alone is maxMessageSize characters, so with the JSON around it the message is
        // over the limit.
        big->send(
            {{"type", "level"}, {"name", QString(int(WebRemoteServer::maxMessageSize), u'x')}});
        QVERIFY(big->closed());

        // A flood: the commands beyond the rate are dropped, the stage is not driven by them.
        auto flood = pairedPage();
        // Forty commands sent at once; the values cycle from 1 to 6, so consecutive commands ask
        // for different counts.
        for (int i = 0; i < 40; ++i)
            flood->send({{"type", "perDraw"}, {"value", 1 + i % 6}});
        QTest::qWait(300);
        // The state message from pairing is still in `received`, hence the 1 in the bound; the 2
        // leaves room for timing. If commandsPerSecond were 10, at most 13 state messages could be
        // counted.
        const qsizetype answered = std::count_if(
            flood->received.cbegin(), flood->received.cend(), [](const QJsonObject &m) {
                return m.value("type").toString() == QLatin1String("state");
            });
        QVERIFY2(answered <= 1 + WebRemoteServer::commandsPerSecond + 2,
                 qPrintable(QString::number(answered)));
    }

    // The key is made when the database is first opened, is the same after reopening, and changes
    // only when renewed.
    void theKeyIsKeptInTheDatabase()
    {
        TempProgramFolder folder;
        QString first;
        {
            DrawStore store;
            STORE_OK(store.open(folder.folder().databaseFile()));
            first = store.pairing().remoteKey().value();
            // The stored key is 32 lowercase hex digits.
            static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
            QVERIFY(hex.match(first).hasMatch());
        }
        DrawStore store;
        STORE_OK(store.open(folder.folder().databaseFile()));
        QCOMPARE(store.pairing().remoteKey().value(), first);
        // Renewing returns the new key and stores it in place of the old one.
        const QString renewed = store.pairing().renewRemoteKey().value();
        QVERIFY(renewed != first);
        QCOMPARE(store.pairing().remoteKey().value(), renewed);
    }
};

QTEST_MAIN(TestWebRemote)
#include "tst_webremote.moc"
