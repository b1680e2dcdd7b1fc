#include "base/Language.h"
#include "base/Settings.h"
#include "context/AppContext.h"
#include "remote/CheckinDesk.h"
#include "remote/CheckinProtocol.h"
#include "remote/CheckinRosterModel.h"
#include "remote/SenderFilter.h"
#include "remote/WebRemoteServer.h"
#include "remote/widgets/CheckinWindow.h"
#include "store/CandidateStore.h"
#include "store/CheckinStore.h"
#include "store/PairingKeyStore.h"
#include "store/TextStore.h"
#include "support/ScriptedPrompter.h"
#include "support/StageFixture.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QWebSocket>

namespace {
// The candidates: a staff list in which two people share a name.
const QList<CandidateFields> staff{
    {QStringLiteral("E001"), QStringLiteral("Ann Lee"), QStringLiteral("Sales"), {}},
    {QStringLiteral("E002"), QStringLiteral("Bob Wu"), QStringLiteral("Sales"), {}},
    {QStringLiteral("E003"), QStringLiteral("Cai Na"), QStringLiteral("R&D"), {}},
    {QStringLiteral("E004"), QStringLiteral("Ann Lee"), QStringLiteral("R&D"), {}},
};
const QString address = QStringLiteral("192.0.2.7");
// Only written into the codes' addresses: nothing listens there.
constexpr quint16 pagePort = 40123;

QByteArray request(const QString &key, const QString &typed)
{
    return QJsonDocument(QJsonObject{{"type", "checkin"},
                                     {"key", key},
                                     {"id", typed},
                                     {"device", "0123456789abcdef0123456789abcdef"}})
        .toJson(QJsonDocument::Compact);
}

// One guest's request over the check-in page's socket: the answer, as sent.
QByteArray overSocket(quint16 port, const QByteArray &message)
{
    QWebSocket socket;
    QByteArray answer;
    QObject::connect(&socket, &QWebSocket::textMessageReceived,
                     [&answer](const QString &text) { answer = text.toUtf8(); });
    QObject::connect(&socket, &QWebSocket::connected,
                     [&] { socket.sendTextMessage(QString::fromUtf8(message)); });
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/checkin/ws").arg(port)));
    (void)QTest::qWaitFor([&] { return !answer.isEmpty(); }, 5000);
    return answer;
}
} // namespace

class TestCheckinWindow : public QObject {
    Q_OBJECT

    StageFixture m_fixture;
    QList<qint64> m_ids; // in staff's order

    DrawStore &store() { return m_fixture.context().store(); }

    void makeCandidates(const QByteArray &ini = "[prize]\n")
    {
        m_fixture.setUp(ini);
        STORE_OK(m_fixture.context().openDatabase());
        m_ids.clear();
        for (const CandidateFields &fields : staff) {
            const qint64 id = VALUE(store().texts().addText(fields.name));
            STORE_OK(CandidateStore(store()).setFields(PoolKind::Texts, id, fields));
            m_ids.append(id);
        }
    }

    std::unique_ptr<CheckinWindow> openWindow(CheckinDesk *desk = nullptr, quint16 port = 0)
    {
        auto window = std::make_unique<CheckinWindow>(m_fixture.context(), m_fixture.prompter(),
                                                      PoolKind::Texts, desk, port,
                                                      [] { return QStringList{address}; });
        window->show();
        return window;
    }

    // The employee ids the table shows, top down.
    static QStringList shownIds(const CheckinWindow &window)
    {
        QStringList ids;
        const QAbstractItemModel *model = window.table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            ids.append(model->index(row, CheckinRosterModel::IdColumn).data().toString());
        return ids;
    }

    static QString presentColumn(const CheckinWindow &window, const QString &staffId)
    {
        const QAbstractItemModel *model = window.table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, CheckinRosterModel::IdColumn).data().toString() == staffId)
                return model->index(row, CheckinRosterModel::PresentColumn).data().toString();
        }
        return QStringLiteral("(not listed)");
    }

    static void select(CheckinWindow &window, const QString &staffId)
    {
        window.searchField()->setText(staffId);
        QCOMPARE(shownIds(window), QStringList{staffId});
        window.table()->selectRow(0);
    }

    std::optional<CheckinPerson> person(int index)
    {
        return VALUE(CheckinStore(store()).person(PoolKind::Texts, m_ids.at(index)));
    }

private Q_SLOTS:
    void cleanup() { m_fixture.tearDown(); }

    // The search matches employee ids and names as typed, in any letter case, never the group.
    void searchFiltersByIdOrName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing") << "" << QStringList{"E001", "E002", "E003", "E004"};
        QTest::newRow("part of every id") << "e00" << QStringList{"E001", "E002", "E003", "E004"};
        QTest::newRow("one id") << "E003" << QStringList{"E003"};
        QTest::newRow("a shared name") << "ann lee" << QStringList{"E001", "E004"};
        QTest::newRow("part of a name, spaces around") << "  wu " << QStringList{"E002"};
        QTest::newRow("a group is not searched") << "Sales" << QStringList();
        QTest::newRow("across id and name") << "E002 Bob" << QStringList();
    }
    void searchFiltersByIdOrName()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        makeCandidates();
        auto window = openWindow();
        QTest::keyClicks(window->searchField(), typed);
        QCOMPARE(shownIds(*window), shown);
    }

    // Check in, check out and undo by the operator write the store's log, and the count, the
    // row and the latest arrivals follow without reading the whole roster again. Without the
    // browser pages the lists work and no code is shown.
    void theOperatorChecksPeopleInAndOut()
    {
        makeCandidates();
        auto window = openWindow();
        QSignalSpy changed(window.get(), &CheckinWindow::changed);
        QSignalSpy reset(window->roster(), &QAbstractItemModel::modelReset);
        QCOMPARE(window->countLabel()->text(), QStringLiteral("Present: 0 of 4"));
        QVERIFY(!window->checkInButton()->isEnabled());
        QVERIFY(window->findChild<QLabel *>(QStringLiteral("checkinPageOff"))->isVisible());
        QVERIFY(window->shownUrls().isEmpty());
        QVERIFY(!window->newKeyButton()->isEnabled());

        select(*window, QStringLiteral("E002"));
        QVERIFY(window->checkInButton()->isEnabled());
        QVERIFY(!window->checkOutButton()->isEnabled());
        QVERIFY(!window->undoButton()->isEnabled());
        window->checkInButton()->click();
        QVERIFY(person(1)->present);
        QCOMPARE(person(1)->via, CheckinStore::byOperator);
        QCOMPARE(window->countLabel()->text(), QStringLiteral("Present: 1 of 4"));
        QVERIFY(
            presentColumn(*window, QStringLiteral("E002")).endsWith(QStringLiteral(", operator")));
        QCOMPARE(window->arrivalsList()->count(), 1);
        QVERIFY(
            window->arrivalsList()->item(0)->text().endsWith(QStringLiteral("  Bob Wu (E002)")));
        QVERIFY(!window->checkInButton()->isEnabled());
        QVERIFY(window->checkOutButton()->isEnabled());

        window->checkOutButton()->click();
        QVERIFY(!person(1)->present);
        QCOMPARE(window->countLabel()->text(), QStringLiteral("Present: 0 of 4"));
        QCOMPARE(presentColumn(*window, QStringLiteral("E002")), QString());
        QCOMPARE(window->arrivalsList()->count(), 0);

        window->checkInButton()->click();
        window->undoButton()->click();
        QVERIFY(!person(1)->present);
        QCOMPARE(window->countLabel()->text(), QStringLiteral("Present: 0 of 4"));

        QStringList actions;
        for (const CheckinRow &row : VALUE(CheckinStore(store()).log())) {
            QCOMPARE(row.via, CheckinStore::byOperator);
            QCOMPARE(row.entryId, m_ids.at(1));
            actions.append(row.action);
        }
        QCOMPARE(actions, (QStringList{CheckinStore::arrived, CheckinStore::left,
                                       CheckinStore::arrived, CheckinStore::undone}));
        QCOMPARE(changed.count(), 4);
        QCOMPARE(reset.count(), 0);
        QVERIFY(m_fixture.prompter().shown.isEmpty());
    }

    // A guest's phone checks in through the desk: the window shows the arrival at once. The code
    // carries the page's key; a new key, after asking, shows a new code and the old one is
    // refused.
    void anArrivalFromThePageShowsUp()
    {
        makeCandidates();
        WebRemoteServer server(QByteArray{});
        server.setCheckinPage("page");
        server.setSenderFilter(SenderFilter::forMachine({}));
        QVERIFY(!server.start(0, QHostAddress::LocalHost));
        CheckinDesk desk(server, store().databaseFile(),
                         {[] { return PoolKind::Texts; }, [] { return true; }});
        const auto ask = [&server](const QByteArray &message) {
            return overSocket(server.port(), message);
        };
        const QString key = VALUE(store().pairing().checkinKey());
        desk.setKey(key);
        auto window = openWindow(&desk, pagePort);
        QCOMPARE(window->shownUrls(),
                 QStringList{CheckinProtocol::pageUrl(address, pagePort, key)});
        QSignalSpy reset(window->roster(), &QAbstractItemModel::modelReset);

        QVERIFY(ask(request(key, QStringLiteral("e003"))).contains("checkedIn"));
        QTRY_COMPARE(window->countLabel()->text(), QStringLiteral("Present: 1 of 4"));
        QVERIFY(presentColumn(*window, QStringLiteral("E003")).endsWith(QStringLiteral(", page")));
        QVERIFY(
            window->arrivalsList()->item(0)->text().endsWith(QStringLiteral("  Cai Na (E003)")));
        QCOMPARE(reset.count(), 0);

        m_fixture.prompter().confirmAnswers.enqueue(false);
        window->newKeyButton()->click();
        QCOMPARE(VALUE(store().pairing().checkinKey()), key);
        m_fixture.prompter().confirmAnswers.enqueue(true);
        window->newKeyButton()->click();
        const QString renewed = VALUE(store().pairing().checkinKey());
        QVERIFY(renewed != key);
        QCOMPARE(window->shownUrls(),
                 QStringList{CheckinProtocol::pageUrl(address, pagePort, renewed)});
        QCOMPARE(ask(request(key, QStringLiteral("E001"))), CheckinProtocol::denied());
        QVERIFY(
            ask(request(renewed, QStringLiteral("E001"))).contains("oneGuest")); // the same phone
        QVERIFY(m_fixture.prompter().shown.isEmpty());
    }

    // The switch shows the setting and writes it to prize.ini.
    void theOneGuestSwitchWritesTheSetting_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("on");
        QTest::newRow("on by default") << QByteArray("[prize]\n") << true;
        QTest::newRow("switched off")
            << QByteArray("[Remote]\nCheckinOneGuestPerDevice=0\n") << false;
    }
    void theOneGuestSwitchWritesTheSetting()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, on);
        makeCandidates(ini);
        auto window = openWindow();
        QCOMPARE(window->oneGuestBox()->isChecked(), on);
        window->oneGuestBox()->click();
        QCOMPARE(m_fixture.context().settings().checkinOneGuestPerDevice(), !on);
        QVERIFY(m_fixture.folder()
                    .readFile(QStringLiteral("prize.ini"))
                    .contains(on ? "CheckinOneGuestPerDevice=0" : "CheckinOneGuestPerDevice=1"));
        window->oneGuestBox()->click();
        QCOMPARE(m_fixture.context().settings().checkinOneGuestPerDevice(), on);
    }

    // The poster carries the event's title and the code's address; it opens in the PDF viewer,
    // which prints. A file that cannot be written says so and opens nothing.
    void printPosterWritesThePdf()
    {
        makeCandidates("[MainTitle]\nContent=Gala 2026\n");
        WebRemoteServer server(QByteArray{});
        CheckinDesk desk(server, store().databaseFile(),
                         {[] { return PoolKind::Texts; }, [] { return true; }});
        auto window = openWindow(&desk, pagePort);
        const QString file = m_fixture.folder().filePath(QStringLiteral("door"));
        m_fixture.prompter().fileAnswers.enqueue(file);
        window->posterButton()->click();
        QVERIFY2(m_fixture.prompter().shown.isEmpty(),
                 qPrintable(m_fixture.prompter().shownTexts().join('\n')));
        QCOMPARE(m_fixture.prompter().openedUrls,
                 QList<QUrl>{QUrl::fromLocalFile(file + QStringLiteral(".pdf"))});
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {file + QStringLiteral(".pdf"), QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(words.contains(QStringLiteral("Gala 2026")), qPrintable(words));
        QVERIFY(words.contains(window->shownUrls().constFirst()));

        m_fixture.prompter().fileAnswers.enqueue(
            m_fixture.folder().filePath(QStringLiteral("no such folder/door.pdf")));
        window->posterButton()->click();
        QCOMPARE(m_fixture.prompter().shown.size(), 1);
        QVERIFY(m_fixture.prompter().shown.constFirst().text.startsWith(
            QStringLiteral("The poster cannot be written to ")));
        QCOMPARE(m_fixture.prompter().openedUrls.size(), 1);
    }

    // Pictures of the window for a person to look at, in both languages, when asked for a
    // folder to put them in (CHECKIN_WINDOW_SHOTS).
    void picturesWhenAsked()
    {
        const QString folder = qEnvironmentVariable("CHECKIN_WINDOW_SHOTS");
        if (folder.isEmpty())
            QSKIP("CHECKIN_WINDOW_SHOTS names no folder");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale chinese(QLocale::Chinese, QLocale::China);
        for (const auto &[locale, name] : {std::pair{english, "en"}, std::pair{chinese, "zh"}}) {
            QVERIFY(Language::install(*qApp, locale));
            makeCandidates();
            WebRemoteServer server(QByteArray{});
            CheckinDesk desk(server, store().databaseFile(),
                             {[] { return PoolKind::Texts; }, [] { return true; }});
            desk.setKey(VALUE(store().pairing().checkinKey()));
            auto window = openWindow(&desk, pagePort);
            select(*window, QStringLiteral("E001"));
            window->checkInButton()->click();
            window->searchField()->clear();
            window->resize(900, 600);
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            const QString file = QDir(folder).filePath(
                QStringLiteral("checkin-window-%1.png").arg(QLatin1String(name)));
            QVERIFY(window->grab().save(file));
        }
        Language::install(*qApp, english);
    }
};

QTEST_MAIN(TestCheckinWindow)
#include "tst_checkinwindow.moc"
