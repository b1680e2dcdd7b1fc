#include "stage/QtSoundPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer(QObject *parent)
    : QObject(parent), m_player(new QMediaPlayer(this)), m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &text) { reportError(text); });
}

QtSoundPlayer::~QtSoundPlayer()
{
    m_player->stop();
}

SoundError QtSoundPlayer::play(const QString &path, bool loop)
{
    // "None", an empty text or a missing file: nothing at all.
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return {};
    m_loop = loop;
    m_file = path;
    m_opened = true;
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    m_player->setLoops(loop ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    m_player->setPosition(0);
    m_player->play();
    return {};
}

void QtSoundPlayer::stop()
{
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->stop();
}

bool QtSoundPlayer::isStopped() const
{
    // Before any file was opened the player reports no stopped state at all.
    return m_opened && m_player->playbackState() == QMediaPlayer::StoppedState;
}

bool QtSoundPlayer::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

void QtSoundPlayer::reportError(const QString &errorText)
{
    // A file that cannot be played is over: the stage goes on silently.
    m_player->stop();
    if (m_reported.contains(m_file))
        return;
    m_reported.insert(m_file);
    Q_EMIT failed(tr("The sound \"%1\" cannot be played: %2").arg(m_file, errorText));
}
