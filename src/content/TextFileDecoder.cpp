#include "content/TextFileDecoder.h"

#include <QStringDecoder>
#include <array>
#include <optional>

namespace {

// A spreadsheet saved as a web page or as XML, and rich text, read as lines would give tags.
bool isFormattedDocument(QStringView text)
{
    static const std::array<QLatin1String, 5> openings{
        QLatin1String("<?xml"), QLatin1String("<!doctype html"), QLatin1String("<html"),
        QLatin1String("<table"), QLatin1String("{\\rtf")};
    const QStringView start = text.left(64).trimmed();
    for (const QLatin1String &opening : openings) {
        if (start.startsWith(opening, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Control characters other than the white space of text, which binary data is full of. A DOS
// end-of-file mark at the very end belongs to old text files.
bool holdsControlCharacters(QStringView text)
{
    if (text.endsWith(QChar(0x1A)))
        text.chop(1);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0);
        if (control && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f' && u != u'\v')
            return true;
    }
    return false;
}

// The bytes in this encoding, when they are valid in it.
std::optional<QString> decodeStrictly(const QByteArray &bytes, QStringDecoder &&decoder)
{
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

TextFileDecoder::Decoded TextFileDecoder::decode(const QByteArray &bytes)
{
    Decoded decoded;
    QString text;
    // The decoders drop a leading byte-order mark by default.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.startsWith("\xFF\xFE");
        decoded.encoding = little ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE");
        const std::optional<QString> utf16 = decodeStrictly(
            bytes, QStringDecoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE));
        // The decoder lets a lone surrogate and a last odd byte pass.
        if (!utf16 || !utf16->isValidUtf16() || bytes.size() % 2 != 0) {
            decoded.refusal = Refusal::BinaryData;
            return decoded;
        }
        text = *utf16;
    } else if (isOfficeFile(bytes)) {
        decoded.refusal = Refusal::OfficeFile;
        return decoded;
    } else if (bytes.contains('\0')) {
        decoded.refusal = Refusal::BinaryData;
        return decoded;
    } else if (std::optional<QString> utf8 =
                   decodeStrictly(bytes, QStringDecoder(QStringDecoder::Utf8))) {
        decoded.encoding = QStringLiteral("UTF-8");
        text = *utf8;
    } else if (std::optional<QString> chinese = decodeStrictly(bytes, QStringDecoder("GB18030"))) {
        decoded.encoding = QStringLiteral("GB18030");
        text = *chinese;
    } else if (QStringDecoder western("windows-1252"); western.isValid()) {
        decoded.encoding = QStringLiteral("Windows-1252");
        text = western.decode(bytes);
    } else {
        decoded.encoding = QStringLiteral("ISO-8859-1");
        text = QString::fromLatin1(bytes);
    }
    decoded.refusal = refusalOfText(text);
    if (decoded.refusal != Refusal::None)
        return decoded;

    if (text.endsWith(QChar(0x1A)))
        text.chop(1);
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.constLast().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    decoded.lines = lines;
    return decoded;
}

// Spreadsheets and other office files: a zip archive (xlsx, ods, et) or a compound document
// (xls, the older et and doc).
bool TextFileDecoder::isOfficeFile(const QByteArray &bytes)
{
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06") ||
           bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

TextFileDecoder::Refusal TextFileDecoder::refusalOfText(QStringView text)
{
    if (isFormattedDocument(text))
        return Refusal::FormattedDocument;
    if (holdsControlCharacters(text))
        return Refusal::BinaryData;
    return Refusal::None;
}

QString TextFileDecoder::refusalMessage(Refusal refusal, const QString &fileName)
{
    QString what;
    switch (refusal) {
    case Refusal::OfficeFile:
        what = tr("%1 is a spreadsheet or another office file, not a text file.");
        break;
    case Refusal::FormattedDocument:
        what = tr("%1 is a formatted document (a web page, XML or rich text), not a plain text "
                  "file.");
        break;
    case Refusal::BinaryData:
    case Refusal::None:
        what = tr("%1 is not a text file: it holds binary data.");
        break;
    }
    const QString advice =
        tr("Nothing was added. To import a spreadsheet here, save its column of names as a text "
           "file first (CSV or Unicode text, one name per line).");
    //: Two sentences in a row: Chinese puts no blank between them.
    return tr("%1 %2").arg(what.arg(fileName), advice);
}
