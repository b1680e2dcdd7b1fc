/*
 * Serialises a track as a 16-bit stereo PCM WAV. It builds the RIFF header and the interleaved
 * little-endian samples in memory, then writes them through QSaveFile, which replaces the target
 * only when commit succeeds.
 */
#include "WavFile.h"

#include <QByteArray>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

void appendLe32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void appendLe16(QByteArray &bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

} // namespace

bool WavFile::write(const Track &track, const QString &path, QString *error)
{
    constexpr int channels = 2;
    constexpr int bytesPerSample = 2;
    const quint32 dataBytes = quint32(track.length()) * channels * bytesPerSample;
    QByteArray bytes;
    bytes.reserve(int(44 + dataBytes));
    bytes.append("RIFF", 4);
    // The RIFF chunk size counts everything after this field: the 36 remaining header bytes plus
    // the sample data.
    appendLe32(bytes, 36 + dataBytes);
    bytes.append("WAVE", 4);
    bytes.append("fmt ", 4);
    appendLe32(bytes, 16);
    appendLe16(bytes, 1); // PCM
    appendLe16(bytes, channels);
    appendLe32(bytes, Track::rate);
    // Byte rate is 44100 × 2 × 2 = 176400, and the block align that follows is 4 bytes per frame.
    appendLe32(bytes, Track::rate * channels * bytesPerSample);
    appendLe16(bytes, channels * bytesPerSample);
    appendLe16(bytes, 16);
    bytes.append("data", 4);
    appendLe32(bytes, dataBytes);
    for (int i = 0; i < track.length(); ++i) {
        for (int c = 0; c < channels; ++c) {
            const double value = std::clamp(double(track.channel(c)[i]), -1.0, 1.0);
            // Clamped to ±1 and scaled by 32767, so +1 gives 32767 and −1 gives −32767. The signed
            // value is cast to unsigned to keep its bit pattern.
            appendLe16(bytes, quint16(qint16(std::lround(value * 32767.0))));
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
