#pragma once

#include <QStyledItemDelegate>

// Paints a grid's texts as they read (VisibleText), so that a name in a list cannot pass for
// another; the model keeps the stored text, which is what editing, filtering, copying out and
// the exports use.
class VisibleTextDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit VisibleTextDelegate(QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
};
