#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

// The request line and header fields of one HTTP request, read from the bytes a connection has
// sent so far. A pure function of bytes, bounded: it never looks past maxSize, so that a
// connection that sends an endless header costs no more than that.
class HttpRequestHead {
public:
    static constexpr qsizetype maxSize = 16 * 1024;

    enum class Status {
        Incomplete,      // no blank line yet, within the limit: wait for more
        Complete,        // parsed; length() bytes were the head
        LineTooLong,     // the request line alone passes the limit: 414
        HeadersTooLarge, // the head passes the limit: 431
        Malformed,       // not HTTP/1.x: 400
    };

    static HttpRequestHead parse(QByteArrayView bytes);

    Status status() const { return m_status; }
    // The HTTP status a refusal of this head answers with; 0 unless it was refused.
    int refusalCode() const;
    qsizetype length() const { return m_length; }

    QByteArray method() const { return m_method; }
    QByteArray target() const { return m_target; }
    // The path of the target, without its query.
    QByteArray path() const;
    // 0 for HTTP/1.0, 1 for HTTP/1.1 and later 1.x.
    int minorVersion() const { return m_minor; }
    // The field's value (names compare without case), trimmed; several are joined with ", ".
    QByteArray value(QByteArrayView name) const;
    bool has(QByteArrayView name) const;
    // Whether a comma-separated field lists the token (without case), as Connection does.
    bool listsToken(QByteArrayView name, QByteArrayView token) const;

private:
    bool parseRequestLine(QByteArrayView line);
    bool parseField(QByteArrayView line);

    Status m_status = Status::Incomplete;
    qsizetype m_length = 0;
    QByteArray m_method;
    QByteArray m_target;
    int m_minor = 1;
    QList<QPair<QByteArray, QByteArray>> m_fields;
};
