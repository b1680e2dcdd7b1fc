#include "stage/Congratulation.h"

#include "stage/StageModel.h"

#include <array>

namespace {
const QChar cr(u'\r');

// 0x00BBGGRR values of the cycle: red, yellow, green, blue, maroon, olive, navy.
const std::array<QColor, 7> colourCycle{QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xFF, 0x00),
                                        QColor(0x00, 0x80, 0x00), QColor(0x00, 0x00, 0xFF),
                                        QColor(0x80, 0x00, 0x00), QColor(0x80, 0x80, 0x00),
                                        QColor(0x00, 0x00, 0x80)};
} // namespace

Congratulation::Congratulation(StageModel &model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    m_timer.setInterval(frameMs);
    connect(&m_timer, &QTimer::timeout, this, &Congratulation::frame);
}

QString Congratulation::compose(const QString &pre, const QString &names, const QString &middle,
                                const QString &level, bool showName, bool showLevel)
{
    QString text = pre;
    if (showName)
        text += cr + names;
    text += cr + middle;
    if (showLevel)
        text += level;
    return text + cr;
}

QColor Congratulation::nextColor(const QColor &color)
{
    for (std::size_t i = 0; i < colourCycle.size(); ++i) {
        if (colourCycle[i] == color)
            return colourCycle[(i + 1) % colourCycle.size()];
    }
    return color;
}

void Congratulation::start(const QString &text, const Look &look,
                           std::function<bool()> soundStopped)
{
    m_look = look;
    m_soundStopped = std::move(soundStopped);
    m_size = 1;
    m_color = colourCycle[0];
    m_model.setBigLabelAtBottom(true);
    m_model.setBigLabelText(text);
    m_model.setBigLabelFont(look.fontName, m_size, m_color);
    m_timer.start();
}

void Congratulation::frame()
{
    if (m_soundStopped && m_soundStopped()) {
        stop();
        return;
    }
    if (m_size < m_look.fontSize)
        ++m_size;
    m_color = nextColor(m_color);
    m_model.setBigLabelFont(m_look.fontName, m_size, m_color);
}

void Congratulation::stop()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    m_model.setBigLabelFont(m_look.fontName, m_look.fontSize, m_look.color);
    Q_EMIT finished();
}
