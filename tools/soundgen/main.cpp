// soundgen: composes the built-in scroll and result sounds into the folder given on the
// command line. Every sound is synthesised here; MP3 files are encoded with the lame encoder
// whose path is the second argument. Run at build time.

#include "Mastering.h"
#include "ResultEffects.h"
#include "ResultTunes.h"
#include "ScrollSounds.h"
#include "WavFile.h"
#include "content/Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <array>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#include <exception>

namespace {

struct Sound {
    const char *fileName;
    Track (*render)();
    bool loop;
};

// Every file the sound lists offer, with its composition. Loops repeat while the candidates
// scroll; the others play once as the winners appear.
const std::array<Sound, 34> sounds{{
    {"drum1.wav", &ScrollSounds::snareRoll, true},
    {"drum2.wav", &ScrollSounds::tomRoll, true},
    {"drum3.wav", &ScrollSounds::gallopingRoll, true},
    {"scroll.wav", &ScrollSounds::ratchet, true},
    {"music1.wav", &ScrollSounds::danceLoop, true},
    {"music2.wav", &ScrollSounds::marimbaLoop, true},
    {"bg1.wav", &ScrollSounds::pulsingSynth, true},
    {"bg2.wav", &ScrollSounds::risingArpeggio, true},
    {"bg3.wav", &ScrollSounds::heartbeat, true},
    {"bg4.wav", &ScrollSounds::shakerGroove, true},
    {"bg5.wav", &ScrollSounds::timpaniRoll, true},
    {"result.wav", &ResultEffects::result, false},
    {"music2a.wav", &ResultTunes::marimbaJingle, false},
    {"music3a.wav", &ResultTunes::synthJingle, false},
    {"Applause.wav", &ResultEffects::applause, false},
    {"gongs.wav", &ResultEffects::gongs, false},
    {"win3.wav", &ResultEffects::drumHit, false},
    {"NBA.mp3", &ResultTunes::arenaFanfare, false},
    {"paris.mp3", &ResultTunes::accordionWaltz, false},
    {"F1.mp3", &ResultTunes::raceFanfare, false},
    {"konami.mp3", &ResultTunes::chiptune, false},
    {"burst.mp3", &ResultEffects::explosion, false},
    {"apache.mp3", &ResultEffects::tribalDrums, false},
    {"lifecup.mp3", &ResultTunes::stadiumAnthem, false},
    {"vilion.mp3", &ResultTunes::violinMelody, false},
    {"sweet.mp3", &ResultTunes::musicBox, false},
    {"butterfly.mp3", &ResultTunes::butterflies, false},
    {"fire.mp3", &ResultEffects::fire, false},
    {"Bugle.mp3", &ResultTunes::bugleCall, false},
    {"army.mp3", &ResultTunes::bugleMarch, false},
    {"weifeng.mp3", &ResultEffects::gongsAndDrums, false},
    {"congradulation.mp3", &ResultTunes::congratulations, false},
    {"happygirl.mp3", &ResultTunes::happyGirl, false},
    {"DJ.mp3", &ResultEffects::djDrop, false},
}};

// Result sounds keep the congratulation short enough for the next draw.
constexpr double longestResultSeconds = 10.0;
// Peaks stay under -1 dBFS; MP3 gets more room, since its decoded waveform overshoots the
// original's peaks a little, most on sharp clicks.
constexpr double wavCeilingDb = -1.0;
constexpr double mp3CeilingDb = -2.0;

bool encodeMp3(const QString &lame, const QString &wavPath, const QString &mp3Path, QString *error)
{
    QProcess encoder;
    encoder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    encoder.start(lame, {QStringLiteral("--quiet"), QStringLiteral("-V"), QStringLiteral("4"),
                         wavPath, mp3Path});
    if (!encoder.waitForFinished(120000) || encoder.exitStatus() != QProcess::NormalExit ||
        encoder.exitCode() != 0) {
        *error = QStringLiteral("%1 failed on %2").arg(lame, mp3Path);
        return false;
    }
    return true;
}

// Renders, masters and writes one sound as WAV: into the output folder, or for an MP3 into the
// scratch folder for the encoder.
bool renderSound(const Sound &sound, const QDir &folder, const QTemporaryDir &scratch,
                 QTextStream &out, QString *error)
{
    const QString fileName = QString::fromLatin1(sound.fileName);
    const bool mp3 = fileName.endsWith(QLatin1String(".mp3"));
    const double ceilingDb = mp3 ? mp3CeilingDb : wavCeilingDb;
    Track track = sound.render();
    if (sound.loop) {
        Mastering::normalise(track, true, ceilingDb);
        Mastering::startAtZeroCrossing(track);
    } else {
        Mastering::finishOneShot(track, longestResultSeconds);
        Mastering::normalise(track, false, ceilingDb);
    }
    out << QStringLiteral("%1 %2 s, loudness %3 dBFS, peak %4 dBFS\n")
               .arg(fileName, -20)
               .arg(track.seconds(), 5, 'f', 2)
               .arg(Mastering::loudnessDb(track), 6, 'f', 1)
               .arg(Mastering::peakDb(track), 5, 'f', 1);
    out.flush();
    if (!mp3)
        return WavFile::write(track, folder.filePath(fileName), error);
    return WavFile::write(track, scratch.filePath(fileName + QStringLiteral(".wav")), error);
}

} // namespace

namespace {
// The catalogue names the sounds the options dialog offers; one without a composition, or a
// composition the catalogue no longer names, stops the build rather than shipping a hole in
// the lists. Loops are exactly the scroll sounds.
bool coversTheCatalogue(QString *error)
{
    QHash<QString, bool> named; // file -> loops
    for (const Catalogue::Item &item : Catalogue::scrollSounds())
        named.insert(QString::fromLatin1(item.file), true);
    for (const Catalogue::Item &item : Catalogue::resultSounds())
        named.insert(QString::fromLatin1(item.file), false);
    QSet<QString> composed;
    for (const Sound &sound : sounds) {
        const QString file = QString::fromLatin1(sound.fileName);
        composed.insert(file);
        if (!named.contains(file)) {
            *error = QStringLiteral("%1 is not in the catalogue").arg(file);
            return false;
        }
        if (named.value(file) != sound.loop) {
            *error = QStringLiteral("%1 loops where the catalogue says otherwise").arg(file);
            return false;
        }
    }
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        if (!composed.contains(it.key())) {
            *error = QStringLiteral("no composition for sound/%1").arg(it.key());
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
#if defined(__SSE__)
    // Decaying filters and reverbs reach denormal values, which are very slow to compute with
    // and far below anything a 16-bit file can hold: flush them to zero.
    _mm_setcsr(_mm_getcsr() | 0x8040);
#endif
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        err << "usage: soundgen <output folder> <lame executable>\n";
        return 2;
    }
    QDir folder(arguments.at(1));
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "soundgen: cannot create " << folder.path() << "\n";
        return 1;
    }
    if (QString error; !coversTheCatalogue(&error)) {
        err << "soundgen: " << error << "\n";
        return 1;
    }
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        err << "soundgen: no temporary folder: " << scratch.errorString() << "\n";
        return 1;
    }
    // Every sound is rendered before the first encoder starts: starting a process leaves the
    // upper halves of the processor's wide vector registers dirty, which makes the synthesis
    // that follows several times slower.
    try {
        for (const Sound &sound : sounds) {
            QString error;
            if (!renderSound(sound, folder, scratch, out, &error)) {
                err << "soundgen: " << error << "\n";
                return 1;
            }
        }
    } catch (const std::exception &failure) {
        // A malformed phrase in a composition.
        err << "soundgen: " << failure.what() << "\n";
        return 1;
    }
    for (const Sound &sound : sounds) {
        const QString fileName = QString::fromLatin1(sound.fileName);
        if (!fileName.endsWith(QLatin1String(".mp3")))
            continue;
        QString error;
        if (!encodeMp3(arguments.at(2), scratch.filePath(fileName + QStringLiteral(".wav")),
                       folder.filePath(fileName), &error)) {
            err << "soundgen: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
