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
