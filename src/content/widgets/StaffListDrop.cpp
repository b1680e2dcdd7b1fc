/*
 * Turns a widget into a drop target for one local staff-list file. The constructor turns on drops
 * and filters the widget's events. listIn decides from the MIME data whether the drag carries one
 * acceptable file, and eventFilter accepts drag enter, drag move and drop only when it does.
 * dropped() is sent through a zero-delay timer, so the drop event returns to the drag source
 * before any handler runs.
 */
#include "content/widgets/StaffListDrop.h"

#include "content/StaffListFile.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

StaffListDrop::StaffListDrop(QWidget *target) : QObject(target), m_target(target)
{
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

QString StaffListDrop::listIn(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().first().isLocalFile())
        return {};
    const QString path = data->urls().first().toLocalFile();
    const bool text =
        QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
    // A workbook or .csv file passes through hasColumns and a .txt file passes by its suffix, in
    // any case; for example "staff.DOCX" gives an empty string, so the drag is refused.
    return hasColumns(path) || text ? path : QString();
}

bool StaffListDrop::hasColumns(const QString &path)
{
    return StaffListFile::isWorkbookName(path) ||
           QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
}

bool StaffListDrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        // Returning false hands the event on to the widget itself, which does not accept this
        // drag.
        if (listIn(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = listIn(drop->mimeData());
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        QTimer::singleShot(0, this, [this, path] { emit dropped(path); });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
