#include "stage/Congratulation.h"

#include "stage/StageModel.h"

#include <QCoreApplication>
#include <array>

namespace {
// 0x00BBGGRR values of the cycle: red, yellow, green, blue, maroon, olive, navy.
const std::array<QColor, 7> colourCycle{QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xFF, 0x00),
                                        QColor(0x00, 0x80, 0x00), QColor(0x00, 0x00, 0xFF),
                                        QColor(0x80, 0x00, 0x00), QColor(0x80, 0x80, 0x00),
                                        QColor(0x00, 0x00, 0x80)};

// Names are joined by two blanks; a blank inside a name becomes a no-break space, so that a
// long line wraps between names, never inside one.
QString namesLine(const QStringList &names)
{
    QStringList whole;
    for (const QString &name : names)
        whole.append(QString(name).replace(QLatin1Char(' '), QChar(0x00A0)));
    return whole.join(QStringLiteral("  "));
}

// Whether a character belongs to words written with blanks between them: a Latin letter or
// digit does, a Chinese character does not.
bool spacedWord(QChar c)
{
    const QChar::Script script = c.script();
    return c.isLetterOrNumber() && script != QChar::Script_Han &&
           script != QChar::Script_Hiragana && script != QChar::Script_Katakana;
}

// "获得" and "一等奖" read as one phrase; "on winning the" and "Third Prize" need a blank, which
// prize.ini cannot keep at the end of a value.
QString joinedPhrase(const QString &middle, const QString &level)
{
    if (!middle.isEmpty() && !level.isEmpty() && spacedWord(middle.back()) &&
        spacedWord(level.front()))
        return middle + QLatin1Char(' ') + level;
    return middle + level;
}
} // namespace

Congratulation::Congratulation(StageModel &model, QObject *parent) : QObject(parent), m_model(model)
{
    m_timer.setInterval(frameMs);
    connect(&m_timer, &QTimer::timeout, this, &Congratulation::frame);
}

QStringList Congratulation::compose(const QString &pre, const QStringList &names,
                                    const QString &middle, const QString &level, bool showName,
                                    bool showLevel)
{
    QStringList lines{pre};
    if (showName)
        lines.append(namesLine(names));
    lines.append(showLevel ? joinedPhrase(middle, level) : middle);
    return lines;
}

QStringList Congratulation::composeBatch(int count, const QString &level, bool showLevel)
{
    // One line: a batch fills the stage with photos, and the line covers as few as it can. The
    // congratulation text is left out: it reads as a sentence only before names.
    const QString number = QString::number(count);
    if (!showLevel)
        return {QCoreApplication::translate("Congratulation", "%1 winners").arg(number)};
    return {QCoreApplication::translate("Congratulation", "%1 — %2 winners").arg(level, number)};
}

QColor Congratulation::nextColor(const QColor &color)
{
    for (std::size_t i = 0; i < colourCycle.size(); ++i) {
        if (colourCycle[i] == color)
            return colourCycle[(i + 1) % colourCycle.size()];
    }
    return color;
}

void Congratulation::start(const QStringList &lines, const Look &look,
                           std::function<bool(qint64)> ended, StageModel::TextFlow flow)
{
    m_look = look;
    m_ended = std::move(ended);
    m_size = 1;
    m_color = colourCycle[0];
    m_model.setStageLines(lines, flow);
    m_model.setStageFont(look.fontName, m_size, m_color);
    m_clock.start();
    m_timer.start();
}

void Congratulation::frame()
{
    if (m_ended && m_ended(m_clock.elapsed())) {
        stop();
        return;
    }
    if (m_size < m_look.fontSize)
        ++m_size;
    m_color = nextColor(m_color);
    m_model.setStageFont(m_look.fontName, m_size, m_color);
}

void Congratulation::stop()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    m_model.setStageFont(m_look.fontName, m_look.fontSize, m_look.color);
    Q_EMIT finished();
}
