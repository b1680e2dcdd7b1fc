#include "remote/CheckinDesk.h"

#include "remote/WebRemoteProtocol.h"
#include "remote/WebRemoteServer.h"

CheckinDesk::CheckinDesk(WebRemoteServer &server, DrawStore &store, Hooks hooks, QObject *parent)
    : QObject(parent), m_server(server), m_store(store), m_hooks(std::move(hooks))
{
    m_clock.start();
    connect(&m_server, &WebRemoteServer::checkinReceived, this, &CheckinDesk::receive);
}

void CheckinDesk::receive(int page, const QByteArray &message)
{
    const QHostAddress address = m_server.peerAddress(page);
    // One request, one answer: the socket is not kept, so a room of phones holds no slots.
    m_server.send(page, answer(address, message, m_clock.elapsed()));
    m_server.close(page);
}

QByteArray CheckinDesk::answer(const QHostAddress &address, const QByteArray &message, qint64 now)
{
    if (m_throttle.slows(address, now))
        return CheckinProtocol::tooMany();
    const std::optional<CheckinRequest> request = CheckinProtocol::parse(message);
    if (!request)
        return CheckinProtocol::invalid();
    if (!WebRemoteProtocol::keyMatches(request->key, m_key)) {
        Q_EMIT notice(tr("A browser at %1 offered a wrong key for the check-in page.")
                          .arg(address.toString()));
        m_throttle.recordWrong(address, now);
        return CheckinProtocol::denied();
    }
    return checkIn(address, *request, now);
}

QByteArray CheckinDesk::checkIn(const QHostAddress &address, const CheckinRequest &request,
                                qint64 now)
{
    const PoolKind pool = m_hooks.pool();
    const StoreResult<CheckinStore::Found> found = m_store.find(pool, request.typed);
    if (!found)
        return failed(found.error());
    if (found.value().outcome == CheckinStore::Found::Outcome::None)
        return unknown(address, now);
    if (found.value().outcome == CheckinStore::Found::Outcome::Several)
        return CheckinProtocol::several();
    const CheckinPerson &person = found.value().person;
    const QString device = CheckinProtocol::deviceDigest(request.device);
    const bool oneGuest = m_hooks.oneGuestPerDevice();
    if (oneGuest) {
        const StoreResult<std::optional<CheckinPerson>> guest = m_store.deviceGuest(pool, device);
        if (!guest)
            return failed(guest.error());
        if (guest.value() && guest.value()->entryId != person.entryId)
            return CheckinProtocol::oneGuest(guest.value()->name);
    }
    const StoreResult<bool> changed =
        m_store.checkIn(pool, person.entryId, CheckinStore::byPage, device);
    if (!changed)
        return failed(changed.error());
    if (changed.value()) {
        CheckinPerson arrived = person;
        arrived.present = true;
        Q_EMIT checkedIn(arrived);
    }
    return CheckinProtocol::checkedIn(person.name, !changed.value(), !oneGuest);
}

QByteArray CheckinDesk::unknown(const QHostAddress &address, qint64 now)
{
    const bool wasSlowed = m_throttle.slows(address, now);
    m_throttle.recordWrong(address, now);
    if (!wasSlowed && m_throttle.slows(address, now)) {
        Q_EMIT notice(tr("%1 unknown ids from %2 within a minute: its check-ins wait until the "
                         "minute is over.")
                          .arg(m_throttle.wrongInMinute(address, now))
                          .arg(address.toString()));
    }
    return CheckinProtocol::notFound();
}

QByteArray CheckinDesk::failed(const SqlError &error)
{
    Q_EMIT notice(tr("A check-in could not be recorded: %1").arg(error.reason));
    return CheckinProtocol::failed();
}
