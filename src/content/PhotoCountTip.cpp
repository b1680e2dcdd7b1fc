#include "content/PhotoCountTip.h"

// The blanks (and the missing ones) are the texts operators know; keep them as they are.

QString PhotoCountTip::designed()
{
    return tr("Tip: Photos in jpg/jpeg/bmp/png format are supported.");
}

QString PhotoCountTip::afterImport(qint64 count)
{
    return tr("Tip: Draw photos support JPEG, BMP, PNG format,  there are ") +
           QString::number(count) + tr("photos");
}

QString PhotoCountTip::afterDelete(qint64 count)
{
    return tr("Tip: Draw photos support JPEG, BMP, PNG format,  there are ") +
           QString::number(count) + tr(" photos");
}

QString PhotoCountTip::afterEmpty()
{
    return tr("Tip: Draw photos support JPEG, BMP, PNG format");
}

QString PhotoCountTip::onShow(qint64 count)
{
    return tr("Tip: Draw photos support JPEG, BMP, PNG format  ,now there are :") +
           QString::number(count) + tr(" photos");
}
