#pragma once

#include "base/Message.h"
#include "base/Settings.h"

#include <QColor>
#include <QObject>

class AppContext;
class DrawController;
class PhotoDraw;
class SoundPlayer;
class TextDraw;

// The stage's draw put together (the cycle with its photo and text draws, the player, the quota
// check) and set up from prize.ini: its sounds, the stage font, the mode, the congratulation,
// the skin, the photos per draw and whether names are masked. Settings the options apply while a
// draw scrolls or its congratulation runs wait for its end, and the operator's winners per draw
// stay unless the options changed that very value.
class StageSetup : public QObject {
    Q_OBJECT

public:
    StageSetup(AppContext &context, DrawController &controller, PhotoDraw &photoDraw,
               TextDraw &textDraw, SoundPlayer &player, const QString &randomSourceName,
               QObject *parent = nullptr);

    // The settings read last.
    const StageSettings &settings() const { return m_settings; }
    // Reads the settings and hands them to the draw; loaded() follows.
    void load();
    // Takes up settings the options have applied, keeping the operator's choices: now, or when
    // the running draw is over; applied() follows.
    void apply();
    bool isPending() const { return m_pending; }

Q_SIGNALS:
    // The settings were read again: what the stage shows of them follows.
    void loaded();
    // Applied settings are taken up; the messages say why the levels could not be read again.
    void applied(const Messages &messages);

private:
    void applyWhenSettled();

    AppContext &m_context;
    DrawController &m_controller;
    PhotoDraw &m_photoDraw;
    TextDraw &m_textDraw;
    StageSettings m_settings;
    QColor m_stageTextColor = Qt::black;
    bool m_pending = false;
};
