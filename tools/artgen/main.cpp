// artgen: paints the program's own pictures into the folder given on the command line: the
// fallback stage background, the start picture and the built-in stage backgrounds the options
// dialog offers. Run at build time; needs no display (the offscreen platform is chosen when
// none is set). Naming files after the folder paints only those, for a quick look at one.

#include "CelebrationPictures.h"
#include "ChineseFestivalPictures.h"
#include "CommemorationPictures.h"
#include "SeasonPictures.h"
#include "StageBackground.h"
#include "StartPicture.h"
#include "ThemePictures.h"
#include "ZodiacPictures.h"
#include "content/Catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextStream>
#include <QtConcurrent>
#include <array>

namespace {

using PaintFunction = void (*)(QPainter &, const QSize &);

struct Artwork {
    QString fileName; // relative to the output folder
    QSize size;
    PaintFunction paint;
};

// The pictures kept beside the executable.
const std::array<Artwork, 2> programPictures{{
    {QStringLiteral("bg.jpg"), QSize(1920, 1080), &StageBackground::paint},
    {QStringLiteral("start.jpg"), QSize(1268, 672), &StartPicture::paint},
}};

// The painter of each built-in background, by the file name the catalogue gives it.
const QHash<QString, PaintFunction> backgroundPainters{
    {QStringLiteral("holiday.jpg"), &CelebrationPictures::holidays},
    {QStringLiteral("newyear.jpg"), &CelebrationPictures::newYear},
    {QStringLiteral("spring.png"), &ChineseFestivalPictures::springFestival},
    {QStringLiteral("spring1.png"), &ChineseFestivalPictures::chineseNewYear},
    {QStringLiteral("ValentineDay.jpg"), &CelebrationPictures::valentinesDay},
    {QStringLiteral("Clover.jpg"), &SeasonPictures::clover},
    {QStringLiteral("woman.jpg"), &CommemorationPictures::womensDay},
    {QStringLiteral("51.jpg"), &CommemorationPictures::laborDay},
    {QStringLiteral("54.png"), &CommemorationPictures::youthDay},
    {QStringLiteral("child.jpg"), &CommemorationPictures::childrensDay},
    {QStringLiteral("MerryChristmas.jpg"), &SeasonPictures::merryChristmas},
    {QStringLiteral("81.jpg"), &CommemorationPictures::armyDay},
    {QStringLiteral("99.jpg"), &CommemorationPictures::seniorsDay},
    {QStringLiteral("1001.jpg"), &CommemorationPictures::nationalDay},
    {QStringLiteral("1024.jpg"), &ThemePictures::programmersDay},
    {QStringLiteral("Thanksgiving.jpg"), &SeasonPictures::thanksgiving},
    {QStringLiteral("merry.jpg"), &SeasonPictures::christmasNight},
    {QStringLiteral("wedding.jpg"), &CelebrationPictures::wedding},
    {QStringLiteral("birthday.jpg"), &CelebrationPictures::birthday},
    {QStringLiteral("dinner.jpg"), &CelebrationPictures::receptionDinner},
    {QStringLiteral("facai.jpg"), &ChineseFestivalPictures::kungHeiFatChoy},
    {QStringLiteral("planet.png"), &ThemePictures::star},
    {QStringLiteral("Golden.png"), &ThemePictures::golden},
    {QStringLiteral("Fortune.jpg"), &ChineseFestivalPictures::fortune},
    {QStringLiteral("red.png"), &ThemePictures::red},
    {QStringLiteral("blue.jpg"), &ThemePictures::blue},
    {QStringLiteral("green.jpg"), &ThemePictures::green},
    {QStringLiteral("nature.jpg"), &SeasonPictures::nature},
    {QStringLiteral("MouseYear.png"), &ZodiacPictures::rat},
    {QStringLiteral("CowYear.png"), &ZodiacPictures::ox},
    {QStringLiteral("tiger.png"), &ZodiacPictures::tiger},
    {QStringLiteral("rabbit.jpg"), &ZodiacPictures::rabbit},
    {QStringLiteral("dragon.png"), &ZodiacPictures::dragon},
    {QStringLiteral("snake.jpg"), &ZodiacPictures::snake},
    {QStringLiteral("horse.png"), &ZodiacPictures::horse},
    {QStringLiteral("SheepYear.png"), &ZodiacPictures::sheep},
    {QStringLiteral("MonkeyYear.png"), &ZodiacPictures::monkey},
    {QStringLiteral("rooster.png"), &ZodiacPictures::rooster},
    {QStringLiteral("dog.jpg"), &ZodiacPictures::dog},
    {QStringLiteral("pig.jpg"), &ZodiacPictures::pig},
};

// Every picture to paint. The catalogue names the backgrounds; a catalogue file without a
// painter, or a painter the catalogue no longer names, stops the build rather than shipping
// a hole in the options dialog's list.
bool collectArtworks(QList<Artwork> *artworks, QString *error)
{
    for (const Artwork &artwork : programPictures)
        artworks->append(artwork);
    QSet<QString> named;
    for (const Catalogue::Item &item : Catalogue::pictures()) {
        const QString file = QString::fromLatin1(item.file);
        named.insert(file);
        const auto painter = backgroundPainters.constFind(file);
        if (painter == backgroundPainters.constEnd()) {
            *error = QStringLiteral("no painter for background/%1").arg(file);
            return false;
        }
        artworks->append({QStringLiteral("background/") + file, QSize(1920, 1080), *painter});
    }
    for (auto it = backgroundPainters.constBegin(); it != backgroundPainters.constEnd(); ++it) {
        if (!named.contains(it.key())) {
            *error = QStringLiteral("%1 is not in the catalogue").arg(it.key());
            return false;
        }
    }
    return true;
}

// Paints and saves one picture; the format follows the file name. Returns an error text, or
// an empty one on success.
QString writeArtwork(const Artwork &artwork, const QDir &folder)
{
    QImage image(artwork.size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        artwork.paint(painter, artwork.size);
    }
    const QString path = folder.filePath(artwork.fileName);
    const bool png = artwork.fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    // JPEG at 90 keeps the gradients free of visible blocks; PNG is lossless anyway.
    if (!image.save(path, png ? "PNG" : "JPEG", png ? -1 : 90))
        return QStringLiteral("cannot write %1").arg(path);
    return QString();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        err << "usage: artgen <output folder> [file ...]\n";
        return 2;
    }
    QDir folder(arguments.at(1));
    if (!folder.mkpath(QStringLiteral("background"))) {
        err << "artgen: cannot create " << folder.filePath(QStringLiteral("background")) << "\n";
        return 1;
    }

    QList<Artwork> artworks;
    QString error;
    if (!collectArtworks(&artworks, &error)) {
        err << "artgen: " << error << "\n";
        return 1;
    }
    const QStringList only = arguments.mid(2);
    if (!only.isEmpty()) {
        QList<Artwork> chosen;
        for (const Artwork &artwork : artworks)
            if (only.contains(artwork.fileName) ||
                only.contains(QFileInfo(artwork.fileName).fileName()))
                chosen.append(artwork);
        if (chosen.size() != only.size()) {
            err << "artgen: unknown picture among " << only.join(QLatin1Char(' ')) << "\n";
            return 2;
        }
        artworks = chosen;
    }

    // The pictures are independent: paint them on every core.
    const QStringList errors = QtConcurrent::blockingMapped<QStringList>(
        artworks, [&folder](const Artwork &artwork) { return writeArtwork(artwork, folder); });
    int failures = 0;
    for (const QString &message : errors) {
        if (!message.isEmpty()) {
            err << "artgen: " << message << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
