#include "base/widgets/VisibleTextDelegate.h"

#include "base/VisibleText.h"

VisibleTextDelegate::VisibleTextDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
}

QString VisibleTextDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // Numbers and dates keep the locale's form; only text can hide characters.
    if (value.typeId() != QMetaType::QString)
        return QStyledItemDelegate::displayText(value, locale);
    return VisibleText::of(value.toString());
}
