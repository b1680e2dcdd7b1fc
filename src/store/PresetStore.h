#pragma once

#include "store/DrawStore.h"
#include "store/StoreResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

struct PresetPhoto {
    QString filename;
    QString md5;
    bool operator==(const PresetPhoto &) const = default;
};

// The preset winners: photos (table zb) and texts (table zb1) the operator has set to win a
// level, each marked done once a draw has revealed it.
class PresetStore {
public:
    explicit PresetStore(DrawStore &store) : m_store(store) {}

    // One preset, by its row, for its removal.
    struct StoredPreset {
        QString name;   // the picture's path, or the text
        QString md5;    // photos only
        QVariant level; // missing for a row added in the grid without one
        bool operator==(const StoredPreset &) const = default;
    };

    StoreResult<QList<PresetPhoto>> pendingPresetPhotos(const QString &level);
    StoreStatus markPresetPhotoDone(const QString &path);
    StoreStatus resetPresetPhotos();
    StoreResult<QStringList> presetPhotoFilenames();
    // A level that is not set (a row added in the grid without one) stays missing.
    StoreStatus insertPresetPhoto(const QString &path, const QVariant &level, const QString &md5);
    StoreStatus changePresetPhoto(qint64 id, const QString &path, const QVariant &level,
                                  const QString &md5);
    StoreStatus setPresetPhotoDate(qint64 id, const QVariant &date);
    StoreResult<QStringList> presetPhotoMd5s();

    StoreResult<std::optional<QString>> nextPendingPresetText(const QString &level);
    StoreStatus markPresetTextDone(const QString &text);
    StoreResult<QStringList> presetTexts();
    StoreStatus resetPresetTexts();
    StoreStatus insertPresetText(const QVariant &text, const QVariant &level);
    StoreStatus changePresetText(qint64 id, const QVariant &text, const QVariant &level);

    StoreResult<std::optional<StoredPreset>> presetById(PoolKind pool, qint64 id);
    StoreStatus deletePresetById(PoolKind pool, qint64 id);

private:
    DrawStore &m_store;
};
