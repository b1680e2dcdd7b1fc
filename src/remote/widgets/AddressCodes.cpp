#include "remote/widgets/AddressCodes.h"

#include "remote/QrCode.h"
#include "remote/widgets/QrView.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>

void AddressCodes::add(QBoxLayout *layout, QWidget *parent, const QStringList &urls,
                       const QString &name, Letters letters)
{
    for (const QString &url : urls) {
        auto *code = new QrView(parent);
        code->setObjectName(name + QStringLiteral("Code"));
        code->setImage(QrCode::render(url));
        code->setMinimumSize(150, 150);
        auto *text = new QLabel(url, parent);
        text->setObjectName(name + QStringLiteral("Url"));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setAlignment(Qt::AlignHCenter);
        if (letters == Letters::Wrapped) {
            text->setWordWrap(true);
        } else {
            QFont small = text->font();
            small.setPointSizeF(small.pointSizeF() * 0.9);
            text->setFont(small);
            text->setMinimumWidth(QFontMetrics(small).horizontalAdvance(url) + 8);
        }
        layout->addWidget(code, 1);
        layout->addWidget(text);
        code->show();
        text->show();
    }
}

void AddressCodes::clear(QBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}
