// artgen: paints the program's own pictures into the folder given on the command line.
// Run at build time; needs no display (the offscreen platform is chosen when none is set).

#include "StageBackground.h"
#include "StartPicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <array>

namespace {

struct Artwork {
    const char *fileName;
    QSize size;
    void (*paint)(QPainter &, const QSize &);
};

// Every picture the program keeps beside its executable. Add a row to add a picture.
const std::array<Artwork, 2> artworks{{
    {"bg.jpg", QSize(1920, 1080), &StageBackground::paint},
    {"start.jpg", QSize(1268, 672), &StartPicture::paint},
}};

bool writeArtwork(const Artwork &artwork, const QDir &folder, QString *error)
{
    QImage image(artwork.size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        artwork.paint(painter, artwork.size);
    }
    const QString path = folder.filePath(QString::fromLatin1(artwork.fileName));
    if (!image.save(path, nullptr, 92)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        err << "usage: artgen <output folder>\n";
        return 2;
    }
    QDir folder(arguments.at(1));
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "artgen: cannot create " << folder.path() << "\n";
        return 1;
    }
    for (const Artwork &artwork : artworks) {
        QString error;
        if (!writeArtwork(artwork, folder, &error)) {
            err << "artgen: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
