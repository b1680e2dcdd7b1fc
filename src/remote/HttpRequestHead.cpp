#include "remote/HttpRequestHead.h"

#include <algorithm>

namespace {
bool isTokenChar(char c)
{
    static constexpr QByteArrayView extra = "!#$%&'*+-.^_`|~";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           extra.contains(c);
}

bool isToken(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

// Field values may hold visible characters, blanks and bytes above 127; no other controls.
bool isFieldValue(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 ? byte != 0x7f : byte == '\t';
    });
}

bool sameToken(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Lines end in CRLF; a bare LF is taken too, as most servers do.
QByteArrayView chomp(QByteArrayView line)
{
    return line.endsWith('\r') ? line.chopped(1) : line;
}
} // namespace

HttpRequestHead HttpRequestHead::parse(QByteArrayView bytes)
{
    HttpRequestHead head;
    const QByteArrayView window = bytes.first(std::min(bytes.size(), maxSize));
    const qsizetype firstEnd = window.indexOf('\n');
    if (firstEnd < 0) {
        if (bytes.size() >= maxSize)
            head.m_status = Status::LineTooLong;
        return head;
    }
    if (!head.parseRequestLine(chomp(window.first(firstEnd)))) {
        head.m_status = Status::Malformed;
        return head;
    }
    qsizetype at = firstEnd + 1;
    while (true) {
        const qsizetype end = window.indexOf('\n', at);
        if (end < 0) {
            if (bytes.size() >= maxSize)
                head.m_status = Status::HeadersTooLarge;
            return head;
        }
        const QByteArrayView line = chomp(window.sliced(at, end - at));
        at = end + 1;
        if (line.isEmpty())
            break;
        if (!head.parseField(line)) {
            head.m_status = Status::Malformed;
            return head;
        }
    }
    head.m_status = Status::Complete;
    head.m_length = at;
    return head;
}

bool HttpRequestHead::parseRequestLine(QByteArrayView line)
{
    const qsizetype firstSpace = line.indexOf(' ');
    const qsizetype lastSpace = line.lastIndexOf(' ');
    if (firstSpace <= 0 || lastSpace <= firstSpace + 1)
        return false;
    const QByteArrayView method = line.first(firstSpace);
    const QByteArrayView target = line.sliced(firstSpace + 1, lastSpace - firstSpace - 1);
    const QByteArrayView version = line.sliced(lastSpace + 1);
    if (!isToken(method) || target.contains(' ') || !target.startsWith('/') ||
        !isFieldValue(target))
        return false;
    if (version.size() != 8 || !version.startsWith("HTTP/1.") || version[7] < '0' ||
        version[7] > '9')
        return false;
    m_method = method.toByteArray();
    m_target = target.toByteArray();
    m_minor = version[7] - '0';
    return true;
}

bool HttpRequestHead::parseField(QByteArrayView line)
{
    const qsizetype colon = line.indexOf(':');
    // A name with blanks before the colon, or a folded line, is refused: both have been used to
    // make two servers read one request differently.
    if (colon <= 0 || !isToken(line.first(colon)))
        return false;
    const QByteArrayView value = line.sliced(colon + 1).trimmed();
    if (!isFieldValue(value))
        return false;
    m_fields.append({line.first(colon).toByteArray(), value.toByteArray()});
    return true;
}

int HttpRequestHead::refusalCode() const
{
    switch (m_status) {
    case Status::LineTooLong:
        return 414;
    case Status::HeadersTooLarge:
        return 431;
    case Status::Malformed:
        return 400;
    default:
        return 0;
    }
}

QByteArray HttpRequestHead::path() const
{
    const qsizetype query = m_target.indexOf('?');
    return query < 0 ? m_target : m_target.first(query);
}

QByteArray HttpRequestHead::value(QByteArrayView name) const
{
    QByteArray joined;
    for (const auto &[fieldName, fieldValue] : m_fields) {
        if (!sameToken(fieldName, name))
            continue;
        if (!joined.isEmpty())
            joined += ", ";
        joined += fieldValue;
    }
    return joined;
}

bool HttpRequestHead::has(QByteArrayView name) const
{
    return std::any_of(m_fields.cbegin(), m_fields.cend(),
                       [name](const auto &field) { return sameToken(field.first, name); });
}

bool HttpRequestHead::listsToken(QByteArrayView name, QByteArrayView token) const
{
    const QList<QByteArray> items = value(name).split(',');
    return std::any_of(items.cbegin(), items.cend(), [token](const QByteArray &item) {
        return sameToken(item.trimmed(), token);
    });
}
