#pragma once

#include "store/QueryTable.h"
#include "store/StoreResult.h"

#include <QList>
#include <QString>
#include <optional>

class DrawStore;

struct PhotoWinner {
    QString name;  // column xm
    QString level; // column class
    QString filename;
    qint64 id = 0;
    bool voided = false;
    QString voidReason;
    bool operator==(const PhotoWinner &) const = default;
};

struct TextWinner {
    qint64 id = 0;
    QString text;  // column wz
    QString level; // column prize
    bool voided = false;
    QString voidReason;
    bool operator==(const TextWinner &) const = default;
};

struct LevelCount {
    QString level;
    qint64 winners = 0;
    bool operator==(const LevelCount &) const = default;
};

// Who has won: the level an entry holds (photo.class, wz.prize), written when a draw stops and
// cleared by a reset, and the lists and counts read back from it.
class WinnerStore {
public:
    explicit WinnerStore(DrawStore &store) : m_store(store) {}

    // --- photo winners ----------------------------------------------------------------------
    StoreStatus recordPhotoWinners(const QString &level, const QList<qint64> &ids);
    StoreStatus insertWinnerPhoto(const QString &name, const QString &level, const QString &md5,
                                  const QString &path);
    StoreStatus setPhotoLevelByFilename(const QString &level, const QString &path);
    StoreResult<qint64> countPhotoWinners(const QString &level);
    StoreStatus resetPhotoWinners();
    // In the operator's order of levels; voided winners too (marked), also those that went back to
    // the pool.
    StoreResult<QList<PhotoWinner>> photoWinners();
    StoreResult<QList<LevelCount>> photoWinnersPerLevel(); // in the operator's order of levels

    // --- text winners -----------------------------------------------------------------------
    StoreStatus setTextLevel(const QString &level, const QString &text);
    StoreStatus insertWinnerText(const QString &text, const QString &level);
    StoreResult<qint64> countTextWinners(const QString &level);
    StoreStatus resetTextWinners();
    // In the operator's order of levels; voided winners too (marked), also those that went back to
    // the pool.
    StoreResult<QList<TextWinner>> textWinners();
    StoreResult<QList<LevelCount>> textWinnersPerLevel(); // in the operator's order of levels

    // --- recording a stop -------------------------------------------------------------------
    // Makes these entries winners of the level, but only those still in the pool; the number
    // of entries it changed, so that a caller can tell when one had left the pool meanwhile.
    StoreResult<qint64> recordPoolPhotos(const QString &level, const QList<qint64> &ids);
    StoreResult<qint64> recordPoolTexts(const QString &level, const QList<qint64> &ids);

    // --- winners a preset must leave alone --------------------------------------------------
    // The level an entry of this picture (by MD5) or with exactly this text has won; nullopt
    // when none has won.
    StoreResult<std::optional<QString>> photoWonLevelByMd5(const QString &md5);
    StoreResult<std::optional<QString>> textWonLevel(const QString &text);

    // --- statements the grid viewer shows (print lists) and the photo report exports -------
    static QString photoPrintListStatement();
    static QString textPrintListStatement();
    // Voided winners are left out unless asked for.
    static QString photoExportStatement(bool withVoided = false);
    // Runs one of the fixed statements above (never text from outside the program) and reads
    // every row, its levels in the operator's order.
    StoreResult<QueryTable> queryTable(const QString &statement);

private:
    DrawStore &m_store;
};
