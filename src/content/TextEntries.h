#pragma once

#include "base/Message.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class DrawStore;

// The text entries (table wz) as the text tab and the command line change them: numbered
// entries from a range, the lines of a text file, emptying. Adding never creates a duplicate of
// a text already present, by the database's own comparison.
class TextEntries {
    Q_DECLARE_TR_FUNCTIONS(TextEntries)

public:
    // What one operation did: the problems met on the way (message boxes, in order), the
    // closing message, whether the operation was refused or failed, and how many entries it
    // added.
    struct Outcome {
        bool ok = true;
        Messages problems;
        QString message;
        int added = 0;
    };

    static constexpr qint64 maxSpan = 10000;

    explicit TextEntries(DrawStore &store);

    // prefix + n for each n of from..to (ascending, inclusive; nothing when to < from).
    Outcome generateTexts(const QString &prefix, qint64 from, qint64 to);
    // Each line of the file, exactly as read, empty lines included.
    Outcome importTextFile(const QString &path);
    // Deletes every entry, winners included.
    Outcome emptyTexts();

    // The lines of a text file's bytes: UTF-8 (with or without byte-order mark) and UTF-16
    // with byte-order mark are recognised, anything else is read in the system's 8-bit code
    // page. Lines end at CR LF or LF; a line end at the very end adds no empty line.
    static QStringList decodeLines(const QByteArray &bytes);

private:
    // Adds the texts not yet present, in one transaction, and closes `outcome` with
    // `finished` unless a statement failed; then nothing is added.
    void addNew(const QStringList &texts, const QString &finished, Outcome &outcome,
                const QString &journalKind);

    DrawStore &m_store;
};
