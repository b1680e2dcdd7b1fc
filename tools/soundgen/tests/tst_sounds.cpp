#include "content/Catalogue.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Decoded audio: interleaved samples in -1..1.
struct Pcm {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;

    int frames() const { return channels ? int(samples.size()) / channels : 0; }
    double seconds() const { return sampleRate ? double(frames()) / sampleRate : 0.0; }
    float at(int frame, int channel) const { return samples[size_t(frame) * channels + channel]; }
};

double toDb(double linear)
{
    return 20.0 * std::log10(std::max(linear, 1e-9));
}

// Reads a RIFF/WAVE file that must hold 16-bit PCM at 44.1 kHz, mono or stereo.
bool parseWav(const QByteArray &bytes, Pcm *pcm, QString *error)
{
    auto le16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    auto le32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        *error = QStringLiteral("not a RIFF/WAVE file");
        return false;
    }
    if (le32(4) != quint32(bytes.size() - 8)) {
        *error =
            QStringLiteral("RIFF size %1 for a file of %2 bytes").arg(le32(4)).arg(bytes.size());
        return false;
    }
    bool haveFormat = false;
    int blockAlign = 0;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = le32(at + 4);
        const qsizetype body = at + 8;
        if (body + size > bytes.size()) {
            *error = QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id));
            return false;
        }
        if (id == "fmt ") {
            if (size < 16 || le16(body) != 1 || le16(body + 14) != 16) {
                *error = QStringLiteral("not 16-bit PCM");
                return false;
            }
            pcm->channels = le16(body + 2);
            pcm->sampleRate = int(le32(body + 4));
            blockAlign = le16(body + 12);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || pcm->channels < 1 || pcm->channels > 2 || pcm->sampleRate != 44100 ||
                blockAlign != 2 * pcm->channels || size % blockAlign != 0) {
                *error = QStringLiteral("format %1 channels at %2 Hz, block %3, data %4 bytes")
                             .arg(pcm->channels)
                             .arg(pcm->sampleRate)
                             .arg(blockAlign)
                             .arg(size);
                return false;
            }
            pcm->samples.resize(size_t(size / 2));
            for (size_t i = 0; i < pcm->samples.size(); ++i)
                pcm->samples[i] = float(qint16(le16(body + 2 * qsizetype(i)))) / 32768.0f;
            return true;
        }
        at = body + size + (size & 1);
    }
    *error = QStringLiteral("no data chunk");
    return false;
}

// The first MPEG audio frame header, after an optional ID3v2 tag: layer III, a valid bit rate
// and sample rate.
bool startsWithMpegFrame(const QByteArray &bytes, QString *error)
{
    qsizetype at = 0;
    if (bytes.startsWith("ID3") && bytes.size() >= 10) {
        const auto b = [&](int i) { return quint32(quint8(bytes[i])); };
        at = 10 + ((b(6) << 21) | (b(7) << 14) | (b(8) << 7) | b(9));
    }
    if (bytes.size() < at + 4) {
        *error = QStringLiteral("too short");
        return false;
    }
    const quint8 h1 = quint8(bytes[at + 1]);
    const quint8 h2 = quint8(bytes[at + 2]);
    const bool sync = quint8(bytes[at]) == 0xFF && (h1 & 0xE0) == 0xE0;
    const bool version = ((h1 >> 3) & 3) != 1;
    const bool layer3 = ((h1 >> 1) & 3) == 1;
    const bool bitRate = (h2 >> 4) != 0 && (h2 >> 4) != 15;
    const bool sampleRate = ((h2 >> 2) & 3) != 3;
    if (!(sync && version && layer3 && bitRate && sampleRate)) {
        *error = QStringLiteral("no MPEG layer III frame header at byte %1").arg(at);
        return false;
    }
    return true;
}

// Decodes through Qt Multimedia, as the stage's player would open the file.
bool decodeWithQt(const QString &path, Pcm *pcm, QString *error)
{
    QAudioDecoder decoder;
    QAudioFormat wanted;
    wanted.setSampleFormat(QAudioFormat::Int16);
    wanted.setSampleRate(44100);
    wanted.setChannelCount(2);
    decoder.setAudioFormat(wanted);
    decoder.setSource(QUrl::fromLocalFile(path));
    QEventLoop loop;
    bool failed = false;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, [&] {
        const QAudioBuffer buffer = decoder.read();
        const QAudioFormat format = buffer.format();
        pcm->channels = format.channelCount();
        pcm->sampleRate = format.sampleRate();
        const char *data = buffer.constData<char>();
        const int bytesPerSample = format.bytesPerSample();
        const qsizetype count = buffer.byteCount() / bytesPerSample;
        for (qsizetype i = 0; i < count; ++i)
            pcm->samples.push_back(format.normalizedSampleValue(data + i * bytesPerSample));
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, &QEventLoop::quit);
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop,
                     [&](QAudioDecoder::Error) {
                         failed = true;
                         loop.quit();
                     });
    QTimer::singleShot(60000, &loop, [&] {
        failed = true;
        loop.quit();
    });
    decoder.start();
    loop.exec();
    if (failed || pcm->samples.empty()) {
        *error = QStringLiteral("cannot decode: %1").arg(decoder.errorString());
        return false;
    }
    return true;
}

// The RMS level of the loudest 400 ms, over both channels, in dBFS: what the ear takes as the
// sound's loudness once it has started.
double loudnessDb(const Pcm &pcm)
{
    const int window = std::min(pcm.frames(), pcm.sampleRate * 2 / 5);
    auto power = [&](int frame) {
        double sum = 0.0;
        for (int c = 0; c < pcm.channels; ++c)
            sum += double(pcm.at(frame, c)) * pcm.at(frame, c);
        return sum / pcm.channels;
    };
    double sum = 0.0;
    for (int i = 0; i < window; ++i)
        sum += power(i);
    double loudest = sum;
    for (int i = window; i < pcm.frames(); ++i) {
        sum += power(i) - power(i - window);
        loudest = std::max(loudest, sum);
    }
    return 10.0 * std::log10(std::max(loudest / std::max(window, 1), 1e-18));
}

double peakDb(const Pcm &pcm)
{
    float peak = 0.0f;
    for (float sample : pcm.samples)
        peak = std::max(peak, std::abs(sample));
    return toDb(peak);
}

// How the step from the last sample to the first compares with the steps right around the join
// (the last and first 2 ms): their RMS, per channel, and the worst channel's ratio.
double seamRatio(const Pcm &pcm)
{
    const int n = pcm.frames();
    const int reach = pcm.sampleRate / 500;
    double worst = 0.0;
    for (int c = 0; c < pcm.channels; ++c) {
        double sum = 0.0;
        int count = 0;
        for (int i = n - reach; i < n - 1; ++i, ++count)
            sum += std::pow(pcm.at(i + 1, c) - pcm.at(i, c), 2.0);
        for (int i = 0; i < reach; ++i, ++count)
            sum += std::pow(pcm.at(i + 1, c) - pcm.at(i, c), 2.0);
        // A floor of a few 16-bit steps, so that a near-silent join is not judged by its noise.
        const double typical = std::max(std::sqrt(sum / count), 4.0 / 32768.0);
        worst = std::max(worst, std::abs(pcm.at(0, c) - pcm.at(n - 1, c)) / typical);
    }
    return worst;
}

// A stereo tone of `seconds`, as a loop would be written.
Pcm tone(double frequency, double seconds)
{
    Pcm pcm;
    pcm.channels = 2;
    pcm.sampleRate = 44100;
    const int frames = int(seconds * pcm.sampleRate);
    for (int i = 0; i < frames; ++i) {
        const float value = float(0.5 * std::sin(2.0 * M_PI * frequency * i / pcm.sampleRate));
        pcm.samples.push_back(value);
        pcm.samples.push_back(value);
    }
    return pcm;
}

QList<Catalogue::Item> allSounds()
{
    return Catalogue::scrollSounds() + Catalogue::resultSounds();
}

} // namespace

// Checks the built-in scroll and result sounds the build composes into the program folder.
class TestSounds : public QObject {
    Q_OBJECT

private:
    QDir m_sound;
    QHash<QString, Pcm> m_decoded;

    // The file's audio, decoded once: WAV by its own bytes, MP3 through Qt Multimedia.
    const Pcm *load(const QString &file, QString *error)
    {
        auto found = m_decoded.constFind(file);
        if (found != m_decoded.constEnd())
            return &found.value();
        const QString path = m_sound.filePath(file);
        Pcm pcm;
        if (file.endsWith(QLatin1String(".wav"))) {
            QFile in(path);
            if (!in.open(QIODevice::ReadOnly)) {
                *error = in.errorString();
                return nullptr;
            }
            if (!parseWav(in.readAll(), &pcm, error))
                return nullptr;
        } else if (!decodeWithQt(path, &pcm, error)) {
            return nullptr;
        }
        return &m_decoded.insert(file, pcm).value();
    }

    static void addSoundRows(const QList<Catalogue::Item> &items, const char *extension)
    {
        for (const Catalogue::Item &item : items) {
            const QString file = QString::fromLatin1(item.file);
            if (file.endsWith(QLatin1String(extension)))
                QTest::newRow(item.file) << file;
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString path = qEnvironmentVariable("TEST_PROGRAM_DIR");
        QVERIFY2(!path.isEmpty(), "TEST_PROGRAM_DIR must name the built program folder");
        m_sound = QDir(QDir(path).filePath(QStringLiteral("sound")));
        QVERIFY2(m_sound.exists(), qPrintable(m_sound.path()));
        QCOMPARE(Catalogue::scrollSounds().size(), Catalogue::customScrollSound);
        QCOMPARE(Catalogue::resultSounds().size(), Catalogue::customResultSound);
    }

    // Every position of both sound lists has its file, WAV or MP3 as its name says.
    void catalogueSoundsExist()
    {
        for (const Catalogue::Item &item : allSounds()) {
            const QString file = QString::fromLatin1(item.file);
            QVERIFY2(file.endsWith(QLatin1String(".wav")) || file.endsWith(QLatin1String(".mp3")),
                     item.file);
            const QFileInfo info(m_sound.filePath(file));
            QVERIFY2(info.isFile() && info.size() > 10000, item.file);
        }
    }

    void wavSound_data()
    {
        QTest::addColumn<QString>("file");
        addSoundRows(allSounds(), ".wav");
    }

    // Valid 16-bit PCM of 2 to 20 seconds whose peaks stay below full scale.
    void wavSound()
    {
        QFETCH(QString, file);
        QString error;
        const Pcm *pcm = load(file, &error);
        QVERIFY2(pcm, qPrintable(file + QLatin1String(": ") + error));
        QVERIFY2(pcm->seconds() >= 2.0 && pcm->seconds() <= 20.0,
                 qPrintable(QStringLiteral("%1 s").arg(pcm->seconds())));
        QVERIFY2(peakDb(*pcm) < -0.1, qPrintable(QStringLiteral("peak %1 dBFS").arg(peakDb(*pcm))));
    }

    void mp3Sound_data()
    {
        QTest::addColumn<QString>("file");
        addSoundRows(allSounds(), ".mp3");
    }

    // Opens with an MPEG audio frame and decodes through Qt Multimedia to 2 to 20 seconds of
    // sound that is not clipped.
    void mp3Sound()
    {
        QFETCH(QString, file);
        QFile in(m_sound.filePath(file));
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(in.errorString()));
        QString error;
        QVERIFY2(startsWithMpegFrame(in.read(64 * 1024), &error), qPrintable(error));
        const Pcm *pcm = load(file, &error);
        QVERIFY2(pcm, qPrintable(file + QLatin1String(": ") + error));
        QVERIFY2(pcm->channels >= 1 && pcm->sampleRate > 0, "no audio format");
        QVERIFY2(pcm->seconds() >= 2.0 && pcm->seconds() <= 20.0,
                 qPrintable(QStringLiteral("%1 s").arg(pcm->seconds())));
        QVERIFY2(peakDb(*pcm) < -0.01,
                 qPrintable(QStringLiteral("peak %1 dBFS").arg(peakDb(*pcm))));
    }

    // Switching from one sound to another in the options dialog must not change the volume
    // much: all lie within a few dB of each other. Prints the table of what was measured.
    void loudnessIsCommon()
    {
        double quietest = 0.0;
        double loudest = -200.0;
        QString quietestFile, loudestFile;
        for (const Catalogue::Item &item : allSounds()) {
            const QString file = QString::fromLatin1(item.file);
            QString error;
            const Pcm *pcm = load(file, &error);
            QVERIFY2(pcm, qPrintable(file + QLatin1String(": ") + error));
            const double loudness = loudnessDb(*pcm);
            qInfo("%-20s %6.2f s  peak %6.1f dBFS  loudness %6.1f dBFS", item.file, pcm->seconds(),
                  peakDb(*pcm), loudness);
            if (loudness < quietest || quietestFile.isEmpty()) {
                quietest = loudness;
                quietestFile = file;
            }
            if (loudness > loudest) {
                loudest = loudness;
                loudestFile = file;
            }
        }
        QVERIFY2(loudest - quietest <= 3.0,
                 qPrintable(QStringLiteral("%1 at %2 dBFS, %3 at %4 dBFS")
                                .arg(quietestFile)
                                .arg(quietest)
                                .arg(loudestFile)
                                .arg(loudest)));
        QVERIFY2(loudest < -10.0 && quietest > -22.0, "loudness far from a common level");
    }

    void scrollLoopJoins_data()
    {
        QTest::addColumn<QString>("file");
        addSoundRows(Catalogue::scrollSounds(), ".wav");
    }

    // Played end to start over and over, a scroll sound must not click at the join: the step
    // from its last sample to its first is like the steps around it.
    void scrollLoopJoins()
    {
        QFETCH(QString, file);
        QString error;
        const Pcm *pcm = load(file, &error);
        QVERIFY2(pcm, qPrintable(file + QLatin1String(": ") + error));
        const double ratio = seamRatio(*pcm);
        QVERIFY2(ratio < 4.0,
                 qPrintable(QStringLiteral("join step %1 times the steps around it").arg(ratio)));
    }

    // The join measure tells a tone cut mid-cycle (a click at every repeat) from one that
    // holds whole cycles.
    void seamMeasureHearsClicks()
    {
        QVERIFY(seamRatio(tone(100.0, 2.0)) < 1.5);     // 200 whole cycles
        QVERIFY(seamRatio(tone(100.0, 2.0025)) > 20.0); // ends a quarter cycle late
    }
};

QTEST_GUILESS_MAIN(TestSounds)
#include "tst_sounds.moc"
