#include "content/Catalogue.h"

#include "app/ProgramFolder.h"

#include <QCoreApplication>

namespace {
const QList<Catalogue::Item> pictureItems{
    {"Happy holidays", "holiday.jpg"},
    {"Happy New Year", "newyear.jpg"},
    {"Spring Festival", "spring.png"},
    {"Chinese New Year", "spring1.png"},
    {"Valentine's Day", "ValentineDay.jpg"},
    {"Clover", "Clover.jpg"},
    {"Women's Day", "woman.jpg"},
    {"Labor Day", "51.jpg"},
    {"Youth Day", "54.png"},
    {"Children's Day", "child.jpg"},
    {"MerryChristmas", "MerryChristmas.jpg"},
    {"Army Day", "81.jpg"},
    {"Seniors' Day", "99.jpg"},
    {"National Day", "1001.jpg"},
    {"Programmer's Day", "1024.jpg"},
    {"Thanksgiving", "Thanksgiving.jpg"},
    {"Christmas", "merry.jpg"},
    {"Wedding", "wedding.jpg"},
    {"Happy birthday", "birthday.jpg"},
    {"Reception dinner", "dinner.jpg"},
    {"Kung Hei Fat Choy", "facai.jpg"},
    {"Star", "planet.png"},
    {"Golden", "Golden.png"},
    {"Fortune", "Fortune.jpg"},
    {"Red", "red.png"},
    {"Blue", "blue.jpg"},
    {"Green", "green.jpg"},
    {"Nature", "nature.jpg"},
    {"Rat Year", "MouseYear.png"},
    {"OX Year", "CowYear.png"},
    {"Tiger Year", "tiger.png"},
    {"Rabbit year", "rabbit.jpg"},
    {"Dragon Year", "dragon.png"},
    {"Snake Year", "snake.jpg"},
    {"Horse Year", "horse.png"},
    {"Sheep Year", "SheepYear.png"},
    {"Monkey Year", "MonkeyYear.png"},
    {"Rooster Year", "rooster.png"},
    {"Dog Year", "dog.jpg"},
    {"Pig Year", "pig.jpg"},
};

const QList<Catalogue::Item> scrollItems{
    {"Drum 1", "drum1.wav"}, {"Drum 2", "drum2.wav"},   {"Drum 3", "drum3.wav"},
    {"Scroll", "scroll.wav"}, {"Music 1", "music1.wav"}, {"Music 2", "music2.wav"},
    {"Sound 1", "bg1.wav"},   {"Sound 2", "bg2.wav"},    {"Sound 3", "bg3.wav"},
    {"Sound 4", "bg4.wav"},   {"Sound 5", "bg5.wav"},
};

const QList<Catalogue::Item> resultItems{
    {"Result", "result.wav"},
    {"Music2", "music2a.wav"},
    {"Music3", "music3a.wav"},
    {"Applause", "Applause.wav"},
    {"Gongs", "gongs.wav"},
    {"Drum", "win3.wav"},
    {"NBA", "NBA.mp3"},
    {"Paris Lovers", "paris.mp3"},
    {"F1 equation", "F1.mp3"},
    {"Konami", "konami.mp3"},
    {"Explosion", "burst.mp3"},
    {"Apache", "apache.mp3"},
    {"Life Cup", "lifecup.mp3"},
    {"Violin", "vilion.mp3"},
    {"Sweet", "sweet.mp3"},
    {"Butterflies", "butterfly.mp3"},
    {"Fire", "fire.mp3"},
    {"Bugle call", "Bugle.mp3"},
    {"Bugle", "army.mp3"},
    {"Gongs and drums", "weifeng.mp3"},
    {"Congratulations", "congradulation.mp3"},
    {"Happy Girl", "happygirl.mp3"},
    {"DJ", "DJ.mp3"},
};

QString trCatalogue(const char *text)
{
    return QCoreApplication::translate("Catalogue", text);
}

QStringList captions(const QList<Catalogue::Item> &items, bool withNone)
{
    QStringList list;
    for (const Catalogue::Item &item : items)
        list.append(trCatalogue(item.caption));
    list.append(trCatalogue("Custom"));
    if (withNone)
        list.append(trCatalogue("none"));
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
    if (position >= 0 && position < customPicture)
        return builtIn(folder, "background", pictureItems, position);
    if (position == customPicture)
        return custom;
    return builtIn(folder, "background", pictureItems, 2); // spring.png
}

QString Catalogue::drawSoundPath(const ProgramFolder &folder, int position, const QString &custom)
{
    if (position >= 0 && position < customScrollSound)
        return builtIn(folder, "sound", scrollItems, position);
    return position == customScrollSound ? custom : QString();
}

QString Catalogue::resultSoundPath(const ProgramFolder &folder, int position,
                                   const QString &custom)
{
    if (position >= 0 && position < customResultSound)
        return builtIn(folder, "sound", resultItems, position);
    return position == customResultSound ? custom : QString();
}
