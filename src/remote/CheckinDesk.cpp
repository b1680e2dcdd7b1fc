#include "remote/CheckinDesk.h"

#include "remote/CheckinAnswers.h"
#include "remote/WebRemoteServer.h"

CheckinDesk::CheckinDesk(WebRemoteServer &server, const QString &databaseFile, Hooks hooks,
                         QObject *parent)
    : QObject(parent), m_server(server), m_hooks(std::move(hooks))
{
    m_clock.start();
    m_worker = new QObject;
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("check-in desk"));
    m_thread.start();
    QMetaObject::invokeMethod(m_worker, [this, databaseFile] {
        m_store = std::make_unique<DrawStore>();
        if (const StoreStatus opened = m_store->open(databaseFile); !opened) {
            const QString reason = opened.error().reason;
            QMetaObject::invokeMethod(this, [this, reason] {
                Q_EMIT notice(tr("Check-in cannot record arrivals: %1").arg(reason));
            });
        }
        m_answers = std::make_unique<CheckinAnswers>(*m_store);
    });
    connect(&m_server, &WebRemoteServer::checkinReceived, this, &CheckinDesk::receive);
}

CheckinDesk::~CheckinDesk()
{
    QMetaObject::invokeMethod(
        m_worker,
        [this] {
            m_answers.reset();
            m_store.reset();
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void CheckinDesk::setKey(const QString &key)
{
    QMetaObject::invokeMethod(m_worker, [this, key] { m_answers->setKey(key); });
}

void CheckinDesk::receive(int page, const QByteArray &message)
{
    const QHostAddress address = m_server.peerAddress(page);
    const PoolKind pool = m_hooks.pool();
    const bool oneGuest = m_hooks.oneGuestPerDevice();
    const qint64 now = m_clock.elapsed();
    QMetaObject::invokeMethod(m_worker, [=, this] {
        const CheckinAnswers::Outcome outcome =
            m_answers->answer(pool, oneGuest, address, message, now);
        QMetaObject::invokeMethod(this, [this, page, outcome] {
            // One request, one answer: the socket is not kept, so a room of phones holds no
            // slots. A page gone meanwhile is ignored by the server.
            m_server.send(page, outcome.reply);
            m_server.close(page);
            for (const QString &text : outcome.notices)
                Q_EMIT notice(text);
            if (outcome.arrived)
                Q_EMIT checkedIn(*outcome.arrived);
        });
    });
}
