#pragma once

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

// The options dialog's own player for trying a sound, apart from the stage's. Plays a file
// once; a blank or missing path leaves whatever is playing alone. Player failures are
// swallowed: a preview that cannot play is simply silent.
class PreviewPlayer : public QObject {
    Q_OBJECT

public:
    explicit PreviewPlayer(QObject *parent = nullptr);

    // Starts the file from the beginning; true when it was handed to the player (a blank or
    // missing path is not).
    bool previewSound(const QString &path);
    void stop();
    bool isPlaying() const;
    QString currentFile() const { return m_file; }

private:
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QString m_file;
};
