#include "app/CommandLine.h"
#include "app/widgets/StageWindow.h"
#include "content/StaffCommands.h"
#include "context/AppContext.h"
#include "remote/CheckinAnswers.h"
#include "remote/CheckinCommands.h"
#include "remote/CheckinDesk.h"
#include "remote/CheckinProtocol.h"
#include "remote/WebRemote.h"
#include "remote/WebRemoteServer.h"
#include "store/CandidateStore.h"
#include "store/CheckinStore.h"
#include "store/PairingKeyStore.h"
#include "store/TextStore.h"
#include "support/StageFixture.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

namespace {
const QString checkinKey = QStringLiteral("00112233445566778899aabbccddeeff");
const QString phoneA = QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
const QString phoneB = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
const QHostAddress guestAddress(QStringLiteral("192.0.2.10"));

struct Person {
    const char *text;
    CandidateFields fields;
};
// Two people share a name; a plain line has no fields, its text is its name.
const QList<Person> people{
    {"Ann Lee", {QStringLiteral("E1"), QStringLiteral("Ann Lee"), QStringLiteral("Sales"), {}}},
    {"Bob", {QStringLiteral("E2"), QStringLiteral("Bob"), QStringLiteral("R&D"), {}}},
    {"Bob", {QStringLiteral("E3"), QStringLiteral("Bob"), QStringLiteral("Sales"), {}}},
    {"Cy Young", {}},
};

void addPeople(DrawStore &store)
{
    for (const Person &person : people) {
        const StoreResult<qint64> id = store.texts().addText(QString::fromUtf8(person.text));
        QVERIFY(id.ok());
        if (!person.fields.id.isEmpty())
            STORE_OK(CandidateStore(store).setFields(PoolKind::Texts, id.value(), person.fields));
    }
}

QByteArray request(const QString &typed, const QString &device, const QString &key = checkinKey)
{
    return QJsonDocument(
               QJsonObject{{"type", "checkin"}, {"key", key}, {"id", typed}, {"device", device}})
        .toJson(QJsonDocument::Compact);
}

QJsonObject reply(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

QString typeOf(const QByteArray &bytes)
{
    return reply(bytes).value("type").toString();
}

// One guest's request over a real socket, as the page sends it: the one answer.
QJsonObject overSocket(quint16 port, const char *path, const QJsonObject &message)
{
    QWebSocket socket;
    QJsonObject answer;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&answer](const QString &text) {
        answer = QJsonDocument::fromJson(text.toUtf8()).object();
    });
    QObject::connect(&socket, &QWebSocket::connected, [&] {
        socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson()));
    });
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(QLatin1String(path))));
    (void)QTest::qWaitFor([&] { return !answer.isEmpty(); }, 5000);
    return answer;
}
} // namespace

class TestCheckin : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<DrawStore> m_store;
    std::unique_ptr<CheckinAnswers> m_desk;
    bool m_oneGuest = true;
    QList<CheckinPerson> m_arrivals;
    QStringList m_notices;

    QByteArray answer(const QByteArray &message, qint64 now = 0,
                      const QHostAddress &from = guestAddress)
    {
        const CheckinAnswers::Outcome outcome =
            m_desk->answer(PoolKind::Texts, m_oneGuest, from, message, now);
        if (outcome.arrived)
            m_arrivals.append(*outcome.arrived);
        m_notices += outcome.notices;
        return outcome.reply;
    }
    QByteArray ask(const QString &typed, const QString &device, qint64 now = 0,
                   const QHostAddress &from = guestAddress)
    {
        return answer(request(typed, device), now, from);
    }
    qint64 present() { return VALUE(CheckinStore(*m_store).presentCount(PoolKind::Texts)); }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_store = std::make_unique<DrawStore>();
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        addPeople(*m_store);
        m_oneGuest = true;
        m_arrivals.clear();
        m_notices.clear();
        m_desk = std::make_unique<CheckinAnswers>(*m_store);
        m_desk->setKey(checkinKey);
    }

    void cleanup()
    {
        m_desk.reset();
        m_store.reset();
        m_folder.reset();
    }

    void malformedRequestsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("not JSON") << QByteArray("checkin E1");
        QTest::newRow("another type") << QByteArray(R"({"type":"hello","key":"k"})");
        QTest::newRow("no device") << QByteArray(
            R"({"type":"checkin","key":"00112233445566778899aabbccddeeff","id":"E1"})");
        QTest::newRow("a device that is no token")
            << request(QStringLiteral("E1"), QStringLiteral("../../etc/passwd"));
        QTest::newRow("nothing typed") << request(QStringLiteral("   "), phoneA);
        QTest::newRow("too long") << request(QString(201, QLatin1Char('x')), phoneA);
        QTest::newRow("a number for the id")
            << QByteArray(R"({"type":"checkin","key":"00112233445566778899aabbccddeeff",)"
                          R"("id":1,"device":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})");
    }

    void malformedRequestsAreRefused()
    {
        QFETCH(QByteArray, message);
        QCOMPARE(typeOf(answer(message)), QStringLiteral("invalid"));
        QCOMPARE(present(), qint64(0));
    }

    // By employee id (any letter case), or by a name only one person has; a phone checks in one
    // guest while that guest is present, unless the operator lets it check in more.
    void aPhoneChecksInOneGuest()
    {
        QJsonObject first = reply(ask(QStringLiteral(" e1 "), phoneA));
        QCOMPARE(first.value("type").toString(), QStringLiteral("checkedIn"));
        QCOMPARE(first.value("name").toString(), QStringLiteral("Ann Lee"));
        QCOMPARE(first.value("again").toBool(), false);
        QCOMPARE(first.value("more").toBool(), false);
        QCOMPARE(present(), qint64(1));
        QCOMPARE(m_arrivals.size(), 1);
        QCOMPARE(reply(ask(QStringLiteral("Ann Lee"), phoneA)).value("again").toBool(), true);
        QCOMPARE(m_arrivals.size(), 1);

        const QJsonObject second = reply(ask(QStringLiteral("E2"), phoneA));
        QCOMPARE(second.value("type").toString(), QStringLiteral("oneGuest"));
        QCOMPARE(second.value("name").toString(), QStringLiteral("Ann Lee"));
        QCOMPARE(typeOf(ask(QStringLiteral("bob"), phoneB)), QStringLiteral("several"));
        QCOMPARE(reply(ask(QStringLiteral("cy young"), phoneB)).value("name").toString(),
                 QStringLiteral("Cy Young"));
        QCOMPARE(present(), qint64(2));

        // Ann's arrival was a mistake: undone, her phone may check in the right person.
        CheckinStore store(*m_store);
        const qint64 ann = VALUE(store.find(PoolKind::Texts, QStringLiteral("E1"))).person.entryId;
        QVERIFY(VALUE(store.undo(PoolKind::Texts, ann, CheckinStore::byOperator)));
        QCOMPARE(reply(ask(QStringLiteral("E2"), phoneA)).value("name").toString(),
                 QStringLiteral("Bob"));

        // A helper at the door checks in many.
        m_oneGuest = false;
        const QJsonObject helper = reply(ask(QStringLiteral("E3"), phoneA));
        QCOMPARE(helper.value("type").toString(), QStringLiteral("checkedIn"));
        QCOMPARE(helper.value("more").toBool(), true);
        QCOMPARE(present(), qint64(3));

        // The log keeps how each came and went, and a digest of the phone, never its token.
        const QList<CheckinRow> log = VALUE(store.log());
        QStringList actions;
        for (const CheckinRow &row : log) {
            actions.append(row.action + QLatin1Char('/') + row.via);
            QVERIFY(!row.device.contains(phoneA) && !row.device.contains(phoneB));
        }
        QCOMPARE(actions,
                 (QStringList{"in/page", "in/page", "undo/operator", "in/page", "in/page"}));
        QCOMPARE(log.constFirst().device, CheckinProtocol::deviceDigest(phoneA));
        QCOMPARE(VALUE(store.arrivals(PoolKind::Texts, 1)).constFirst().staffId,
                 QStringLiteral("E3"));
    }

    // Unknown ids and wrong keys count against the address: past ten a minute it gets "too many
    // tries" for everything until its minute is over, whatever it asks; others are not held up.
    void guessingIsLimited()
    {
        QCOMPARE(typeOf(answer(request("E1", phoneA, QString(32, 'f')))), QStringLiteral("denied"));
        for (int i = 1; i < CheckinAnswers::unknownPerMinute; ++i)
            QCOMPARE(typeOf(ask(QStringLiteral("X%1").arg(i), phoneA, i)),
                     QStringLiteral("notFound"));
        QCOMPARE(typeOf(ask(QStringLiteral("E1"), phoneA, 100)), QStringLiteral("tooMany"));
        QCOMPARE(present(), qint64(0));
        QCOMPARE(typeOf(ask(QStringLiteral("E1"), phoneB, 100, QHostAddress("192.0.2.11"))),
                 QStringLiteral("checkedIn"));
        QCOMPARE(typeOf(ask(QStringLiteral("E2"), phoneA, 60001)), QStringLiteral("checkedIn"));
        QCOMPARE(m_notices,
                 (QStringList{"A browser at 192.0.2.10 offered a wrong key for the check-in page.",
                              "10 unknown ids or wrong keys from 192.0.2.10 within a minute: its "
                              "check-ins wait until the minute is over."}));
    }

    // On the real stage: the check-in page and its socket have their own key; the remote's key
    // checks nobody in, and the check-in key drives nothing.
    void theKeysAreSeparate()
    {
        StageFixture fixture;
        fixture.setUp("[prize]\nmode=1\n");
        STORE_OK(fixture.context().openDatabase());
        addPeople(fixture.context().store());
        const std::unique_ptr<StageWindow> stage = fixture.showStage();
        QVERIFY(stage->checkinDesk());
        const quint16 port = stage->webRemote()->server().port();
        PairingKeyStore &keys = fixture.context().store().pairing();
        const QString remoteKey = VALUE(keys.remoteKey());
        const QString guestKey = VALUE(keys.checkinKey());
        QVERIFY(remoteKey != guestKey);

        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> page(network.get(
            QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/checkin").arg(port)))));
        QVERIFY(QTest::qWaitFor([&] { return page->isFinished(); }, 5000));
        QCOMPARE(page->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY(page->readAll().contains("/checkin/ws"));

        const auto checkin = [](const QString &key) {
            return QJsonObject{{"type", "checkin"}, {"key", key}, {"id", "E1"}, {"device", phoneA}};
        };
        QCOMPARE(overSocket(port, "/checkin/ws", checkin(remoteKey)).value("type").toString(),
                 QStringLiteral("denied"));
        QCOMPARE(overSocket(port, "/checkin/ws", checkin(guestKey)).value("name").toString(),
                 QStringLiteral("Ann Lee"));
        QCOMPARE(overSocket(port, "/ws", {{"type", "hello"}, {"key", guestKey}})
                     .value("type")
                     .toString(),
                 QStringLiteral("denied"));
        QCOMPARE(stage->webRemote()->pairedPages(), 0);
        QCOMPARE(VALUE(CheckinStore(fixture.context().store()).presentCount(PoolKind::Texts)),
                 qint64(1));
    }

    void theCommandLineChecksInAndOut()
    {
        TempProgramFolder folder;
        folder.writeFile(QStringLiteral("prize.ini"), "[prize]\nmode=1\n[Remote]\nport=50124\n");
        AppContext context(folder.folder());
        STORE_OK(context.openDatabase());
        addPeople(context.store());
        const CommandLine commands(
            CheckinCommands::all([] { return QStringList{QStringLiteral("192.0.2.7")}; }) +
            StaffCommands::all());
        const auto run = [&](const QStringList &arguments) {
            QString output, errors;
            QTextStream out(&output), err(&errors);
            const int code = commands.run(arguments, context, out, err);
            out.flush();
            err.flush();
            return std::tuple{code, output, errors};
        };
        auto [code, output, errors] = run({"checkin", "E1", "cy young", "Bob", "Nobody"});
        QCOMPARE(code, 1);
        QCOMPARE(output, QStringLiteral("E1\tAnn Lee\tchecked in\n\tCy Young\tchecked in\n"));
        QCOMPARE(errors, QStringLiteral("Bob: several candidates have this name; give the "
                                        "employee id\nNobody: no candidate has this employee id "
                                        "or name\n"));
        std::tie(code, output, errors) = run({"checkin", "--out", "E1", "E2"});
        QCOMPARE(code, 0);
        QCOMPARE(output, QStringLiteral("E1\tAnn Lee\tchecked out\nE2\tBob\twas not present\n"));
        const QList<CheckinRow> log = VALUE(CheckinStore(context.store()).log());
        QCOMPARE(log.size(), 3);
        QCOMPARE(log.constLast().via, CheckinStore::byCommandLine);
        QCOMPARE(std::get<0>(run({"checkin", "--mode", "tv", "E1"})), 2);
        std::tie(code, output, errors) = run({"candidates", "--present"});
        QCOMPARE(output, QStringLiteral("\tCy Young\t\t\n"));

        std::tie(code, output, errors) = run({"checkin-url"});
        QCOMPARE(code, 0);
        QCOMPARE(output, QStringLiteral("http://192.0.2.7:50124/checkin#k=%1\n")
                             .arg(VALUE(context.store().pairing().checkinKey())));
    }
};

QTEST_MAIN(TestCheckin)
#include "tst_checkin.moc"
