/*
 * Extends a horizontal header with a row of editable combo boxes under the titles, one per logical
 * column. setFilterValues rebuilds the boxes, and placeFilterBoxes lays each one over its section
 * just below the title area. sizeHint and paintSection reserve that extra height only while
 * filters are visible. Section resizes, section moves and geometry updates re-place the boxes, and
 * each box's text change is re-emitted as filterChanged with its column.
 */
#include "reports/widgets/FilterHeader.h"

#include <QComboBox>
#include <QLineEdit>

FilterHeader::FilterHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Titles do not react to clicks; sections can be dragged into a new order, and each resize or
    // move re-places the boxes.
    setSectionsClickable(false);
    setSectionsMovable(true);
    connect(this, &QHeaderView::sectionResized, this, &FilterHeader::placeFilterBoxes);
    connect(this, &QHeaderView::sectionMoved, this, &FilterHeader::placeFilterBoxes);
}

void FilterHeader::setFiltersVisible(bool visible)
{
    if (m_filtersVisible == visible)
        return;
    m_filtersVisible = visible;
    updateGeometry();
    // The table asks for our height again when its geometry is recomputed.
    if (auto *view = qobject_cast<QAbstractItemView *>(parentWidget()))
        QMetaObject::invokeMethod(view, "updateGeometries");
    placeFilterBoxes();
}

void FilterHeader::setFilterValues(const QList<QStringList> &values)
{
    // Old boxes and their typed texts are dropped; the empty first item leaves each new box
    // unfiltered.
    qDeleteAll(m_boxes);
    m_boxes.clear();
    for (int column = 0; column < values.size(); ++column) {
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("filterBox%1").arg(column));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItem(QString());
        box->addItems(values.at(column));
        box->setCurrentIndex(0);
        connect(box, &QComboBox::currentTextChanged, this,
                [this, column](const QString &text) { emit filterChanged(column, text); });
        m_boxes.append(box);
    }
    placeFilterBoxes();
}

QComboBox *FilterHeader::filterBox(int logicalIndex) const
{
    return m_boxes.value(logicalIndex, nullptr);
}

int FilterHeader::filterHeight() const
{
    if (m_boxes.isEmpty())
        return QComboBox().sizeHint().height();
    return m_boxes.constFirst()->sizeHint().height();
}

QSize FilterHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (m_filtersVisible)
        size.setHeight(size.height() + filterHeight());
    return size;
}

void FilterHeader::updateGeometries()
{
    QHeaderView::updateGeometries();
    placeFilterBoxes();
}

void FilterHeader::placeFilterBoxes()
{
    const int titleHeight = QHeaderView::sizeHint().height();
    for (int column = 0; column < m_boxes.size(); ++column) {
        QComboBox *box = m_boxes.at(column);
        if (!m_filtersVisible || isSectionHidden(column)) {
            box->hide();
            continue;
        }
        // The boxes are indexed by logical column, and sectionViewportPosition follows both visual
        // order and horizontal scrolling.
        box->setGeometry(sectionViewportPosition(column), titleHeight, sectionSize(column),
                         filterHeight());
        box->show();
    }
}

void FilterHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QRect titleRect = rect;
    // Titles are drawn in the upper part only, so the boxes below are not painted over.
    if (m_filtersVisible)
        titleRect.setHeight(rect.height() - filterHeight());
    QHeaderView::paintSection(painter, titleRect, logicalIndex);
}
