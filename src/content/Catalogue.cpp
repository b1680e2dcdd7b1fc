/*
 * Serves three fixed tables of built-in pictures and sounds, each item a caption and a file name.
 * Caption lists translate each item and then add "Custom", and for sounds also "none". So
 * positions 0 to n-1 are built-in items, n is custom and n+1 is none, which the header's constants
 * have to match. The path functions turn a list position into a file under the program folder, the
 * custom text, or a fallback.
 */
#include "content/Catalogue.h"

#include "base/ProgramFolder.h"

#include <QCoreApplication>

namespace {
// The tables are made from assets/catalogue.tsv at configure time.
const QList<Catalogue::Item> pictureItems{
#include "Catalogue_picture.inc"
};

const QList<Catalogue::Item> scrollItems{
#include "Catalogue_scroll.inc"
};

const QList<Catalogue::Item> resultItems{
#include "Catalogue_result.inc"
};

// Uses one translation context, "Catalogue", for both the table captions and the "Custom" and
// "none" words marked below.
QString trCatalogue(const char *text)
{
    return QCoreApplication::translate("Catalogue", text);
}

// Items come first in table order, then "Custom", then "none" when withNone is set, so the
// positions of the last two follow from the item count.
QStringList captions(const QList<Catalogue::Item> &items, bool withNone)
{
    QStringList list;
    for (const Catalogue::Item &item : items)
        list.append(trCatalogue(item.caption));
    list.append(trCatalogue(QT_TRANSLATE_NOOP("Catalogue", "Custom")));
    if (withNone)
        list.append(trCatalogue(QT_TRANSLATE_NOOP("Catalogue", "none")));
    return list;
}

QString builtIn(const ProgramFolder &folder, const char *subfolder,
                const QList<Catalogue::Item> &items, int position)
{
    return folder.filePath(QLatin1String(subfolder) + QLatin1Char('/') +
                           QLatin1String(items[position].file));
}
} // namespace

QList<Catalogue::Item> Catalogue::pictures()
{
    return pictureItems;
}

QList<Catalogue::Item> Catalogue::scrollSounds()
{
    return scrollItems;
}

QList<Catalogue::Item> Catalogue::resultSounds()
{
    return resultItems;
}

QStringList Catalogue::pictureCaptions()
{
    return captions(pictureItems, false);
}

QStringList Catalogue::scrollSoundCaptions()
{
    return captions(scrollItems, true);
}

QStringList Catalogue::resultSoundCaptions()
{
    return captions(resultItems, true);
}

QString Catalogue::backgroundPicturePath(const ProgramFolder &folder, int position,
                                         const QString &custom)
{
    // Built-in pictures fill positions below customPicture.
    if (position >= 0 && position < customPicture)
        return builtIn(folder, "background", pictureItems, position);
    if (position == customPicture)
        return custom;
    // Any other position, negative ones included, falls back to a fixed built-in picture instead
    // of an empty path.
    return builtIn(folder, "background", pictureItems, 2); // spring.png
}

QString Catalogue::drawSoundPath(const ProgramFolder &folder, int position, const QString &custom)
{
    if (position >= 0 && position < customScrollSound)
        return builtIn(folder, "sound", scrollItems, position);
    // noScrollSound and any out-of-range position give an empty path.
    return position == customScrollSound ? custom : QString();
}

QString Catalogue::resultSoundPath(const ProgramFolder &folder, int position, const QString &custom)
{
    if (position >= 0 && position < customResultSound)
        return builtIn(folder, "sound", resultItems, position);
    // noResultSound and any out-of-range position give an empty path.
    return position == customResultSound ? custom : QString();
}
