#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Decodes the bytes of a text file in the encoding its byte-order mark or its bytes show, or in
// the one the operator names, and refuses bytes that are not valid in it.
class TextEncoding {
public:
    enum class Status { Decoded, UnknownEncoding, InvalidBytes };

    struct Decoded {
        Status status = Status::Decoded;
        QString text; // without its byte-order mark
        QString encoding;
        bool detected = false;
    };

    // The encodings an operator may choose for a list file; `decode` also takes any other name
    // the system knows.
    static QStringList names();

    // With no name: a byte-order mark decides (UTF-8, UTF-16 LE or BE); else UTF-8 when the
    // bytes are valid UTF-8; else GB18030 (which reads GBK and GB2312, what Chinese Windows
    // saves). A byte-order mark of the named encoding is dropped.
    static Decoded decode(const QByteArray &bytes, const QString &name = {});

    // Whether the encoding uses two bytes per unit, so that its text holds NUL bytes.
    static bool isUtf16(const QString &name);

    // The byte-order mark's encoding, or an empty name.
    static QString byteOrderMark(const QByteArray &bytes);
};
