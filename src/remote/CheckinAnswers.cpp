#include "remote/CheckinAnswers.h"

#include "remote/WebRemoteProtocol.h"

CheckinAnswers::Outcome CheckinAnswers::answer(PoolKind pool, bool oneGuestPerDevice,
                                               const QHostAddress &address,
                                               const QByteArray &message, qint64 now)
{
    Outcome outcome;
    if (m_throttle.slows(address, now)) {
        outcome.reply = CheckinProtocol::tooMany();
        return outcome;
    }
    const std::optional<CheckinRequest> request = CheckinProtocol::parse(message);
    if (!request) {
        outcome.reply = CheckinProtocol::invalid();
        return outcome;
    }
    if (!WebRemoteProtocol::keyMatches(request->key, m_key)) {
        outcome.notices.append(tr("A browser at %1 offered a wrong key for the check-in page.")
                                   .arg(address.toString()));
        m_throttle.recordWrong(address, now);
        outcome.reply = CheckinProtocol::denied();
        return outcome;
    }
    checkIn(outcome, pool, oneGuestPerDevice, address, *request, now);
    return outcome;
}

void CheckinAnswers::checkIn(Outcome &outcome, PoolKind pool, bool oneGuest,
                             const QHostAddress &address, const CheckinRequest &request, qint64 now)
{
    const StoreResult<CheckinStore::Found> found = m_store.find(pool, request.typed);
    if (!found)
        return failed(outcome, found.error());
    if (found.value().outcome == CheckinStore::Found::Outcome::None)
        return unknown(outcome, address, now);
    if (found.value().outcome == CheckinStore::Found::Outcome::Several) {
        outcome.reply = CheckinProtocol::several();
        return;
    }
    const CheckinPerson &person = found.value().person;
    const QString device = CheckinProtocol::deviceDigest(request.device);
    if (oneGuest) {
        const StoreResult<std::optional<CheckinPerson>> guest = m_store.deviceGuest(pool, device);
        if (!guest)
            return failed(outcome, guest.error());
        if (guest.value() && guest.value()->entryId != person.entryId) {
            outcome.reply = CheckinProtocol::oneGuest(guest.value()->name);
            return;
        }
    }
    const StoreResult<bool> changed =
        m_store.checkIn(pool, person.entryId, CheckinStore::byPage, device);
    if (!changed)
        return failed(outcome, changed.error());
    if (changed.value()) {
        outcome.arrived = person;
        outcome.arrived->present = true;
    }
    outcome.reply = CheckinProtocol::checkedIn(person.name, !changed.value(), !oneGuest);
}

void CheckinAnswers::unknown(Outcome &outcome, const QHostAddress &address, qint64 now)
{
    const bool wasSlowed = m_throttle.slows(address, now);
    m_throttle.recordWrong(address, now);
    if (!wasSlowed && m_throttle.slows(address, now)) {
        outcome.notices.append(tr("%1 unknown ids or wrong keys from %2 within a minute: its "
                                  "check-ins wait until the minute is over.")
                                   .arg(m_throttle.wrongInMinute(address, now))
                                   .arg(address.toString()));
    }
    outcome.reply = CheckinProtocol::notFound();
}

void CheckinAnswers::failed(Outcome &outcome, const SqlError &error)
{
    outcome.notices.append(tr("A check-in could not be recorded: %1").arg(error.reason));
    outcome.reply = CheckinProtocol::failed();
}
