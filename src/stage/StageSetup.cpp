#include "stage/StageSetup.h"

#include "context/AppContext.h"
#include "stage/DrawController.h"
#include "stage/PhotoDraw.h"
#include "stage/TextDraw.h"

StageSetup::StageSetup(AppContext &context, DrawController &controller, PhotoDraw &photoDraw,
                       TextDraw &textDraw, SoundPlayer &player, const QString &randomSourceName,
                       QObject *parent)
    : QObject(parent), m_context(context), m_controller(controller), m_photoDraw(photoDraw),
      m_textDraw(textDraw)
{
    m_controller.setPhotoDraw(&m_photoDraw);
    m_controller.setTextDraw(&m_textDraw);
    m_controller.setRandomSourceName(randomSourceName);
    m_controller.setSoundPlayer(&player);
    m_photoDraw.setSoundPlayer(&player);
    m_photoDraw.setScrollCacheFolder(context.folder().filePath(QStringLiteral("cache/scroll")));
    m_photoDraw.setSettings(&context.settings());
    m_controller.setQuotaCheck([this] { return m_controller.choices().checkQuota(); });
    // The redraw of voided places: its level and count take effect with the clear, so that the
    // winners on screen stay as they were until then.
    connect(&m_controller, &DrawController::drawStopped, this, &StageSetup::applyWhenSettled);
    connect(&m_photoDraw.congratulation(), &Congratulation::finished, this,
            &StageSetup::applyWhenSettled);
    // The level's count goes up with the winners just recorded.
    connect(&m_controller, &DrawController::drawStopped, &m_controller.choices(),
            &OperatorChoices::recount);
}

void StageSetup::load()
{
    m_settings = m_context.settings().readStageSettings();
    const StageSettings &s = m_settings;
    const ProgramFolder &folder = m_context.folder();
    m_controller.setSounds(folder.resolve(s.scrollSound), folder.resolve(s.resultSound));
    if (s.fontColor)
        m_stageTextColor = *s.fontColor;
    m_controller.model().setStageFont(s.fontName, s.fontSize, m_stageTextColor);
    m_textDraw.setFont(s.fontName, s.fontSize, m_stageTextColor);
    m_context.setSkin(s.skin);

    m_controller.setMode(s.mode);
    m_context.shared().photoNumber = s.photoNumber;
    m_controller.setShowWinner(s.showWinner);
    m_photoDraw.setCongratulationOptions(
        {s.showWinnerName, s.showWinnerClass, {s.fontName, s.fontSize, m_stageTextColor}});
    m_photoDraw.setMasked(s.maskNames);
    m_textDraw.setMasked(s.maskNames);
    Q_EMIT loaded();
}

void StageSetup::apply()
{
    // A running draw finishes under the settings it started with.
    if (m_controller.isBusy()) {
        m_pending = true;
        return;
    }
    m_pending = false;
    OperatorChoices &choices = m_controller.choices();
    const int winners = choices.perDraw();
    const int configuredPhotos = m_context.shared().photoNumber;
    const DrawMode modeBefore = m_controller.mode();
    load();
    // The chosen level stays while it exists; on failure the levels stay as they were.
    const Messages messages = choices.reload();
    // The operator's choices stay, unless the options changed that very value.
    const bool photosChanged = m_context.shared().photoNumber != configuredPhotos;
    if (m_controller.mode() != modeBefore || photosChanged) {
        if (m_controller.mode() == DrawMode::Photo)
            choices.setPerDraw(m_context.shared().photoNumber);
    } else {
        choices.setPerDraw(winners);
    }
    Q_EMIT applied(messages);
}

void StageSetup::applyWhenSettled()
{
    if (m_pending && !m_controller.isBusy())
        apply();
}
