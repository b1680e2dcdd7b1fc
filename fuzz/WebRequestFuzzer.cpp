// Feeds arbitrary bytes to the browser remote's server as a request head and, from the same
// bytes, as WebSocket frames, and checks what must hold whatever the bytes are.
#include "remote/HttpRequestHead.h"
#include "remote/WebRequestRules.h"
#include "remote/WebSocketFrames.h"

#include <QByteArray>
#include <QStringDecoder>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr qsizetype maxMessage = 4096;
constexpr qsizetype maxFrameHeader = 14;

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void checkHead(const QByteArray &bytes)
{
    using Status = HttpRequestHead::Status;
    const HttpRequestHead head = HttpRequestHead::parse(bytes);
    const bool full = bytes.size() >= HttpRequestHead::maxSize;
    require(head.status() != Status::Incomplete || !full, "incomplete past the limit");
    require((head.status() != Status::LineTooLong && head.status() != Status::HeadersTooLarge) ||
                full,
            "too large within the limit");
    if (head.status() != Status::Complete) {
        require(head.length() == 0, "a length without a head");
        return;
    }
    require(head.length() > 0 && head.length() <= std::min(bytes.size(), HttpRequestHead::maxSize),
            "the head's length is outside the bytes or the limit");
    // The head alone parses the same: what follows it is never part of it.
    const HttpRequestHead again = HttpRequestHead::parse(bytes.first(head.length()));
    require(again.status() == Status::Complete && again.length() == head.length() &&
                again.method() == head.method() && again.target() == head.target(),
            "the head parses differently without what follows");
    require(head.target().startsWith('/'), "a target that is not a path");

    using Action = WebRequestRules::Verdict::Action;
    const QStringList names{QStringLiteral("127.0.0.1"), QStringLiteral("stage")};
    const WebRequestRules::Verdict stranger = WebRequestRules::judge(head, {false, names});
    require(stranger.action == Action::Refuse && stranger.status == 403, "a stranger served");
    const WebRequestRules::Verdict verdict = WebRequestRules::judge(head, {true, names});
    const bool pagePath = head.path() == "/" || head.path() == "/index.html";
    switch (verdict.action) {
    case Action::Page:
        require(pagePath && (head.method() == "GET" || head.method() == "HEAD"),
                "the page served to another method or path");
        require(!head.has("Content-Length") || head.value("Content-Length").toLongLong() == 0,
                "a page served to a request with a body");
        require(!head.has("Transfer-Encoding"), "a page served to a chunked request");
        require(verdict.headOnly == (head.method() == "HEAD"), "HEAD and GET mixed up");
        break;
    case Action::Upgrade:
        require(head.method() == "GET" && head.path() == "/ws", "an upgrade elsewhere");
        require(WebRequestRules::hostIsOurs(head.value("Host"), names),
                "an upgrade to a stranger's name");
        require(!head.has("Origin") || head.value("Origin").compare("http://" + head.value("Host"),
                                                                    Qt::CaseInsensitive) == 0,
                "an upgrade from another origin");
        break;
    case Action::Refuse:
        require(QList<int>{400, 403, 404, 405, 413, 426}.contains(verdict.status),
                "an unexpected status");
        require(!verdict.keepAlive, "a refusal keeps the connection");
        break;
    }
}

QList<WebSocketFrames::Event> readFrames(const QByteArray &bytes, qsizetype split)
{
    WebSocketFrames frames(maxMessage);
    QList<WebSocketFrames::Event> events = frames.feed(bytes.first(split));
    require(frames.pendingBytes() <= maxFrameHeader + maxMessage, "more held than one message");
    events += frames.feed(bytes.sliced(split));
    require(frames.pendingBytes() <= maxFrameHeader + maxMessage, "more held than one message");
    return events;
}

void checkFrames(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // The first byte says where the stream is cut in two: the cut must not change what is read.
    const qsizetype split = static_cast<unsigned char>(bytes[0]) % bytes.size();
    const QByteArray stream = bytes.sliced(1);
    const QList<WebSocketFrames::Event> whole = readFrames(stream, 0);
    const QList<WebSocketFrames::Event> cut = readFrames(stream, std::min(split, stream.size()));
    require(whole.size() == cut.size(), "a cut changes the number of events");
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const WebSocketFrames::Event &event = whole[i];
        require(event.kind == cut[i].kind && event.payload == cut[i].payload &&
                    event.code == cut[i].code,
                "a cut changes an event");
        const bool last = i == whole.size() - 1;
        if (event.kind == WebSocketFrames::Event::Kind::Failure ||
            event.kind == WebSocketFrames::Event::Kind::Close)
            require(last, "events after the end");
        if (event.kind == WebSocketFrames::Event::Kind::Text) {
            require(event.payload.size() <= maxMessage, "a message over the limit");
            QStringDecoder decoder(QStringDecoder::Utf8);
            (void)QString(decoder.decode(event.payload));
            require(!decoder.hasError(), "a message that is not UTF-8");
        }
        if (event.kind == WebSocketFrames::Event::Kind::Ping)
            require(event.payload.size() <= 125, "a long ping");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkHead(bytes);
    checkFrames(bytes);
    return 0;
}
