#pragma once

#include <QString>
#include <QStringList>

class ProgramFolder;

// The built-in background pictures, scroll sounds and result sounds, by their position in the
// options dialog's lists; and the paths each position stands for.
class Catalogue {
public:
    struct Item {
        const char *caption;
        const char *file;
    };

    // Positions after the built-in items.
    static constexpr int customPicture = 40;
    static constexpr int customScrollSound = 11;
    static constexpr int noScrollSound = 12;
    static constexpr int customResultSound = 23;
    static constexpr int noResultSound = 24;

    static QList<Item> pictures();
    static QList<Item> scrollSounds();
    static QList<Item> resultSounds();

    // Captions in list order, with "Custom" (and "none" for sounds) at the end.
    static QStringList pictureCaptions();
    static QStringList scrollSoundCaptions();
    static QStringList resultSoundCaptions();

    // The stored path for a list position; `custom` is the custom box's text.
    static QString backgroundPicturePath(const ProgramFolder &folder, int position,
                                         const QString &custom);
    static QString drawSoundPath(const ProgramFolder &folder, int position, const QString &custom);
    static QString resultSoundPath(const ProgramFolder &folder, int position,
                                   const QString &custom);
};
