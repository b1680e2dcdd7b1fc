#include "content/TextEncoding.h"

#include <QStringDecoder>
#include <optional>

namespace {

constexpr QLatin1String utf8("UTF-8");
constexpr QLatin1String utf16le("UTF-16LE");
constexpr QLatin1String utf16be("UTF-16BE");
constexpr QLatin1String gb18030("GB18030");

// The bytes in the named encoding, strictly: a byte that is not valid in it fails the whole.
TextEncoding::Decoded decodeAs(const QByteArray &bytes, const QString &name)
{
    TextEncoding::Decoded decoded;
    decoded.encoding = name;
    // Stateless: bytes cut inside a character at the end are an error, not state kept for more.
    QStringDecoder decoder(name.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        decoded.status = TextEncoding::Status::UnknownEncoding;
        return decoded;
    }
    decoded.text = decoder.decode(bytes);
    // The UTF-16 decoders let a lone surrogate and a last odd byte pass.
    const bool brokenUtf16 =
        TextEncoding::isUtf16(name) && (bytes.size() % 2 != 0 || !decoded.text.isValidUtf16());
    if (decoder.hasError() || brokenUtf16) {
        decoded.status = TextEncoding::Status::InvalidBytes;
        decoded.text.clear();
    }
    return decoded;
}

} // namespace

QStringList TextEncoding::names()
{
    return {utf8,
            utf16le,
            utf16be,
            gb18030,
            QLatin1String("GBK"),
            QLatin1String("Big5"),
            QLatin1String("Windows-1252")};
}

TextEncoding::Decoded TextEncoding::decode(const QByteArray &bytes, const QString &name)
{
    if (!name.isEmpty())
        return decodeAs(bytes, name);

    Decoded decoded;
    if (const QString marked = byteOrderMark(bytes); !marked.isEmpty()) {
        decoded = decodeAs(bytes, marked);
    } else {
        decoded = decodeAs(bytes, utf8);
        if (decoded.status == Status::InvalidBytes)
            decoded = decodeAs(bytes, gb18030);
    }
    decoded.detected = true;
    return decoded;
}

bool TextEncoding::isUtf16(const QString &name)
{
    const std::optional<QStringConverter::Encoding> encoding =
        QStringConverter::encodingForName(name.toLatin1().constData());
    return encoding == QStringConverter::Utf16 || encoding == QStringConverter::Utf16LE ||
           encoding == QStringConverter::Utf16BE;
}

QString TextEncoding::byteOrderMark(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return utf8;
    if (bytes.startsWith("\xFF\xFE"))
        return utf16le;
    if (bytes.startsWith("\xFE\xFF"))
        return utf16be;
    return {};
}
