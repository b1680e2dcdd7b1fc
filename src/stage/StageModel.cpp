/*
 * Holds the stage's text, font, photo slots and voided places for the stage window. Most setters
 * return early when nothing changes, so listeners hear only of real changes. setSlot emits on
 * every call; it passes the picture on without keeping it.
 */
#include "stage/StageModel.h"

StageModel::StageModel(QObject *parent) : QObject(parent)
{
}

void StageModel::setStageLines(const QStringList &lines, TextFlow flow, const QString &heading)
{
    if (lines == m_lines && flow == m_flow && heading == m_heading)
        return;
    m_lines = lines;
    m_flow = flow;
    m_heading = heading;
    Q_EMIT stageTextChanged();
}

void StageModel::setStageFont(const QString &name, int pointSize, const QColor &color)
{
    if (name == m_fontName && pointSize == m_fontSize && color == m_color)
        return;
    m_fontName = name;
    m_fontSize = pointSize;
    m_color = color;
    Q_EMIT stageFontChanged();
}

void StageModel::setSlot(int slot, const QImage &picture, const QString &name)
{
    // A slot outside 0..maxSlots-1 is ignored without a signal.
    if (slot < 0 || slot >= maxSlots)
        return;
    m_slotNames[slot] = name;
    m_slotShown[slot] = true;
    Q_EMIT slotChanged(slot, picture, name);
}

void StageModel::clearSlot(int slot)
{
    // Clearing a slot that is not shown emits nothing, so clearPhotoSlots signals only the slots
    // that were shown.
    if (slot < 0 || slot >= maxSlots || !m_slotShown[slot])
        return;
    m_slotNames[slot].clear();
    m_slotShown[slot] = false;
    Q_EMIT slotCleared(slot);
}

void StageModel::clearPhotoSlots()
{
    for (int slot = 0; slot < maxSlots; ++slot)
        clearSlot(slot);
}

QString StageModel::slotName(int slot) const
{
    // Slots out of range read as empty.
    return slot >= 0 && slot < maxSlots ? m_slotNames[slot] : QString();
}

bool StageModel::slotShown(int slot) const
{
    return slot >= 0 && slot < maxSlots && m_slotShown[slot];
}

void StageModel::markVoided(int place)
{
    // Negative places and places already marked are ignored; the rest stay in the order they were
    // marked.
    if (place < 0 || m_voided.contains(place))
        return;
    m_voided.append(place);
    Q_EMIT voidedChanged();
}

void StageModel::clearVoided()
{
    if (m_voided.isEmpty())
        return;
    m_voided.clear();
    Q_EMIT voidedChanged();
}
