#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class StageModel;

// The line that grows and flashes over the photos after a photo draw, for as long as the
// result sound plays: one point larger and one colour further per frame, then back to its
// configured look.
class Congratulation : public QObject {
    Q_OBJECT

public:
    struct Look {
        QString fontName;
        int fontSize = 60;
        QColor color;
    };

    static constexpr int frameMs = 25;

    explicit Congratulation(StageModel &model, QObject *parent = nullptr);

    // pre [CR names] CR middle [level] CR
    static QString compose(const QString &pre, const QString &names, const QString &middle,
                           const QString &level, bool showName, bool showLevel);
    // red -> yellow -> green -> blue -> maroon -> olive -> navy -> red; other colours stay.
    static QColor nextColor(const QColor &color);

    // Shows the text at the bottom of the big label and animates it until `soundStopped` says
    // the result sound has ended, or stop() is called.
    void start(const QString &text, const Look &look, std::function<bool()> soundStopped);
    // Ends the animation at once, at the configured look.
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    int currentSize() const { return m_size; }

Q_SIGNALS:
    void finished();

private:
    void frame();

    StageModel &m_model;
    QTimer m_timer;
    Look m_look;
    std::function<bool()> m_soundStopped;
    int m_size = 1;
    QColor m_color;
};
