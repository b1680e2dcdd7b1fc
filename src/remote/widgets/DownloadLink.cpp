#include "remote/widgets/DownloadLink.h"

#include "base/widgets/Prompter.h"
#include "remote/PairingCode.h"

#include <QUrl>

DownloadLink::DownloadLink(Prompter &prompter, QWidget *parent)
    : QLabel(parent), m_prompter(prompter)
{
    const QString address = PairingCode::downloadAddress();
    setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()));
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setCursor(Qt::PointingHandCursor);
    setToolTip(address);
    // The address goes through the prompter rather than QLabel's own opening, so that every
    // hand-off to the desktop takes one path.
    setOpenExternalLinks(false);
    connect(this, &QLabel::linkActivated, this,
            [this](const QString &link) { m_prompter.openUrl(QUrl(link)); });
}
