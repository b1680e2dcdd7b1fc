#include "content/widgets/CatalogueChoice.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

CatalogueChoice::CatalogueChoice(const QString &caption, const QStringList &items, int columns,
                                 QWidget *parent)
    : QGroupBox(caption, parent), m_columns(std::max(1, columns))
{
    m_group = new QButtonGroup(this);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(4, 2, 4, 4);
    m_grid->setHorizontalSpacing(2);
    m_grid->setVerticalSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items.at(i), this);
        m_group->addButton(radio, i);
        m_grid->addWidget(radio, i / m_columns, i % m_columns);
        m_buttons.append(radio);
    }
    for (int column = 0; column < m_columns; ++column)
        m_grid->setColumnStretch(column, 1);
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
