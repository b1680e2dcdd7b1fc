#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The server's side of WebSocket framing: reads what a page sends, frame by frame, and writes
// what the server says. Reading is a pure function of the bytes fed so far, so that it can be
// tested and fuzzed without sockets. It holds at most one frame's header and payload and one
// message: a frame or message declared longer than the limit fails as soon as its header is in.
class WebSocketFrames {
public:
    // What the bytes fed so far completed.
    struct Event {
        enum class Kind {
            Text,    // a whole text message, valid UTF-8, in payload
            Ping,    // answer with a pong of the same payload
            Close,   // the page closes: answer with a close frame, then close
            Failure, // the page broke the protocol: close with code, read nothing more
        };
        Kind kind = Kind::Failure;
        QByteArray payload;
        int code = 0; // Close: the page's code (1005 when it gave none); Failure: ours
    };

    // Close codes of RFC 6455.
    static constexpr int protocolError = 1002;
    static constexpr int unsupportedData = 1003;
    static constexpr int invalidPayload = 1007;
    static constexpr int policyViolation = 1008;
    static constexpr int tooBig = 1009;

    explicit WebSocketFrames(qsizetype maxMessageSize) : m_maxMessage(maxMessageSize) {}

    // Takes the next bytes of the stream; after a Close or a Failure, the rest is ignored.
    QList<Event> feed(QByteArrayView bytes);
    bool finished() const { return m_finished; }
    // Bytes held for a frame that is not complete yet.
    qsizetype pendingBytes() const { return m_pending.size() + m_message.size(); }

    // The Sec-WebSocket-Accept answer to a page's Sec-WebSocket-Key.
    static QByteArray acceptKey(const QByteArray &key);
    // Frames from the server, which are never masked.
    static QByteArray textFrame(QByteArrayView payload);
    static QByteArray pongFrame(QByteArrayView payload);
    static QByteArray closeFrame(int code);

private:
    struct Header {
        bool fin = false;
        int opcode = 0;
        qsizetype size = 0; // header bytes, the mask included
        quint64 length = 0; // payload bytes
    };
    enum class Read { Wait, Done, Failed };

    Read readFrame(QList<Event> &events);
    // The frame's header once its bytes are in, or the failure its first bytes already show.
    Read readHeader(Header &header, int &failure) const;
    int checkHeader(const Header &header) const;
    void fail(QList<Event> &events, int code);
    void take(const Header &header, QByteArray payload, QList<Event> &events);

    qsizetype m_maxMessage;
    QByteArray m_pending;
    QByteArray m_message;
    bool m_inMessage = false;
    bool m_finished = false;
};
