/*
 * Builds the stage's three titles from a fixed default design, then lets apply() override each one
 * from stored settings and place() keep each inside the stage. m_automatic is shared by apply(),
 * place() and savePosition(). It marks titles whose position is (0, 0), which place() centres
 * instead of leaving at the operator's spot. Each title's placed, font, content and hide signals
 * land in a slot that changes the title and writes the matching setting at once. A failed write is
 * shown through the Prompter, while the change on screen stays.
 */
#include "stage/widgets/TitleBoard.h"

#include "base/widgets/Prompter.h"
#include "stage/widgets/StageTitle.h"

#include <algorithm>
#include <cmath>

namespace {
// One title's default look, indexed by the title's TitleId value. The caption and prompt are
// untranslated source texts for the content input box.
struct TitleDesign {
    QPoint position;
    int pointSize;
    const char *inputCaption;
    const char *inputPrompt;
};

// The titles as they look before any setting is read.
const TitleDesign titleDesigns[3] = {
    {{3, 3},
     72,
     QT_TRANSLATE_NOOP("TitleBoard", "Main Title"),
     QT_TRANSLATE_NOOP("TitleBoard", "Please enter the main title")},
    {{3, 95},
     20,
     QT_TRANSLATE_NOOP("TitleBoard", "Subtitle 1"),
     QT_TRANSLATE_NOOP("TitleBoard", "Please enter the subtitle 1")},
    {{3, 160},
     20,
     QT_TRANSLATE_NOOP("TitleBoard", "Subtitle 2"),
     QT_TRANSLATE_NOOP("TitleBoard", "Please enter the subtitle 2")},
};

// The colour every title starts in until apply() sets a stored one.
const QColor designColor(0xFF, 0xD7, 0x00);
} // namespace

// The loop index doubles as the TitleId, so titleDesigns and m_titles must keep the TitleId order.
// m_automatic starts all false, so the design positions stay until apply() or a drag changes them.
TitleBoard::TitleBoard(QWidget *stagePanel, Settings &settings, Prompter &prompter)
    : QObject(stagePanel), m_panel(stagePanel), m_settings(settings), m_prompter(prompter)
{
    for (int i = 0; i < 3; ++i) {
        auto *title = new StageTitle(TitleId(i), stagePanel);
        title->setText(Settings::designTitle(TitleId(i)));
        QFont font(QStringLiteral("华文行楷"));
        font.setPointSize(titleDesigns[i].pointSize);
        title->setChosenFont(font);
        title->setColor(designColor);
        title->fitWithin(stagePanel->size());
        title->move(titleDesigns[i].position);
        connectTitle(title);
        m_titles[i] = title;
    }
}

// A stored position with y below the stage's bottom counts as (0, 0), which means automatic. For
// example, y = 1200 on a stage 1080 high gives a centred title. An x out of range is not reset
// here; place() clamps it. A missing content keeps the present text.
void TitleBoard::apply(TitleId id, const StageTitleSettings &settings, const QSize &stage)
{
    StageTitle *title = m_titles[int(id)];
    if (settings.content)
        title->setText(*settings.content);
    QFont font(settings.fontName);
    font.setPointSize(settings.fontSize);
    title->setChosenFont(font);
    title->setColor(settings.fontColor);
    title->setVisible(settings.visible);

    int x = settings.x;
    int y = settings.y;
    if (y > stage.height())
        x = y = 0;
    const int index = int(id);
    m_automatic[index] = x == 0 && y == 0;
    if (!m_automatic[index])
        title->move(x, y);
    place(title, stage);
}

void TitleBoard::fitInto(const QSize &stage)
{
    for (StageTitle *title : m_titles)
        place(title, stage);
}

// The title's size is fitted first, because both the centring and the clamp use its width and
// height. On a stage of zero size nothing moves.
void TitleBoard::place(StageTitle *title, const QSize &stage)
{
    if (stage.isEmpty())
        return;
    title->fitWithin(stage);
    QPoint at = title->pos();
    if (m_automatic[int(title->id())]) {
        // Centred for the width the title has with its own font; the main title keeps its top.
        at.setX(int(std::floor(stage.width() / 2.0 - title->width() / 2.0)));
        if (title->id() == TitleId::Vice1)
            at.setY(int(std::floor(stage.height() * 0.7)));
        else if (title->id() == TitleId::Vice2)
            at.setY(int(std::floor(stage.height() * 0.75)));
    }
    // Inside the visible stage, whatever screen the position was chosen on; the stored
    // position stays as it was.
    at.setX(std::clamp(at.x(), 0, std::max(0, stage.width() - title->width())));
    // std::max(0, …) keeps the upper bound at least 0, so std::clamp always gets lo ≤ hi. A title
    // wider or taller than the stage lands at 0 on that axis.
    at.setY(std::clamp(at.y(), 0, std::max(0, stage.height() - title->height())));
    title->move(at);
}

void TitleBoard::hideAll()
{
    for (StageTitle *title : m_titles)
        title->hide();
}

void TitleBoard::restoreVisibility()
{
    for (int i = 0; i < 3; ++i)
        m_titles[i]->setVisible(m_settings.titleVisibleOnRestore(TitleId(i)));
}

void TitleBoard::show(TitleId id)
{
    // The title is shown first, then recorded as visible; a failed write still leaves it shown.
    m_titles[int(id)]->show();
    QString error;
    const bool written = m_settings.saveTitleVisible(id, true, &error);
    reportWrite(written, error);
}

void TitleBoard::connectTitle(StageTitle *title)
{
    // Each signal carries its title, so one set of slots serves all three titles.
    connect(title, &StageTitle::placed, this, &TitleBoard::savePosition);
    connect(title, &StageTitle::fontRequested, this, &TitleBoard::changeFont);
    connect(title, &StageTitle::contentRequested, this, &TitleBoard::changeContent);
    connect(title, &StageTitle::hideRequested, this, &TitleBoard::hide);
}

void TitleBoard::reportWrite(bool written, const QString &error)
{
    // The change on screen stays; the operator learns that it was not kept.
    if (!written)
        m_prompter.show(m_panel->window(), Message::error(error));
}

// A drag that ends exactly at (0, 0) makes the title automatic again, matching how apply() reads a
// stored (0, 0). The next fitInto() then centres it.
void TitleBoard::savePosition(StageTitle *title)
{
    m_automatic[int(title->id())] = title->pos() == QPoint(0, 0);
    QString error;
    const bool written = m_settings.saveTitlePosition(title->id(), title->x(), title->y(), &error);
    reportWrite(written, error);
}

void TitleBoard::changeFont(StageTitle *title)
{
    // chooseFont yields a font and colour pair, or nothing when the dialog is dismissed. place()
    // runs again because a new font changes the title's size.
    if (auto chosen =
            m_prompter.chooseFont(m_panel->window(), title->chosenFont(), title->color())) {
        title->setChosenFont(chosen->first);
        title->setColor(chosen->second);
        place(title, m_panel->size());
    }
    // Written whether or not the dialog was confirmed.
    QString error;
    const bool written =
        m_settings.saveTitleFont(title->id(), title->chosenFont().family(),
                                 title->chosenFont().pointSize(), title->color(), &error);
    reportWrite(written, error);
}

void TitleBoard::changeContent(StageTitle *title)
{
    // tr() in the TitleBoard context finds the texts that QT_TRANSLATE_NOOP marked under that same
    // context.
    const TitleDesign &design = titleDesigns[int(title->id())];
    if (std::optional<QString> text = m_prompter.inputText(
            m_panel->window(), tr(design.inputCaption), tr(design.inputPrompt), title->text())) {
        title->setText(*text);
        place(title, m_panel->size());
    }
    // A cancelled box keeps the text and still writes it.
    QString error;
    const bool written = m_settings.saveTitleContent(title->id(), title->text(), &error);
    reportWrite(written, error);
}

void TitleBoard::hide(StageTitle *title)
{
    // The title is hidden first, then written as not visible.
    title->hide();
    QString error;
    const bool written = m_settings.saveTitleVisible(title->id(), false, &error);
    reportWrite(written, error);
}
