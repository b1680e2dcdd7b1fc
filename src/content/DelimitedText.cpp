/*
 * Turns a file's bytes into rows of cells, or into a Problem and its message. read first refuses
 * office files and NUL bytes outside UTF-16, then decodes. It removes a DOS end-of-file mark and
 * refuses blank or formatted text, then splits with the chosen or detected delimiter. Detection
 * tries each candidate delimiter on the first sampleRows rows and keeps the one under which the
 * most rows share a width above one.
 */
#include "content/DelimitedText.h"

#include "base/DelimitedRows.h"
#include "content/TextEncoding.h"
#include "content/TextFileDecoder.h"

#include <QHash>
#include <algorithm>

namespace {

// Enough rows to see a header, a few records and a stray title or blank line among them.
constexpr qsizetype sampleRows = 50;

// How many rows share one number of cells above one, and that number.
struct Consistency {
    qsizetype rows = 0;
    qsizetype cells = 0;

    // More rows win; on a tie, more cells win, so {10 rows, 3 cells} beats {10, 2}.
    bool betterThan(const Consistency &other) const
    {
        return rows > other.rows || (rows == other.rows && cells > other.cells);
    }
};

// The number of cells shared by most rows, blank lines aside, when more than half the rows
// share it and it is above one.
Consistency consistency(const QList<QStringList> &rows)
{
    QHash<qsizetype, qsizetype> rowsPerWidth;
    qsizetype filled = 0;
    for (const QStringList &row : rows) {
        // A blank line splits into one empty cell and is left out of the count.
        if (row.size() == 1 && row.constFirst().isEmpty())
            continue;
        ++filled;
        // Single-cell rows count as filled but add to no width, so they count against a majority.
        if (row.size() > 1)
            ++rowsPerWidth[row.size()];
    }
    Consistency best;
    for (auto it = rowsPerWidth.cbegin(); it != rowsPerWidth.cend(); ++it) {
        const Consistency candidate{it.value(), it.key()};
        if (candidate.betterThan(best))
            best = candidate;
    }
    // With 20 filled rows, 12 of them four cells wide gives 24 > 20 and {12, 4}. With 10 such
    // rows, 20 is not above 20, and the result is empty.
    return best.rows * 2 > filled ? best : Consistency{};
}

bool isBlank(QStringView text)
{
    // Empty text counts as blank, since all_of over nothing is true.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

DelimitedText::Problem problemOf(TextFileDecoder::Refusal refusal)
{
    switch (refusal) {
    case TextFileDecoder::Refusal::None:
        return DelimitedText::Problem::None;
    case TextFileDecoder::Refusal::OfficeFile:
        return DelimitedText::Problem::OfficeFile;
    case TextFileDecoder::Refusal::FormattedDocument:
        return DelimitedText::Problem::FormattedDocument;
    case TextFileDecoder::Refusal::BinaryData:
        break;
    }
    return DelimitedText::Problem::BinaryData;
}

} // namespace

QList<QChar> DelimitedText::delimiters()
{
    return {QChar(u','), QChar(u'\t'), QChar(u';'), QChar(u'|')};
}

DelimitedText::Table DelimitedText::read(const QByteArray &bytes, const QString &fileName,
                                         const Choice &choice)
{
    Table table;
    // Returns a copy of the table so far. Before decoding, its encoding fields are still unset and
    // the message gets them empty.
    const auto refused = [&](Problem problem) {
        table.problem = problem;
        table.message = problemMessage(problem, fileName, table.encoding, table.encodingDetected);
        return table;
    };
    if (TextFileDecoder::isOfficeFile(bytes))
        return refused(Problem::OfficeFile);
    // Only UTF-16 text holds NUL bytes; without its mark or the operator's word they are binary
    // data, not text in some other encoding.
    const QString markedOrChosen =
        choice.encoding.isEmpty() ? TextEncoding::byteOrderMark(bytes) : choice.encoding;
    if (!TextEncoding::isUtf16(markedOrChosen) && bytes.contains('\0'))
        return refused(Problem::BinaryData);

    // An empty choice.encoding leaves the choice of encoding to decode, which reports whether it
    // detected one.
    const TextEncoding::Decoded decoded = TextEncoding::decode(bytes, choice.encoding);
    table.encoding = decoded.encoding;
    table.encodingDetected = decoded.detected;
    if (decoded.status == TextEncoding::Status::UnknownEncoding)
        return refused(Problem::UnknownEncoding);
    if (decoded.status == TextEncoding::Status::InvalidBytes)
        return refused(Problem::InvalidBytes);

    QStringView text = decoded.text;
    // The end-of-file mark of old DOS text.
    if (text.endsWith(QChar(0x1A)))
        text.chop(1);
    if (isBlank(text))
        return refused(Problem::Empty);
    if (const Problem problem = problemOf(TextFileDecoder::refusalOfText(text));
        problem != Problem::None)
        return refused(problem);

    // Detection runs only when the operator gave no delimiter.
    table.delimiterDetected = !choice.delimiter.has_value();
    table.delimiter = choice.delimiter.value_or(QChar());
    if (table.delimiterDetected)
        table.delimiter = detectDelimiter(text);
    table.rows = split(text, table.delimiter);
    return table;
}

QChar DelimitedText::detectDelimiter(QStringView text)
{
    QChar chosen;
    Consistency best;
    for (const QChar delimiter : delimiters()) {
        const Consistency found = consistency(split(text, delimiter, sampleRows));
        if (found.betterThan(best)) {
            best = found;
            chosen = delimiter;
        }
    }
    // No delimiter gives a majority width: a null QChar is returned.
    return best.rows > 0 ? chosen : QChar();
}

QList<QStringList> DelimitedText::split(QStringView text, QChar delimiter, qsizetype maxRows)
{
    return DelimitedRows::split(text, delimiter, maxRows);
}

QString DelimitedText::problemMessage(Problem problem, const QString &fileName,
                                      const QString &encoding, bool detected)
{
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::Empty:
        return tr("%1 is empty: there is nothing to import.").arg(fileName);
    case Problem::OfficeFile:
        return tr("%1 is a spreadsheet or another office file, not CSV or text.").arg(fileName);
    case Problem::FormattedDocument:
        return tr("%1 is a formatted document (a web page, XML or rich text), not CSV or text.")
            .arg(fileName);
    case Problem::BinaryData:
        return tr("%1 is not a text file: it holds binary data.").arg(fileName);
    case Problem::UnknownEncoding:
        return tr("The encoding %1 is unknown.").arg(encoding);
    case Problem::InvalidBytes:
        break;
    }
    // A detected GB18030 that still fails gets its own message; otherwise the message names the
    // encoding that was tried.
    if (detected && encoding == QLatin1String("GB18030"))
        return tr("%1 is neither UTF-8 nor GB18030 text. Choose the encoding it was saved in.")
            .arg(fileName);
    return tr("%1 cannot be read as %2: some of its bytes are not valid in it. Choose the "
              "encoding it was saved in.")
        .arg(fileName, encoding);
}
