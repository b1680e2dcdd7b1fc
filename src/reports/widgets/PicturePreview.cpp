/*
 * Loads an image file into m_picture and paints it centred, scaled to fit the widget with its
 * proportions kept.
 */
#include "reports/widgets/PicturePreview.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

PicturePreview::PicturePreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picturePreview"));
    // The background is not painted, so whatever is behind shows around the picture.
    setAttribute(Qt::WA_TranslucentBackground);
    setMinimumSize(40, 40);
}

bool PicturePreview::loadFile(const QString &file)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    QImageReader reader(file);
    // The image is turned as its own metadata says.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    m_picture = image;
    m_file = file;
    update();
    return true;
}

void PicturePreview::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Example: an 800×600 picture in a 400×400 box becomes 400×300, drawn from y 50.
    const QSize size = m_picture.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawImage(target, m_picture);
}
