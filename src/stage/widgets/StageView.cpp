#include "stage/widgets/StageView.h"

#include "base/PictureLoader.h"
#include "stage/DrawController.h"
#include "stage/PhotoSlotLayout.h"
#include "stage/widgets/PhotoSlot.h"
#include "stage/widgets/PrizeView.h"
#include "stage/widgets/StagePanel.h"
#include "stage/widgets/StageTextView.h"

#include <QCoreApplication>
#include <QEvent>

StageView::StageView(StagePanel *panel, DrawController &controller)
    : QObject(panel), m_panel(panel), m_controller(controller)
{
    for (int i = 0; i < slotCount; ++i) {
        m_slots[i] = new PhotoSlot(panel);
        m_slots[i]->setObjectName(QStringLiteral("photoSlot%1").arg(i + 1));
        m_slots[i]->hide();
    }
    m_stageText = new StageTextView(panel);
    m_stageText->setObjectName(QStringLiteral("stageText"));
    m_prize = new PrizeView(panel);
    m_prize->setObjectName(QStringLiteral("prizeView"));
    connectModel();
}

void StageView::setPictureResolver(std::function<QString(const QString &)> resolve)
{
    m_resolve = std::move(resolve);
    m_prizePicture.clear();
    showPrize();
}

void StageView::connectModel()
{
    StageModel &model = m_controller.model();
    connect(&model, &StageModel::stageTextChanged, m_stageText, [this] {
        const StageModel &m = m_controller.model();
        m_stageText->setLines(m.stageLines(), m.textFlow(), m.stageHeading());
        followPhase();
    });
    connect(&model, &StageModel::stageFontChanged, m_stageText, [this] {
        const StageModel &m = m_controller.model();
        m_stageText->setTextFont(m.stageFontName(), m.stageFontSize(), m.stageColor());
        m_prize->setLook(m.stageFontName(), m.stageColor());
    });
    connect(&model, &StageModel::slotCleared, this, &StageView::followPhase);
    OperatorChoices &choices = m_controller.choices();
    connect(&choices, &OperatorChoices::currentLevelChanged, this, &StageView::showPrize);
    connect(&choices, &OperatorChoices::levelsChanged, this, &StageView::showPrize);
    connect(&m_controller, &DrawController::stateChanged, this, &StageView::showPrize);
    connect(&model, &StageModel::slotChanged, this,
            [this](int slot, const QImage &picture, const QString &name) {
                if (slot >= 0 && slot < slotCount)
                    m_slots[slot]->setCandidate(QPixmap::fromImage(picture), name);
            });
    connect(&model, &StageModel::slotCleared, this, [this](int slot) {
        if (slot >= 0 && slot < slotCount)
            m_slots[slot]->clearPicture();
    });
    connect(&model, &StageModel::pickFinished, this, &StageView::paintPick);
    connect(&model, &StageModel::voidedChanged, this, &StageView::showVoided);
}

// A voided winner is marked where they are: their photo, or their line in a text draw.
void StageView::showVoided()
{
    const StageModel &model = m_controller.model();
    const bool photos = m_controller.mode() == DrawMode::Photo;
    for (int i = 0; i < slotCount; ++i)
        m_slots[i]->setVoided(photos && model.isVoided(i));
    m_stageText->setVoidedLines(photos ? QList<int>() : model.voidedPlaces());
}

void StageView::paintPick()
{
    // Painted now, not at the next turn of the event loop: a stop handled before that paint
    // would record candidates nobody has seen. Only what the pick changed is painted (the
    // widgets asked for it), not the whole stage with its background.
    if (m_panel->isVisible())
        QCoreApplication::sendPostedEvents(m_panel->window(), QEvent::UpdateRequest);
}

// The prize shown is the level being drawn, or the one just revealed: the award list may have
// moved on since the stop.
void StageView::showPrize()
{
    const bool revealed = m_controller.state() == DrawController::State::Revealed;
    const QString level = revealed ? m_controller.revealedLevel() : m_controller.awardLevel();
    AwardLevelStore::LevelSettings settings;
    for (const OperatorChoices::Level &known : m_controller.choices().levels()) {
        if (known.name == level)
            settings = known.settings;
    }
    const bool hadPrize = m_prize->hasPrize();
    if (level != m_prizeLevel || settings.picture != m_prizePicture ||
        settings.description != m_prize->description()) {
        m_prizeLevel = level;
        m_prizePicture = settings.picture;
        // Decoded once per level, no larger than a stage shows it.
        QImage picture;
        if (!settings.picture.isEmpty()) {
            const QString path = m_resolve ? m_resolve(settings.picture) : settings.picture;
            picture = PictureLoader::decode(path, QSize(), false);
            if (picture.width() > 1920 || picture.height() > 1920)
                picture = picture.scaled(1920, 1920, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        m_prize->setPrize(picture, settings.description.trimmed());
    }
    if (m_prize->hasPrize() != hadPrize)
        layOut(m_count, m_congratulation);
    followPhase();
}

void StageView::keepClearOf(const QList<QWidget *> &widgets)
{
    m_keepClear = widgets;
    for (QWidget *widget : widgets)
        widget->installEventFilter(this);
    placeAnnouncement();
}

bool StageView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        placeAnnouncement();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void StageView::placeAnnouncement()
{
    QList<QRect> taken;
    for (const QWidget *widget : std::as_const(m_keepClear)) {
        if (widget->isVisibleTo(m_panel))
            taken.append(widget->geometry());
    }
    m_prize->setAnnounceArea(PrizeLayout::freeBand(m_panel->size(), taken));
}

PrizeLayout::Phase StageView::prizePhase() const
{
    switch (m_controller.state()) {
    case DrawController::State::Scrolling:
        return PrizeLayout::Phase::Scroll;
    case DrawController::State::Revealed:
        return PrizeLayout::Phase::Reveal;
    default:
        break;
    }
    // A clear the pool refused leaves the winners on screen.
    const StageModel &model = m_controller.model();
    if (!model.stageLines().isEmpty())
        return PrizeLayout::Phase::Reveal;
    for (int i = 0; i < slotCount; ++i) {
        if (model.slotShown(i))
            return PrizeLayout::Phase::Reveal;
    }
    return PrizeLayout::Phase::Announce;
}

// Called on every scroll tick: only a change of phase touches the prize.
void StageView::followPhase()
{
    const PrizeLayout::Phase phase = prizePhase();
    if (phase == m_prize->phase())
        return;
    m_prize->setPhase(phase);
    m_prize->raise();
}

void StageView::layOut(int count, bool congratulation)
{
    m_count = count;
    m_congratulation = congratulation;
    m_stageText->setGeometry(QRect(QPoint(0, 0), m_panel->size()));
    m_prize->setStageSize(m_panel->size());
    placeAnnouncement();
    // The band at the top stays the prize's while its level is chosen, so that the photos do
    // not move when the draw starts.
    const int band = PrizeLayout::band(m_panel->size(), m_prize->hasPrize());
    m_stageText->setReservedTop(band);
    // The visible stage, never the whole screen: no slot or name may sit under the toolbar.
    const PhotoSlotLayout layout(count, m_panel->size(), congratulation, band);
    const QList<QRect> frames = layout.frames();
    for (int i = 0; i < slotCount; ++i) {
        const bool shown = i < frames.size();
        if (shown) {
            m_slots[i]->setGeometry(frames[i]);
            m_slots[i]->setNameStrip(layout.nameStrip(), layout.smallestName(),
                                     layout.largestName());
        }
        m_slots[i]->setVisible(shown);
    }
    m_stageText->setCongratulationArea(layout.congratulationArea());
    m_stageText->raise();
    m_prize->raise();
    // Pictures are decoded for the part of the frame they will fill.
    if (!frames.isEmpty())
        m_controller.model().setSlotBox(layout.pictureRect(frames.first().size()).size());
}

void StageView::setPhotoFill(bool fill)
{
    for (PhotoSlot *photoSlot : m_slots)
        photoSlot->setFill(fill);
    m_controller.model().setPhotoFill(fill);
}
