#pragma once

#include "base/DrawMode.h"
#include "base/Message.h"
#include "stage/CandidateDraw.h"
#include "stage/OperatorChoices.h"
#include "stage/StageModel.h"
#include "stage/StopJournal.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class DrawStore;
class SoundPlayer;

// The draw cycle of the stage as one state: Idle -> Armed (clear) -> Scrolling (start) ->
// Revealed (stop) -> Armed (clear) ... The draw button's caption is derived from the state, so
// the keys, the button and the phone always agree on what comes next. It owns the scroll and
// blink timers and the status text; the stage window, the phone server and the tests only call
// its steps and watch its signals. Each step returns the messages the operator has to see (in
// order) and whether it did what was asked.
class DrawController : public QObject {
    Q_OBJECT

public:
    enum class State {
        Idle,      // nothing armed: at the start, or after a clear the pool refused
        Armed,     // cleared and ready to start
        Scrolling, // candidates scroll
        Revealed,  // the last stop's winners are on screen
    };

    struct Outcome {
        Messages messages;
        bool acted = false; // the step that was asked for happened
    };

    // The first caption as written ("&Start"); captionFor() gives each in the program's
    // language.
    static const QString captionStart;
    static QString captionFor(State state);

    // Refuses a start with its messages, or allows it (nullopt).
    using QuotaCheck = std::function<std::optional<Messages>()>;

    explicit DrawController(DrawStore &store, QObject *parent = nullptr);
    ~DrawController() override;

    // --- what the stage feeds in ------------------------------------------------------
    void setMode(DrawMode mode);
    DrawMode mode() const { return m_mode; }
    void setPhotoDraw(CandidateDraw *draw) { m_photoDraw = draw; }
    void setTextDraw(CandidateDraw *draw) { m_textDraw = draw; }
    void setSoundPlayer(SoundPlayer *player) { m_player = player; }
    void setQuotaCheck(QuotaCheck check) { m_quotaCheck = std::move(check); }
    // The name the journal records as each stop's source of randomness.
    void setRandomSourceName(const QString &name) { m_journal.setRandomSourceName(name); }
    void setSounds(const QString &scrollSound, const QString &resultSound);
    void setShowWinner(bool on) { m_showWinner = on; }
    // The operator's level, winners per draw (photos or lines alike) and scroll speed: each
    // stop, pick and tick reads them here at the moment it runs.
    OperatorChoices &choices() { return m_choices; }
    const OperatorChoices &choices() const { return m_choices; }
    // The level of the next stop.
    QString awardLevel() const { return m_choices.currentLevel(); }

    // --- state ------------------------------------------------------------------------
    State state() const { return m_state; }
    // Cleared for a draw that is ready or running: a clear has nothing to do.
    bool isClearedForDraw() const { return m_state == State::Armed || m_state == State::Scrolling; }
    bool isScrolling() const { return m_state == State::Scrolling; }
    // Scrolling, or a congratulation still running: settings wait until this is over.
    bool isBusy() const;
    QString caption() const { return captionFor(m_state); }
    QString statusText() const { return m_statusText; }
    QColor statusColor() const { return m_statusColor; }
    bool winnersBoxEnabled() const { return m_winnersBoxEnabled; }
    bool awardListEnabled() const { return m_awardListEnabled; }
    StageModel &model() { return m_model; }
    const QTimer &scrollTimer() const { return m_scrollTimer; }
    const QTimer &blinkTimer() const { return m_blinkTimer; }
    CandidateDraw *currentDraw() const;
    // The winners the last stop revealed, in screen order; empty once the stage is cleared.
    const QList<CandidateDraw::Winner> &revealedWinners() const { return m_revealed; }
    // The level they won: the award list may have moved on since.
    QString revealedLevel() const { return m_revealedLevel; }
    // The pool's size: as kept in memory, or counted when it has not been read yet. Under the
    // chosen level's rule, the candidates it lets win.
    qint64 poolSize();
    // The candidates the chosen level's rule lets win, out of the whole pool; nullopt when
    // either cannot be read.
    struct Eligible {
        qint64 eligible = 0;
        qint64 pool = 0;
    };
    std::optional<Eligible> eligible();
    // "Eligible now: 143 of 300"; empty when the counts cannot be read.
    QString eligibleLine();
    static QString eligibleLine(const Eligible &counts);
    // When the chosen level's rule leaves fewer candidates than the winners per draw, but some:
    // how many. Asked once before such a draw, like the places left.
    std::optional<qint64> eligibleShort();
    static QString drawEligibleLeftQuestion(const QString &level, qint64 candidates);
    // Whether the chosen level's rule lets anyone win now: nullopt allows a start, otherwise the
    // messages that refuse it.
    std::optional<Messages> checkEligible();
    // Whether the log has nobody of the mode present now (false when it cannot be read).
    bool nobodyPresent();

    // --- inputs -----------------------------------------------------------------------
    // The draw button, by the state's caption (mouse, the focused button's keys, the phone).
    Outcome pressDrawButton();
    // The key rules (full-screen preview, or the stage itself holding the focus).
    Outcome keySpace();
    Outcome keyEnter();

    // --- the steps --------------------------------------------------------------------
    Outcome clearStep();
    Outcome startByKey();
    Outcome startByButton();
    Outcome stopStep();
    void tick();
    void blink();
    // Stops whatever the stage is playing (options opened).
    void stopSound();
    // A winner just revealed (by their place on screen) has been voided: the stage marks them
    // and shows everything else as it is until the next clear, which sets up the redraw of the
    // level's open places.
    void revealedWinnerVoided(int place, const QString &level, qint64 openPlaces);

Q_SIGNALS:
    void captionChanged(const QString &caption);
    void statusTextChanged(const QString &text);
    void statusColorChanged(const QColor &color);
    void winnersBoxEnabledChanged(bool enabled);
    void awardListEnabledChanged(bool enabled);
    void stateChanged(DrawController::State state);
    void titlesHideRequested();
    void titlesRestoreRequested();
    // A stop has recorded its winners and revealed them.
    void drawStopped();
    // The pool kept in memory changed size between draws (an import, another program).
    void poolChanged();
    // While armed for a level with a rule, "Eligible now: 143 of 300" for the stage's status
    // line; empty otherwise.
    void eligibleLineChanged(const QString &line);
    // A failure the operator did not cause, met during the show (a pick that failed, a sound
    // that cannot be played): shown without stopping the draw, never in a box.
    void notice(const QString &text);

private:
    Outcome start(const QString &status);
    void noticeMessages(const Messages &messages);
    CandidateDraw::StopRecord writeStop(CandidateDraw &draw, const QString &level);
    bool playSound(const QString &path, bool loop);
    void watchPool();
    void setState(State state);
    void setStatusText(const QString &text);
    void setStatusColor(const QColor &color);
    void setWinnersBoxEnabled(bool enabled);
    void setAwardListEnabled(bool enabled);
    int pickSize() const;
    QString armedStatus();
    // The draw follows the chosen level's rule from now on.
    void followRule();
    // While armed, the status line shows the eligible count of a level with a rule as it is.
    void refreshArmedStatus();
    void setEligibleLine(const QString &line);

    DrawStore &m_store;
    StageModel m_model;
    OperatorChoices m_choices;
    QTimer m_scrollTimer;
    QTimer m_blinkTimer;
    QTimer m_poolWatch;
    CandidateDraw *m_photoDraw = nullptr;
    CandidateDraw *m_textDraw = nullptr;
    SoundPlayer *m_player = nullptr;
    QuotaCheck m_quotaCheck;
    StopJournal m_journal;

    DrawMode m_mode = DrawMode::Photo;
    QString m_scrollSound;
    QString m_resultSound;
    bool m_showWinner = true;

    State m_state = State::Idle;
    QString m_statusText;
    QColor m_statusColor;
    bool m_winnersBoxEnabled = true;
    bool m_awardListEnabled = true;
    QList<CandidateDraw::Winner> m_revealed;
    QString m_revealedLevel;
    struct Redraw {
        QString level;
        int winners = 0;
    };
    std::optional<Redraw> m_redraw; // set up by the next clear
    std::optional<qint64> m_watchedPoolSize;
    QString m_armedStatus;  // the armed status without its eligible count
    QString m_armedCount;   // the eligible count armedStatus() added to it, or empty
    QString m_eligibleLine; // as last signalled
};
