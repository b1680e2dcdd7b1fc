#pragma once

#include <QByteArray>
#include <QChar>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// A list saved as CSV or as delimited text, read into rows of cells as a spreadsheet program
// shows them: the encoding and the delimiter found unless the operator names them; fields in
// double quotes may hold delimiters, line breaks and doubled quotes; cells keep their blanks and
// leading zeros, and rows their own number of cells.
class DelimitedText {
    Q_DECLARE_TR_FUNCTIONS(DelimitedText)

public:
    enum class Problem {
        None,
        Empty,
        OfficeFile,
        FormattedDocument,
        BinaryData,
        UnknownEncoding,
        InvalidBytes
    };

    // What the operator chose in place of detection.
    struct Choice {
        QString encoding; // empty: detected
        // Unset: detected; QChar(): each line is one cell.
        std::optional<QChar> delimiter;
    };

    struct Table {
        Problem problem = Problem::None;
        QString message; // why nothing was read, for the operator; empty when read
        QList<QStringList> rows;
        QString encoding;
        bool encodingDetected = false;
        QChar delimiter; // QChar() when each line is one cell
        bool delimiterDetected = false;
    };

    // The delimiters detection chooses from: comma, tab, semicolon and the vertical bar.
    static QList<QChar> delimiters();

    // The rows of a file's bytes; `fileName` only names the file in a refusal.
    static Table read(const QByteArray &bytes, const QString &fileName, const Choice &choice = {});

    // The delimiter that splits the first rows, outside quotes, most consistently into more than
    // one cell; QChar() when none does.
    static QChar detectDelimiter(QStringView text);

    // The rows of the text split at the delimiter, at most `maxRows` of them when it is not
    // negative. Line ends are CR LF, LF or CR; a line end at the very end adds no row; a line
    // break inside quotes is kept as LF.
    static QList<QStringList> split(QStringView text, QChar delimiter, qsizetype maxRows = -1);

private:
    static QString problemMessage(Problem problem, const QString &fileName, const QString &encoding,
                                  bool detected);
};
