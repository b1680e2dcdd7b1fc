#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <vector>

class QTcpSocket;

// Guests at the door, on a thread of their own: each from a loopback address of its own loads
// the check-in page, then opens its socket and checks in once by what it types, as the page
// does; or one address that types wrong ids as fast as it is answered. Sockets are raw TCP, so
// that each guest can have its own address.
class GuestCrowd : public QObject {
public:
    GuestCrowd(quint16 port, QString key) : m_port(port), m_key(std::move(key)) {}

    // Guest i types typed[i] and arrives at i * spacingMs.
    void arrive(const QStringList &typed, int spacingMs);
    // One address types `count` wrong ids, one after the other.
    void guess(int count);

    bool done() const { return m_answered >= m_expected; }
    int answered() const { return m_answered; }
    int checkedIn() const { return m_checkedIn; }
    int notFound() const { return m_notFound; }
    int tooMany() const { return m_tooMany; }
    int pageLoads() const { return m_pageLoads; }
    // From opening the socket (the guest's tap) to the answer that says "checked in", in ms.
    const std::vector<double> &latencies() const { return m_latencies; }

private:
    void loadPage(int guest, const QString &typed);
    void checkIn(int address, const QString &typed, bool thenGuessAgain);
    QTcpSocket *open(int address);
    void answered(const QByteArray &reply, qint64 startedNs);

    quint16 m_port;
    QString m_key;
    QElapsedTimer m_clock;
    int m_expected = 0;
    int m_answered = 0;
    int m_checkedIn = 0;
    int m_notFound = 0;
    int m_tooMany = 0;
    int m_pageLoads = 0;
    int m_guessesLeft = 0;
    std::vector<double> m_latencies;
};
