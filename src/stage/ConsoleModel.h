#pragma once

#include "stage/OperatorChoices.h"
#include "store/DrawJournal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DrawController;
class DrawStore;

// What the operator console shows, read from the stage's draw and the store: the next action,
// every award level with its winners and quota (the operator's choices hold them), the pool
// left, the winners just revealed (and which of them are void), the phones and the last journal
// rows. The stage feeds in what only it knows (the phones it has heard); refresh() reads the
// rest. Nothing here runs per scroll tick.
class ConsoleModel {
public:
    using Level = OperatorChoices::Level;

    struct Pairing {
        bool phoneListening = false;
        bool phoneSwitchedOff = false; // by [UDP] enabled, not for want of its port
        QString phoneSender;           // the last phone app heard, empty when none yet
        QDateTime phoneSeenAt;
        bool browserOn = false;
        int browserPages = 0;
    };

    // Check-in at the door in the stage's mode; not used while nobody was ever checked in.
    struct Checkin {
        bool used = false;
        qint64 present = 0;
        QString latestName; // the latest arrival still present; empty when none
        QString latestUtc;
        bool operator==(const Checkin &) const = default;
    };

    // The journal rows the console lists, newest last.
    static constexpr int journalRows = 6;

    ConsoleModel(DrawController &controller, DrawStore &store);

    void setPairing(const Pairing &pairing) { m_pairing = pairing; }
    const Pairing &pairing() const { return m_pairing; }

    // Reads the levels' counts, the pool and the journal again.
    void refresh();

    // The draw button's caption without its mnemonic.
    QString action() const;
    QString currentLevel() const;
    // The chosen level's prize (picture and description) and rules.
    AwardLevelStore::LevelSettings currentSettings() const;
    const QList<Level> &levels() const;
    // The whole pool left, and how many of it the chosen level's rule lets win.
    qint64 poolRemaining() const { return m_poolRemaining; }
    const QString &eligibleText() const { return m_eligibleText; }
    QStringList revealedNames() const;
    // For each winner just revealed, whether they have been voided since (read at refresh).
    const QList<bool> &revealedVoided() const { return m_revealedVoided; }
    const QStringList &journalLines() const { return m_journal; }
    const Checkin &checkin() const { return m_checkin; }
    // The levels cannot change while the candidates scroll.
    bool levelChoiceOpen() const;

    // "First prize  2 / 5", or without a limit "First prize  2".
    static QString levelText(const Level &level);
    // "2  Bob", or for a voided winner "2  Bob  [void]".
    static QString revealedText(int place, const QString &name, bool voided);
    static QString journalLine(const JournalEntry &entry);
    static QString pairingText(const Pairing &pairing);
    // "Present: 12" and "Latest: Ann Lee at 18:02:11" on lines of their own; empty while
    // check-in was never used.
    static QString checkinText(const Checkin &checkin);
    // While browsers are paired and no phone app has been heard, the advice to switch the app's
    // channel off (it takes commands from anyone on the network); empty otherwise.
    static QString phoneAppHint(const Pairing &pairing);

private:
    void readJournal();
    void readRevealedVoids();
    void readCheckin();

    DrawController &m_controller;
    DrawStore &m_store;
    Pairing m_pairing;
    qint64 m_poolRemaining = 0;
    QString m_eligibleText;
    QList<bool> m_revealedVoided;
    QStringList m_journal;
    Checkin m_checkin;
};
