/*
 * Shows a sample of the draw text and lets the operator change its font family, size and colour
 * through the prompter's font chooser. load copies the settings into three fields, and store
 * writes the same three fields back. Both load and chooseFont end in showFont, which rebuilds the
 * sample from those fields, so the sample shows what store would write.
 */
#include "content/widgets/FontTab.h"

#include "base/Settings.h"
#include "base/widgets/Prompter.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FontTab::FontTab(Prompter &prompter, QWidget *parent) : QWidget(parent), m_prompter(prompter)
{
    auto *layout = new QVBoxLayout(this);
    m_sample = new QLabel(tr("Lucky Draw"), this);
    m_sample->setObjectName(QStringLiteral("fontSample"));
    m_sample->setAlignment(Qt::AlignCenter);
    auto *button = new QPushButton(tr("Font"), this);
    button->setObjectName(QStringLiteral("fontButton"));
    connect(button, &QPushButton::clicked, this, &FontTab::chooseFont);
    layout->addWidget(m_sample, 1);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    showFont();
}

void FontTab::load(const DialogSettings &s)
{
    m_fontName = s.fontName;
    m_fontSize = s.fontSize;
    // An invalid stored colour falls back to black, so the style sheet always gets a usable colour
    // name.
    m_fontColor = s.fontColor.isValid() ? s.fontColor : QColor(Qt::black);
    showFont();
}

void FontTab::store(DialogSettings &s) const
{
    s.fontName = m_fontName;
    s.fontSize = m_fontSize;
    s.fontColor = m_fontColor;
}

void FontTab::chooseFont()
{
    const auto chosen = m_prompter.chooseFont(this, m_sample->font(), m_fontColor);
    if (!chosen)
        return;
    // Bold and italic show in the sample but are never saved.
    m_fontName = chosen->first.family();
    // A font sized in pixels reports a point size of -1, and then the previous size is kept.
    m_fontSize = chosen->first.pointSize() > 0 ? chosen->first.pointSize() : m_fontSize;
    m_fontColor = chosen->second;
    showFont();
}

void FontTab::showFont()
{
    QFont font(m_fontName);
    // A size of zero or less still shows the sample at 60 points.
    font.setPointSize(m_fontSize > 0 ? m_fontSize : 60);
    m_sample->setFont(font);
    m_sample->setStyleSheet(QStringLiteral("color: %1;").arg(m_fontColor.name()));
}
