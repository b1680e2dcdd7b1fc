#include "stage/StageModel.h"

StageModel::StageModel(QObject *parent)
    : QObject(parent)
{
}

void StageModel::setNamesLine(const QString &line)
{
    if (line == m_namesLine)
        return;
    m_namesLine = line;
    Q_EMIT namesLineChanged(line);
}

void StageModel::setBigLabelText(const QString &text)
{
    if (text == m_bigLabelText)
        return;
    m_bigLabelText = text;
    Q_EMIT bigLabelTextChanged(text);
}

void StageModel::setBigLabelAtBottom(bool atBottom)
{
    if (atBottom == m_bigLabelAtBottom)
        return;
    m_bigLabelAtBottom = atBottom;
    Q_EMIT bigLabelPlacementChanged(atBottom);
}

void StageModel::setBigLabelFont(const QString &name, int pointSize, const QColor &color)
{
    if (name == m_fontName && pointSize == m_fontSize && color == m_color)
        return;
    m_fontName = name;
    m_fontSize = pointSize;
    m_color = color;
    Q_EMIT bigLabelFontChanged();
}

void StageModel::setSlotPicture(int slot, const QImage &picture)
{
    Q_EMIT slotPictureChanged(slot, picture);
}

void StageModel::clearPhotoSlots()
{
    Q_EMIT photoSlotsCleared();
}
