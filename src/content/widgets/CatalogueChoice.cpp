#include "content/widgets/CatalogueChoice.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>

CatalogueChoice::CatalogueChoice(const QString &caption, const QStringList &items, int columns,
                                 QWidget *parent)
    : QGroupBox(caption, parent), m_columns(std::max(1, columns))
{
    m_group = new QButtonGroup(this);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(4, 2, 4, 4);
    // Wide enough that a caption never runs into the next item's button.
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items.at(i), this);
        m_group->addButton(radio, i);
        m_buttons.append(radio);
    }
    placeItems();
    setCurrentIndex(0);
    connect(m_group, &QButtonGroup::idClicked, this, &CatalogueChoice::itemClicked);
}

int CatalogueChoice::currentIndex() const
{
    return m_group->checkedId();
}

void CatalogueChoice::setCurrentIndex(int position)
{
    if (m_buttons.isEmpty())
        return;
    m_buttons.value(position >= 0 && position < count() ? position : 0)->setChecked(true);
}

void CatalogueChoice::addRowBelow(QLayout *row)
{
    m_rowsBelow.append(row);
    m_grid->addLayout(row, rowCount() + int(m_rowsBelow.size()) - 1, 0, 1, m_columns);
}

void CatalogueChoice::setColumns(int columns)
{
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    for (QRadioButton *radio : std::as_const(m_buttons))
        m_grid->removeWidget(radio);
    for (QLayout *row : std::as_const(m_rowsBelow))
        m_grid->removeItem(row);
    for (int column = 0; column < m_columns; ++column)
        m_grid->setColumnStretch(column, 0);
    m_columns = columns;
    placeItems();
    for (qsizetype i = 0; i < m_rowsBelow.size(); ++i)
        m_grid->addLayout(m_rowsBelow.at(i), rowCount() + int(i), 0, 1, m_columns);
}

void CatalogueChoice::placeItems()
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        m_grid->addWidget(m_buttons.at(i), int(i) / m_columns, int(i) % m_columns);
    for (int column = 0; column < m_columns; ++column)
        m_grid->setColumnStretch(column, 1);
}
