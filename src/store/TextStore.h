#pragma once

#include "store/StoreResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DrawStore;

struct TextRow {
    qint64 id = 0;
    QString text; // column wz
    bool operator==(const TextRow &) const = default;
};

// The text entries (table wz): the list the text tab edits and the pool a text draw picks from
// (the entries that have not won). Winners are written through WinnerStore.
class TextStore {
public:
    explicit TextStore(DrawStore &store) : m_store(store) {}

    StoreResult<qint64> countTextPool();                 // prize is null
    StoreResult<QStringList> randomPoolTexts(int count); // through view wz1..wz10
    StoreResult<qint64> countTexts(const QString &text); // rows with exactly this text
    StoreResult<qint64> countAllTexts();                 // every text entry, winners included
    StoreStatus deleteTexts(const QString &text);
    // Removes only the entries with this text that have not won: a recorded winner stays.
    StoreStatus deletePoolTexts(const QString &text);
    StoreStatus insertText(const QString &text);
    // One entry typed into the grid (a missing text stays missing); its id.
    StoreResult<qint64> addText(const QVariant &text);
    StoreStatus renameText(qint64 id, const QVariant &text);
    StoreStatus deleteTextById(qint64 id);
    StoreStatus deleteAllTexts();
    // The pool's ids (prize is null), in no particular order.
    StoreResult<QList<qint64>> textPoolIds();
    // The statement textPoolIds() runs, for a reader on a connection of its own.
    static const QString &poolIdsStatement();
    // The texts of these ids in the order given; ids without a row are left out.
    StoreResult<QStringList> textsByIds(const QList<qint64> &ids);
    // The rows of these ids in the order given, with their ids; ids without a row are left out.
    StoreResult<QList<TextRow>> textRowsByIds(const QList<qint64> &ids);

private:
    DrawStore &m_store;
};
