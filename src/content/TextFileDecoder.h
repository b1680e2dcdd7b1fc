#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QStringView>

// Reads the bytes of a list file as lines of text, in the encoding they were saved in, and tells
// a file that is no list of lines (a spreadsheet, a formatted document, binary data) from one.
class TextFileDecoder {
    Q_DECLARE_TR_FUNCTIONS(TextFileDecoder)

public:
    enum class Refusal { None, OfficeFile, FormattedDocument, BinaryData };

    struct Decoded {
        Refusal refusal = Refusal::None;
        QStringList lines;
        QString encoding; // the name of the encoding the lines were read in
    };

    // A byte-order mark decides (UTF-8, UTF-16 LE or BE); else UTF-8 when the bytes are valid
    // UTF-8, else GB18030 (what Chinese Windows saves as "ANSI") when they are valid GB18030,
    // else Windows-1252. Lines end at CR LF or LF; a line end at the very end adds no empty line.
    static Decoded decode(const QByteArray &bytes);

    // The checks `decode` makes, for readers that decode on their own: whether the bytes are an
    // office file, and why decoded text is no plain text (a formatted document, control
    // characters), or None.
    static bool isOfficeFile(const QByteArray &bytes);
    static Refusal refusalOfText(QStringView text);

    // The operator's message for a refused file: what it is, that nothing was added, and how
    // to bring a spreadsheet's names in.
    static QString refusalMessage(Refusal refusal, const QString &fileName);
};
