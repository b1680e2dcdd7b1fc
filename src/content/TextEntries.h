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
    // closing message, whether the operation was refused or failed, how many entries it added
    // and how many texts it left out as already present, and the encoding a file was read in.
    struct Outcome {
        bool ok = true;
        Messages problems;
        QString message;
        int added = 0;
        int skipped = 0;
        QString encoding;

        // "Entries added: N, skipped (already present): M." and, for a file, the encoding it
        // was read in.
        QString counts() const;
    };

    static constexpr qint64 maxSpan = 10000;

    explicit TextEntries(DrawStore &store);

    // prefix + n for each n of from..to (ascending, inclusive; nothing when to < from).
    Outcome generateTexts(const QString &prefix, qint64 from, qint64 to);
    // Each line of the file, exactly as read, empty lines included. A file that is not text
    // (a spreadsheet, a formatted document, binary data) is refused and nothing is added.
    Outcome importTextFile(const QString &path);
    // Deletes every entry, winners included.
    Outcome emptyTexts();

private:
    // Adds the texts not yet present, in one transaction, and closes `outcome` with
    // `finished` unless a statement failed; then nothing is added.
    void addNew(const QStringList &texts, const QString &finished, Outcome &outcome,
                const QString &journalKind);

    DrawStore &m_store;
};
