#include "remote/WebSocketFrames.h"

#include <QCryptographicHash>
#include <QStringDecoder>

namespace {
enum Opcode { Continuation = 0x0, Text = 0x1, Binary = 0x2, Close = 0x8, Ping = 0x9, Pong = 0xa };

constexpr quint8 finBit = 0x80;
constexpr quint8 reservedBits = 0x70;
constexpr quint8 maskBit = 0x80;
constexpr quint64 maxControlPayload = 125;

quint8 byteAt(const QByteArray &bytes, qsizetype index)
{
    return static_cast<quint8>(bytes.at(index));
}

QByteArray frame(int opcode, QByteArrayView payload)
{
    QByteArray out;
    out.reserve(payload.size() + 10);
    out.append(char(finBit | opcode));
    const auto size = quint64(payload.size());
    if (size < 126) {
        out.append(char(size));
    } else if (size <= 0xffff) {
        out.append(char(126));
        out.append(char(size >> 8));
        out.append(char(size & 0xff));
    } else {
        out.append(char(127));
        for (int shift = 56; shift >= 0; shift -= 8)
            out.append(char((size >> shift) & 0xff));
    }
    out.append(payload);
    return out;
}

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes).operator QString();
    return !decoder.hasError();
}
} // namespace

QList<WebSocketFrames::Event> WebSocketFrames::feed(QByteArrayView bytes)
{
    QList<Event> events;
    if (m_finished)
        return events;
    m_pending.append(bytes);
    while (!m_finished && readFrame(events) == Read::Done) {
    }
    return events;
}

WebSocketFrames::Read WebSocketFrames::readFrame(QList<Event> &events)
{
    Header header;
    int failure = 0;
    const Read read = readHeader(header, failure);
    if (read == Read::Failed) {
        fail(events, failure);
        return Read::Failed;
    }
    if (read == Read::Wait)
        return Read::Wait;
    if (const int code = checkHeader(header)) {
        fail(events, code);
        return Read::Failed;
    }
    if (quint64(m_pending.size() - header.size) < header.length)
        return Read::Wait;
    QByteArray payload = m_pending.sliced(header.size, qsizetype(header.length));
    const char *mask = m_pending.constData() + header.size - 4;
    for (qsizetype i = 0; i < payload.size(); ++i)
        payload[i] = char(payload[i] ^ mask[i % 4]);
    m_pending.remove(0, header.size + qsizetype(header.length));
    take(header, std::move(payload), events);
    return Read::Done;
}

WebSocketFrames::Read WebSocketFrames::readHeader(Header &header, int &failure) const
{
    if (m_pending.size() < 2)
        return Read::Wait;
    const quint8 first = byteAt(m_pending, 0);
    const quint8 second = byteAt(m_pending, 1);
    // Pages must mask every frame; an unmasked one is not from a browser's WebSocket.
    if ((first & reservedBits) != 0 || (second & maskBit) == 0) {
        failure = protocolError;
        return Read::Failed;
    }
    header.fin = (first & finBit) != 0;
    header.opcode = first & 0x0f;
    const quint8 shortLength = second & 0x7f;
    const qsizetype extended = shortLength == 126 ? 2 : shortLength == 127 ? 8 : 0;
    header.size = 2 + extended + 4;
    if (m_pending.size() < header.size)
        return Read::Wait;
    header.length = shortLength;
    if (extended > 0) {
        header.length = 0;
        for (qsizetype i = 0; i < extended; ++i)
            header.length = (header.length << 8) | byteAt(m_pending, 2 + i);
    }
    return Read::Done;
}

int WebSocketFrames::checkHeader(const Header &header) const
{
    switch (header.opcode) {
    case Close:
    case Ping:
    case Pong:
        return header.fin && header.length <= maxControlPayload ? 0 : protocolError;
    case Binary:
        return unsupportedData; // the protocol is text only
    case Text:
    case Continuation:
        if ((header.opcode == Text) == m_inMessage)
            return protocolError; // a continuation of nothing, or a new message inside one
        return header.length > quint64(m_maxMessage - m_message.size()) ? tooBig : 0;
    default:
        return protocolError;
    }
}

void WebSocketFrames::take(const Header &header, QByteArray payload, QList<Event> &events)
{
    if (header.opcode == Close) {
        int code = 1005;
        if (payload.size() >= 2)
            code = (byteAt(payload, 0) << 8) | byteAt(payload, 1);
        events.append({Event::Kind::Close, {}, code});
        m_finished = true;
        return;
    }
    if (header.opcode == Ping) {
        events.append({Event::Kind::Ping, std::move(payload), 0});
        return;
    }
    if (header.opcode == Pong)
        return;
    m_message.append(payload);
    m_inMessage = !header.fin;
    if (!header.fin)
        return;
    if (!isUtf8(m_message)) {
        fail(events, invalidPayload);
        return;
    }
    events.append({Event::Kind::Text, std::exchange(m_message, {}), 0});
}

void WebSocketFrames::fail(QList<Event> &events, int code)
{
    events.append({Event::Kind::Failure, {}, code});
    m_finished = true;
    m_pending.clear();
    m_message.clear();
}

QByteArray WebSocketFrames::acceptKey(const QByteArray &key)
{
    static constexpr QByteArrayView guid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    return QCryptographicHash::hash(key + guid.toByteArray(), QCryptographicHash::Sha1).toBase64();
}

QByteArray WebSocketFrames::textFrame(QByteArrayView payload)
{
    return frame(Text, payload);
}

QByteArray WebSocketFrames::pongFrame(QByteArrayView payload)
{
    return frame(Pong, payload.first(std::min<qsizetype>(payload.size(), maxControlPayload)));
}

QByteArray WebSocketFrames::closeFrame(int code)
{
    const char payload[2] = {char((code >> 8) & 0xff), char(code & 0xff)};
    return frame(Close, QByteArrayView(payload, 2));
}
