#include "remote/WebRequestRules.h"

#include <optional>

namespace {
using Verdict = WebRequestRules::Verdict;

Verdict refuse(int status)
{
    return {Verdict::Action::Refuse, WebRoute::Remote, status, false, false};
}

std::optional<WebRoute> pageAt(const QByteArray &path, bool checkinServed)
{
    if (path == "/" || path == "/index.html")
        return WebRoute::Remote;
    if (checkinServed && path == "/checkin")
        return WebRoute::Checkin;
    return std::nullopt;
}

std::optional<WebRoute> socketAt(const QByteArray &path, bool checkinServed)
{
    if (path == "/ws")
        return WebRoute::Remote;
    if (checkinServed && path == "/checkin/ws")
        return WebRoute::Checkin;
    return std::nullopt;
}

// A WebSocket key is 16 bytes in base64: 24 characters.
bool isWebSocketKey(const QByteArray &key)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(key, QByteArray::AbortOnBase64DecodingErrors);
    return key.size() == 24 && decoded && decoded.decoded.size() == 16;
}
} // namespace

Verdict WebRequestRules::judge(const HttpRequestHead &head, const Context &context)
{
    if (!context.senderAllowed)
        return refuse(403);
    // The page takes no input: a body is never read, only refused.
    if (hasBody(head))
        return refuse(413);
    const QByteArray path = head.path();
    if (const std::optional<WebRoute> page = pageAt(path, context.checkinServed)) {
        const bool get = head.method() == "GET";
        if (!get && head.method() != "HEAD")
            return refuse(405);
        const bool keepAlive = head.minorVersion() >= 1 && !head.listsToken("Connection", "close");
        return {Verdict::Action::Page, *page, 200, !get, keepAlive};
    }
    const std::optional<WebRoute> socket = socketAt(path, context.checkinServed);
    if (socket && head.method() == "GET" && head.listsToken("Upgrade", "websocket")) {
        Verdict verdict = judgeUpgrade(head, context);
        verdict.route = *socket;
        return verdict;
    }
    return refuse(404);
}

Verdict WebRequestRules::judgeUpgrade(const HttpRequestHead &head, const Context &context)
{
    // A page of another site, or one reached through a name rebound to us, must not open the
    // remote's socket: the browser says where the page came from and which name it used.
    if (!hostIsOurs(head.value("Host"), context.ownNames) || !originIsOurs(head))
        return refuse(403);
    if (!head.listsToken("Connection", "upgrade") ||
        !isWebSocketKey(head.value("Sec-WebSocket-Key")))
        return refuse(400);
    if (head.value("Sec-WebSocket-Version") != "13")
        return refuse(426);
    return {Verdict::Action::Upgrade, WebRoute::Remote, 101, false, false};
}

bool WebRequestRules::hasBody(const HttpRequestHead &head)
{
    if (head.has("Transfer-Encoding"))
        return true;
    if (!head.has("Content-Length"))
        return false;
    bool ok = false;
    const qint64 length = head.value("Content-Length").toLongLong(&ok);
    return !ok || length != 0;
}

bool WebRequestRules::hostIsOurs(const QByteArray &host, const QStringList &ownNames)
{
    QByteArray name = host;
    if (name.startsWith('[')) {
        const qsizetype close = name.indexOf(']');
        if (close < 0)
            return false;
        name = name.sliced(1, close - 1);
    } else if (const qsizetype colon = name.indexOf(':'); colon >= 0) {
        name.truncate(colon);
    }
    if (name.endsWith('.')) // the fully qualified spelling of the same name
        name.chop(1);
    return !name.isEmpty() && ownNames.contains(QString::fromLatin1(name), Qt::CaseInsensitive);
}

bool WebRequestRules::originIsOurs(const HttpRequestHead &head)
{
    if (!head.has("Origin"))
        return true;
    const QByteArray origin = head.value("Origin");
    return origin.compare("http://" + head.value("Host"), Qt::CaseInsensitive) == 0;
}
