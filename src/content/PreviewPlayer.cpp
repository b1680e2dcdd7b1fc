#include "content/PreviewPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

PreviewPlayer::PreviewPlayer(QObject *parent)
    : QObject(parent), m_player(new QMediaPlayer(this)), m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    m_player->setLoops(1);
}

bool PreviewPlayer::previewSound(const QString &path)
{
    const QString file = path.trimmed();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    if (isPlaying())
        stop();
    m_file = file;
    // setSource loads asynchronously; play() starts as soon as the media is ready.
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->play();
    return true;
}

void PreviewPlayer::stop()
{
    m_player->stop();
    m_player->setSource(QUrl());
    m_file.clear();
}

bool PreviewPlayer::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}
