#pragma once

#include "stage/SoundPlayer.h"

#include <QObject>
#include <QSet>

class QAudioOutput;
class QMediaPlayer;

// The stage's sound player on Qt Multimedia. The scroll sound loops without a gap; the result
// sound plays once. A file that exists but cannot be played is reported once (failed()), and
// the step that asked for it goes on.
class QtSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT

public:
    explicit QtSoundPlayer(QObject *parent = nullptr);
    ~QtSoundPlayer() override;

    SoundError play(const QString &path, bool loop) override;
    void stop() override;
    bool isStopped() const override;

    bool isPlaying() const override;
    bool isLooping() const { return m_loop; }
    QString currentFile() const { return m_file; }

Q_SIGNALS:
    // The media layer could not play an existing file; said once per file.
    void failed(const QString &message);

private:
    void reportError(const QString &errorText);

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QString m_file;
    bool m_loop = false;
    bool m_opened = false; // a file has been given to the player
    QSet<QString> m_reported;
};
