#pragma once

#include "remote/HttpRequestHead.h"

#include <QStringList>

// Which page a request is for.
enum class WebRoute { Remote, Checkin };

// What the browser pages' server does with one complete request head: serve a page, upgrade to
// a WebSocket, or refuse with a status. Two pages share the server, each with its socket: the
// remote at / and /ws, the check-in page at /checkin and /checkin/ws. A pure function, so that it
// can be tested and fuzzed without sockets.
class WebRequestRules {
public:
    struct Verdict {
        enum class Action { Page, Upgrade, Refuse };
        Action action = Action::Refuse;
        WebRoute route = WebRoute::Remote;
        int status = 404;
        bool headOnly = false;  // HEAD: the page's headers without its body
        bool keepAlive = false; // the connection may carry another request
    };

    // Where the request comes from and what this machine answers to.
    struct Context {
        bool senderAllowed = false;
        // The names and addresses a browser may use to reach us (without the port): each of
        // the machine's addresses, its host name, localhost.
        QStringList ownNames;
        bool checkinServed = false; // without it, /checkin is not found
    };

    static Verdict judge(const HttpRequestHead &head, const Context &context);

    // Whether a Host field names this machine; its port, if any, is not looked at.
    static bool hostIsOurs(const QByteArray &host, const QStringList &ownNames);
    // Whether an upgrade's Origin is the page's own address, or absent (a program, not a
    // browser page, which always sends one).
    static bool originIsOurs(const HttpRequestHead &head);

private:
    static bool hasBody(const HttpRequestHead &head);
    static Verdict judgeUpgrade(const HttpRequestHead &head, const Context &context);
};
