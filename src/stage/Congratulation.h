#pragma once

#include "stage/StageModel.h"

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

// The lines that grow and flash over the photos after a photo draw, for as long as the result
// sound plays: one point larger and one colour further per frame, then back to the configured
// look. The stage lays them out so that every line fits.
class Congratulation : public QObject {
    Q_OBJECT

public:
    struct Look {
        QString fontName;
        int fontSize = 60;
        QColor color;
    };

    static constexpr int frameMs = 25;
    // Without a result sound the congratulation ends by itself after this long.
    static constexpr int silentMs = 3000;

    explicit Congratulation(StageModel &model, QObject *parent = nullptr);

    // pre, then the names on one line (each name kept whole when the line wraps), then middle
    // followed by the level.
    static QStringList compose(const QString &pre, const QStringList &names, const QString &middle,
                               const QString &level, bool showName, bool showLevel);
    // Above this many winners the names are not repeated (they are under the photos already):
    // one line of the level and the count ("First Prize — 50 winners").
    static constexpr int mostNamed = 6;
    static QStringList composeBatch(int count, const QString &level, bool showLevel);
    // red -> yellow -> green -> blue -> maroon -> olive -> navy -> red; other colours stay.
    static QColor nextColor(const QColor &color);

    // Shows the lines at the foot of the stage and animates them until `ended` says so (given
    // the milliseconds since the start), or stop() is called.
    void start(const QStringList &lines, const Look &look, std::function<bool(qint64)> ended,
               StageModel::TextFlow flow = StageModel::TextFlow::Congratulation);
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
    QElapsedTimer m_clock;
    Look m_look;
    std::function<bool(qint64)> m_ended;
    int m_size = 1;
    QColor m_color;
};
