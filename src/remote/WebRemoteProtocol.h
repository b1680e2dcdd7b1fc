#pragma once

#include "remote/RemoteProtocol.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// What the stage tells a browser page (see docs/browser-remote.md).
struct WebStageState {
    struct Level {
        QString name;
        qint64 won = 0;
        qint64 quota = 0;    // 0: no limit
        QString description; // the prize, as the operator wrote it; empty: none
    };
    struct Winner {
        QString name;
        QByteArray thumbJpeg; // empty: no picture
    };

    QString state; // "idle", "armed", "scrolling", "revealed"
    RemoteProtocol::StageStep step = RemoteProtocol::StageStep::Start;
    QString caption; // the draw button's caption, without its keyboard mark
    bool photoMode = true;
    QString level;
    QList<Level> levels;
    int perDraw = 1;
    int perDrawMin = 1;
    int perDrawMax = 10;
    qint64 pool = 0;
    bool canChoose = true;
    QList<Winner> winners;
};

// One message from a page.
struct WebCommand {
    enum class Kind { Invalid, Hello, Press, Level, PerDraw };
    Kind kind = Kind::Invalid;
    // Each field belongs to one kind; the others leave it as it is.
    QString key;                                                       // Hello: the pairing key
    RemoteProtocol::StageStep step = RemoteProtocol::StageStep::Start; // Press: which step
    QString level;                                                     // Level: the level chosen
    int value = 0;                                                     // PerDraw: winners per draw
};

// The browser remote's messages, both ways: a pure function of bytes, so that it can be tested
// and fuzzed without sockets or windows.
class WebRemoteProtocol {
public:
    // Anything that is not one well-formed command (wrong JSON, unknown type, missing or
    // mistyped fields) is Invalid.
    static WebCommand parse(const QByteArray &message);

    static QByteArray stateMessage(const WebStageState &state);
    static QByteArray deniedMessage();
    static QByteArray refusedMessage(const QString &text);
    // The stage has as many pages as it takes: the page is told why, and tries again later.
    static QByteArray fullMessage(const QString &text);

    // Compares a page's key with ours in time that does not depend on where they differ.
    static bool keyMatches(const QString &offered, const QString &key);

    // The address a phone opens: the key rides in the fragment, which browsers never send.
    static QString pageUrl(const QString &address, quint16 port, const QString &key);

    static QString stepName(RemoteProtocol::StageStep step);
    static std::optional<RemoteProtocol::StageStep> stepFromName(const QString &name);
};
