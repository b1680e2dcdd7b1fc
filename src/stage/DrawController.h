#pragma once

#include "app/DrawMode.h"
#include "app/Message.h"
#include "stage/StageModel.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class CandidateDraw;
class DrawStore;
class SoundPlayer;

// The draw cycle of the stage: Idle -> Armed (clear) -> Scrolling (start) -> Idle (stop).
// It owns the armed flag, the scroll and blink timers, the draw button's caption and the
// status text; the stage window, the phone server and the tests only call its steps and watch
// its signals. Each step returns the messages the operator has to see, in order.
class DrawController : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, Armed, Scrolling };

    static const QString captionStart;       // "&Start"
    static const QString captionDraw;        // "&Draw"
    static const QString captionClearScreen; // "&Clear Screen"

    // Refuses a start by key with its messages, or allows it (nullopt).
    using QuotaCheck = std::function<std::optional<Messages>()>;

    explicit DrawController(DrawStore &store, QObject *parent = nullptr);
    ~DrawController() override;

    // --- what the stage feeds in ------------------------------------------------------
    void setMode(DrawMode mode) { m_mode = mode; }
    DrawMode mode() const { return m_mode; }
    void setPhotoDraw(CandidateDraw *draw) { m_photoDraw = draw; }
    void setTextDraw(CandidateDraw *draw) { m_textDraw = draw; }
    void setSoundPlayer(SoundPlayer *player) { m_player = player; }
    void setQuotaCheck(QuotaCheck check) { m_quotaCheck = std::move(check); }
    void setSounds(const QString &scrollSound, const QString &resultSound);
    void setPhotoNumber(int count) { m_photoNumber = count; }
    int photoNumber() const { return m_photoNumber; }
    void setShowWinner(bool on) { m_showWinner = on; }
    // The award list's text: the level of the next stop.
    void setAwardLevel(const QString &level) { m_awardLevel = level; }
    QString awardLevel() const { return m_awardLevel; }
    // The winners-per-draw box's value.
    void setWinnersPerDraw(double value) { m_winnersPerDraw = value; }
    // The scroll-speed slider: milliseconds between picks.
    void setScrollInterval(int ms) { m_scrollInterval = ms; }

    // --- state ------------------------------------------------------------------------
    State state() const;
    bool isArmed() const { return m_armed; }
    bool isScrolling() const { return m_scrolling; }
    QString caption() const { return m_caption; }
    QString statusText() const { return m_statusText; }
    QColor statusColor() const { return m_statusColor; }
    bool winnersBoxEnabled() const { return m_winnersBoxEnabled; }
    bool awardListEnabled() const { return m_awardListEnabled; }
    StageModel &model() { return m_model; }
    const QTimer &scrollTimer() const { return m_scrollTimer; }
    const QTimer &blinkTimer() const { return m_blinkTimer; }

    // --- inputs -----------------------------------------------------------------------
    // The draw button, by its caption (mouse, the focused button's keys, the phone).
    Messages pressDrawButton();
    // The key rules (full-screen preview, or the stage itself holding the focus).
    Messages keySpace();
    Messages keyEnter();

    // --- the steps --------------------------------------------------------------------
    Messages clearStep();
    Messages startByKey();
    Messages startByButton();
    Messages stopStep(bool byButton);
    void tick();
    void blink();
    // Stops whatever the stage is playing (options opened, settings reloaded).
    void stopSound();

Q_SIGNALS:
    void captionChanged(const QString &caption);
    void statusTextChanged(const QString &text);
    void statusColorChanged(const QColor &color);
    void winnersBoxEnabledChanged(bool enabled);
    void awardListEnabledChanged(bool enabled);
    void stateChanged(DrawController::State state);
    void titlesHideRequested();
    void titlesRestoreRequested();
    // A stop step has finished (the stage may run a refresh it had put off).
    void drawStopped();
    // Messages raised by a scroll tick (no caller waits for a tick).
    void tickMessages(const Messages &messages);

private:
    CandidateDraw *currentDraw() const;
    Messages checkPool();
    void beginScrolling(const QString &status);
    Messages playSound(const QString &path, bool loop);
    bool writeStop(CandidateDraw *draw, const QString &level, bool byButton, Messages &messages);
    void setCaption(const QString &caption);
    void setStatusText(const QString &text);
    void setStatusColor(const QColor &color);
    void setWinnersBoxEnabled(bool enabled);
    void setAwardListEnabled(bool enabled);
    void setArmed(bool armed);
    void setScrolling(bool scrolling);

    DrawStore &m_store;
    StageModel m_model;
    QTimer m_scrollTimer;
    QTimer m_blinkTimer;
    CandidateDraw *m_photoDraw = nullptr;
    CandidateDraw *m_textDraw = nullptr;
    SoundPlayer *m_player = nullptr;
    QuotaCheck m_quotaCheck;

    DrawMode m_mode = DrawMode::Photo;
    QString m_scrollSound;
    QString m_resultSound;
    int m_photoNumber = 1;
    bool m_showWinner = true;
    QString m_awardLevel;
    double m_winnersPerDraw = 1;
    int m_scrollInterval = 10;

    bool m_armed = false;      // ks
    bool m_scrolling = false;  // the scroll timer is running (or a tick is under way)
    QString m_caption;
    QString m_statusText;
    QColor m_statusColor;
    bool m_winnersBoxEnabled = true;
    bool m_awardListEnabled = true;
};
