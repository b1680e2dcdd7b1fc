#include "app/widgets/StageWindow.h"
#include "base/Language.h"
#include "base/VisibleText.h"
#include "content/TextEntries.h"
#include "context/AppContext.h"
#include "remote/RemotePageTexts.h"
#include "remote/WebRemote.h"
#include "remote/WebRemoteProtocol.h"
#include "stage/widgets/StageToolbar.h"
#include "store/AwardLevelStore.h"
#include "store/PairingKeyStore.h"
#include "store/TextStore.h"
#include "support/ScriptedPrompter.h"
#include "support/StageFixture.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QWebSocket>

// The shipped page in a real browser (headless Chromium) against a real stage: what the page
// shows, and what the stage and the database did after its Start, Draw and Clear.
class TestBrowserPage : public QObject {
    Q_OBJECT

private:
    StageFixture m_fixture;
    std::unique_ptr<StageWindow> m_stage;

    void openTextStage()
    {
        m_fixture.setUp("[prize]\nmode=1\nbgs1=1\nbgs2=1\n");
        STORE_OK(m_fixture.context().openDatabase());
        // Names a page must show as text: markup in one of them.
        STORE_OK(m_fixture.context().store().texts().insertText(QStringLiteral("<b>Ann</b> & Bo")));
        TextEntries entries(m_fixture.context().store());
        QVERIFY(entries.generateTexts(QStringLiteral("Ticket "), 1, 20).ok);
        m_stage = m_fixture.showStage();
        QVERIFY(m_stage->webRemote() && m_stage->webRemote()->server().isListening());
    }

    // Runs the page script with the stage's event loop going; its one JSON line, or empty.
    // Without a key, the page gets the stage's own.
    QJsonObject runPage(const QStringList &extra, const QString &key = {})
    {
        const QString script = qEnvironmentVariable("REMOTE_PAGE_SCRIPT");
        const QString url = WebRemoteProtocol::pageUrl(
            QStringLiteral("127.0.0.1"), m_stage->webRemote()->server().port(),
            key.isEmpty() ? m_fixture.context().store().pairing().remoteKey().value() : key);
        QStringList arguments{script, QStringLiteral("--url"), url};
        // Pictures of every step, one folder per test, for a person to look at.
        if (const QString shots = qEnvironmentVariable("REMOTE_PAGE_SHOTS"); !shots.isEmpty())
            arguments << QStringLiteral("--screenshots")
                      << shots + u'/' + QLatin1String(QTest::currentTestFunction());
        QProcess process;
        process.start(QStringLiteral("/usr/bin/python3"), arguments + extra);
        const bool done =
            QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 180000);
        if (!done)
            process.kill();
        const QByteArray errors = process.readAllStandardError();
        const QByteArray output = process.readAllStandardOutput().trimmed();
        if (!done || process.exitCode() != 0) {
            qWarning("page script failed (exit %d): %s\n%s", process.exitCode(), errors.constData(),
                     output.constData());
            return {};
        }
        return QJsonDocument::fromJson(output.split('\n').last()).object();
    }

    QStringList recordedWinners()
    {
        QSqlQuery query(m_fixture.context().store().database());
        query.exec(QStringLiteral("SELECT wz FROM wz WHERE prize IS NOT NULL ORDER BY wz"));
        QStringList names;
        while (query.next())
            names.append(query.value(0).toString());
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString script = qEnvironmentVariable("REMOTE_PAGE_SCRIPT");
        QVERIFY2(QFile::exists(script), qPrintable(script));
        // The install script puts these on every machine that runs the tests.
        for (const char *program : {"/usr/bin/chromium", "/usr/bin/chromedriver"})
            QVERIFY2(QFile::exists(QString::fromLatin1(program)), program);
    }

    void cleanup()
    {
        m_stage.reset();
        m_fixture.tearDown();
    }

    void startDrawClearFromThePage()
    {
        openTextStage();
        // Each level's prize, with mark-up the page must show as text.
        DrawStore &store = m_fixture.context().store();
        const StoreResult<QList<AwardLevelStore::Level>> levels = store.levels().levelsInOrder();
        STORE_OK(levels);
        for (const AwardLevelStore::Level &level : levels.value()) {
            AwardLevelStore::LevelSettings prize = level.settings;
            prize.description = QStringLiteral("<i>Gift</i> for ") + level.name;
            STORE_OK(store.levels().setSettings(level.id, prize));
        }
        QVERIFY(m_stage->controller().choices().reload().isEmpty());
        const QJsonObject seen = runPage({QStringLiteral("--per-draw"), QStringLiteral("3")});
        QVERIFY2(!seen.isEmpty(), "the page script printed no summary");
        // What the page revealed is what the database recorded; after Clear the stage is ready
        // for the next start, as the page saw it.
        QStringList revealed;
        for (const QJsonValue name : seen.value(QStringLiteral("winners")).toArray())
            revealed.append(name.toString());
        revealed.sort();
        QVERIFY(!revealed.isEmpty());
        QCOMPARE(recordedWinners(), revealed);
        QCOMPARE(m_stage->controller().state(), DrawController::State::Armed);
        const QJsonArray steps = seen.value(QStringLiteral("steps")).toArray();
        QCOMPARE(steps.size(), 3);
        QCOMPARE(steps.last().toObject().value(QStringLiteral("state")).toString(),
                 QStringLiteral("armed"));
        QCOMPARE(steps.at(1).toObject().value(QStringLiteral("caption")).toString(),
                 QStringLiteral("Clear Screen"));
        const QString level = seen.value(QStringLiteral("level")).toString();
        QVERIFY(!level.isEmpty());
        QCOMPARE(m_stage->toolbar()->awardList()->currentText(), level);
        QCOMPARE(seen.value(QStringLiteral("prize")).toString(),
                 QStringLiteral("<i>Gift</i> for ") + level);
    }

    // A name with a right-to-left override reads on the page as it does on the stage, in its
    // own order with the override shown, not as the name it poses as ("abclive.txt").
    void aPosingNameReadsAsItselfOnThePage()
    {
        m_fixture.setUp("[prize]\nmode=1\nbgs1=1\nbgs2=1\n");
        STORE_OK(m_fixture.context().openDatabase());
        const QString posing = QStringLiteral("abc\u202Eevil\u202C.txt");
        STORE_OK(m_fixture.context().store().texts().insertText(posing));
        m_stage = m_fixture.showStage();
        QVERIFY(m_stage->webRemote() && m_stage->webRemote()->server().isListening());

        const QJsonObject seen = runPage({QStringLiteral("--per-draw"), QStringLiteral("1")});
        QVERIFY2(!seen.isEmpty(), "the page script printed no summary");
        QCOMPARE(seen.value(QStringLiteral("winners")).toArray(),
                 QJsonArray{VisibleText::of(posing)});
        // Left to right as the browser placed the characters.
        QCOMPARE(seen.value(QStringLiteral("read")).toArray(),
                 QJsonArray{QStringLiteral("abc⟨U+202E⟩evil⟨U+202C⟩.txt")});
        QCOMPARE(recordedWinners(), QStringList{posing});
    }

    // In Chinese the page shows the program's Chinese texts, the stage's captions included.
    void thePageSpeaksChinese()
    {
        QVERIFY(Language::install(*qApp, QLocale(QLocale::Chinese, QLocale::China)));
        const auto english = qScopeGuard(
            [] { Language::install(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)); });
        openTextStage();
        const QJsonObject seen = runPage({});
        QVERIFY2(!seen.isEmpty(), "the page script printed no summary");
        const QJsonObject shown = seen.value(QStringLiteral("texts")).toObject();
        const QJsonObject table = RemotePageTexts::table();
        QCOMPARE(shown.value(QStringLiteral("lang")).toString(), QStringLiteral("zh-CN"));
        // What the page shows under each of its ids, and the table's text for it.
        const QList<std::pair<QString, QString>> places{
            {QStringLiteral("title"), QStringLiteral("title")},
            {QStringLiteral("conn"), QStringLiteral("connected")},
            {QStringLiteral("level"), QStringLiteral("level")},
            {QStringLiteral("perDraw"), QStringLiteral("perDraw")},
            {QStringLiteral("winners"), QStringLiteral("winners")},
            {QStringLiteral("noWinners"), QStringLiteral("noWinners")},
            {QStringLiteral("scrolling"), QStringLiteral("scrolling")},
            {QStringLiteral("fewer"), QStringLiteral("fewer")},
            {QStringLiteral("more"), QStringLiteral("more")},
            {QStringLiteral("dismiss"), QStringLiteral("dismiss")},
        };
        static const QRegularExpression han(QStringLiteral("\\p{Han}"));
        for (const auto &[place, id] : places) {
            const QString text = shown.value(place).toString();
            QVERIFY2(text.contains(han), qPrintable(place + QStringLiteral(": ") + text));
            QCOMPARE(text, table.value(id).toString());
        }
        const QString pool = QString::number(
            seen.value(QStringLiteral("initial")).toObject().value(QStringLiteral("pool")).toInt());
        QCOMPARE(shown.value(QStringLiteral("pool")).toString(),
                 table.value(QStringLiteral("pool")).toString().arg(pool));
        // The stage's own captions, without their keyboard marks.
        QStringList captions;
        for (const QJsonValue step : seen.value(QStringLiteral("steps")).toArray())
            captions.append(step.toObject().value(QStringLiteral("caption")).toString());
        QCOMPARE(captions.at(1), QStringLiteral("清屏"));
        QVERIFY2(!captions.join(QString()).contains(QLatin1Char('(')),
                 qPrintable(captions.join(u'|')));

        // The screen of a page the stage turned away, written by the page's script.
        const QJsonObject denied = runPage({QStringLiteral("--expect-denied")},
                                           QStringLiteral("00000000000000000000000000000000"));
        QVERIFY2(!denied.isEmpty(), "the page script printed no summary");
        QCOMPARE(denied.value(QStringLiteral("heading")).toString(),
                 table.value(QStringLiteral("rescan")).toString());
        QCOMPARE(denied.value(QStringLiteral("why")).toString(),
                 table.value(QStringLiteral("denied")).toString());
        QCOMPARE(denied.value(QStringLiteral("how")).toString(),
                 table.value(QStringLiteral("rescanHow")).toString());
    }

    // A page of another site in a guest's browser opens sockets to the stage: none is taken,
    // and the owner's page in the same browser pairs and draws.
    void aPageOfAnotherSiteCannotLockTheOwnerOut()
    {
        openTextStage();
        const QJsonObject seen =
            runPage({QStringLiteral("--hostile-sockets"), QStringLiteral("40")});
        QVERIFY2(!seen.isEmpty(), "the page script printed no summary");
        const QJsonObject hostile = seen.value(QStringLiteral("hostile")).toObject();
        QCOMPARE(hostile.value(QStringLiteral("opened")).toInt(), 0);
        QCOMPARE(hostile.value(QStringLiteral("ended")).toInt(), 40);
        QVERIFY(!recordedWinners().isEmpty());
    }

    // With every place taken by paired pages, one more is told why, and tries again later.
    void aPageBeyondTheLastIsToldWhy()
    {
        openTextStage();
        const QString key = m_fixture.context().store().pairing().remoteKey().value();
        // One after the other, as phones come: one address has only a few sockets before hello.
        std::vector<std::unique_ptr<QWebSocket>> pages;
        for (int i = 0; i < WebRemoteServer::maxPages; ++i) {
            auto page = std::make_unique<QWebSocket>();
            QWebSocket *socket = page.get();
            connect(socket, &QWebSocket::connected, socket, [socket, key] {
                socket->sendTextMessage(QStringLiteral(R"({"type":"hello","key":"%1"})").arg(key));
            });
            socket->open(QUrl(
                QStringLiteral("ws://127.0.0.1:%1/ws").arg(m_stage->webRemote()->server().port())));
            pages.push_back(std::move(page));
            QTRY_COMPARE(m_stage->webRemote()->pairedPages(), i + 1);
        }
        const QJsonObject seen = runPage({QStringLiteral("--expect-full")});
        QVERIFY2(!seen.isEmpty(), "the page script printed no summary");
        QCOMPARE(seen.value(QStringLiteral("full")).toString(),
                 QStringLiteral("too many pages are connected"));
        QCOMPARE(m_stage->webRemote()->pairedPages(), WebRemoteServer::maxPages);
    }

    void aWrongKeyShowsTheScanAgainScreen()
    {
        openTextStage();
        const QString url = WebRemoteProtocol::pageUrl(
            QStringLiteral("127.0.0.1"), m_stage->webRemote()->server().port(),
            QStringLiteral("00000000000000000000000000000000"));
        QProcess process;
        process.start(QStringLiteral("/usr/bin/python3"),
                      {qEnvironmentVariable("REMOTE_PAGE_SCRIPT"), QStringLiteral("--url"), url,
                       QStringLiteral("--expect-denied")});
        QVERIFY(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 180000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        QCOMPARE(m_stage->controller().state(), DrawController::State::Idle);
        QVERIFY(recordedWinners().isEmpty());
    }
};

QTEST_MAIN(TestBrowserPage)
#include "tst_browserpage.moc"
