/*
 * Exercises QtSoundPlayer on real playback: initTestCase writes two generated sine-tone WAVs into
 * a temporary folder and keeps their paths in m_short and m_loop for the later tests. Playback
 * starts and ends asynchronously, so tests poll isPlaying and isStopped with timeouts. Fixed waits
 * longer than a file's length show that nothing restarts. Failures are watched through the failed
 * signal.
 */
#include "stage/QtSoundPlayer.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>
#include <cmath>

namespace {
// A mono 16-bit PCM WAV of a sine tone.
QByteArray toneWav(double seconds, double frequency = 440.0)
{
    // At 22050 samples per second, 0.4 s gives 8820 samples and 17640 data bytes.
    const int rate = 22050;
    const int samples = int(seconds * rate);
    QByteArray data(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        // An amplitude of 8000 stays inside the 16-bit range, so the cast never wraps.
        const auto value = qint16(8000 * std::sin(2 * M_PI * frequency * i / rate));
        qToLittleEndian(value, data.data() + 2 * i);
    }
    QByteArray wav;
    auto put32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    auto put16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF");
    // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
    // samples, so 17640 data bytes give 17676.
    put32(36 + quint32(data.size()));
    wav.append("WAVEfmt ");
    // The 16-byte fmt chunk holds format 1 (PCM), one channel, the rate, a byte rate of rate*2,
    // block align 2 and 16 bits per sample.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    wav.append("data");
    put32(quint32(data.size()));
    return wav + data;
}
} // namespace

// The stage's player on the real Qt Multimedia back end (a private null sink in CI).
class TestSound : public QObject {
    Q_OBJECT

private:
    TempProgramFolder m_folder;
    QString m_short;
    QString m_loop;

private Q_SLOTS:
    void initTestCase()
    {
        // The 0.4 s tone serves the one-shot tests and the 0.5 s tone the looping ones, so waits
        // can be measured in rounds.
        m_folder.writeFile(QStringLiteral("short.wav"), toneWav(0.4));
        m_folder.writeFile(QStringLiteral("loop.wav"), toneWav(0.5, 660.0));
        m_short = m_folder.filePath(QStringLiteral("short.wav"));
        m_loop = m_folder.filePath(QStringLiteral("loop.wav"));
    }

    void missingFilesPlayNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("None") << "None";
        QTest::newRow("empty") << "";
        QTest::newRow("missing") << "/no/such/sound.wav";
    }
    void missingFilesPlayNothing()
    {
        QFETCH(QString, path);
        QtSoundPlayer player;
        // All three paths are refused at once and start no playback.
        QVERIFY(!player.play(path, true));
        QVERIFY(!player.isPlaying());
        // A player that never opened a file does not report "stopped".
        QVERIFY(!player.isStopped());
    }

    void onceEndsByItself()
    {
        QtSoundPlayer player;
        player.play(m_short, false);
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(player.isStopped(), 5000);
        // 600 ms outlasts the 0.4 s file, so an unwanted restart would be audible by now.
        QTest::qWait(600);
        QVERIFY(!player.isPlaying()); // not started again
    }

    void loopRepeatsUntilStopped()
    {
        QtSoundPlayer player;
        player.play(m_loop, true);
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 5000);
        QTest::qWait(1300); // more than two rounds of the file
        QVERIFY(player.isPlaying());
        player.stop();
        QVERIFY(player.isStopped());
        QTest::qWait(700);
        QVERIFY(!player.isPlaying()); // a stopped loop does not restart
    }

    void aNewPlayReplacesTheCurrentOne()
    {
        QtSoundPlayer player;
        player.play(m_loop, true);
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 5000);
        player.stop();
        player.play(m_short, false);
        // The current file and the looping flag change as soon as play returns, without waiting
        // for the back end.
        QCOMPARE(player.currentFile(), m_short);
        QVERIFY(!player.isLooping());
        QTRY_VERIFY_WITH_TIMEOUT(player.isStopped(), 5000);
    }

    // The result sound plays at every reveal: the same file again, from its start.
    void theSameFilePlaysAgain()
    {
        QtSoundPlayer player;
        for (int round = 0; round < 2; ++round) {
            player.play(m_short, false);
            QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(player.isStopped(), 5000);
        }
        // Cut short, then asked again: it starts once more.
        player.play(m_loop, true);
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 5000);
        player.stop();
        player.play(m_loop, true);
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 5000);
        player.stop();
    }

    void playsMp3()
    {
        // The MP3 comes from the folder named by TEST_PROGRAM_DIR, and the check reports that path
        // when the file is absent.
        const QString mp3 = QDir(qEnvironmentVariable("TEST_PROGRAM_DIR"))
                                .filePath(QStringLiteral("sound/konami.mp3"));
        QVERIFY2(QFileInfo::exists(mp3), qPrintable(mp3));
        QtSoundPlayer player;
        QSignalSpy failures(&player, &QtSoundPlayer::failed);
        player.play(mp3, false);
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 5000);
        // Still playing after 300 ms with no failure shows that decoding continued, not only that
        // it began.
        QTest::qWait(300);
        QVERIFY(player.isPlaying());
        QCOMPARE(failures.count(), 0);
        player.stop();
    }

    void unplayableFileIsReportedOnce()
    {
        m_folder.writeFile(QStringLiteral("broken.wav"), "this is not a sound");
        const QString broken = m_folder.filePath(QStringLiteral("broken.wav"));
        QtSoundPlayer player;
        QSignalSpy failures(&player, &QtSoundPlayer::failed);
        // play refuses the file, and the failed signal follows later with a message that contains
        // the path.
        QVERIFY(!player.play(broken, true));
        QTRY_COMPARE_WITH_TIMEOUT(failures.count(), 1, 5000);
        QVERIFY(failures.first().first().toString().contains(broken));
        // A second request for the same unplayable file must not emit failed again.
        player.play(broken, true);
        QTest::qWait(500);
        QCOMPARE(failures.count(), 1);
        QVERIFY(player.isStopped()); // a congratulation waiting for it ends
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
