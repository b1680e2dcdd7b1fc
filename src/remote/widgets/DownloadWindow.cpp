#include "remote/widgets/DownloadWindow.h"

#include "base/Skin.h"
#include "base/widgets/SkinApplier.h"
#include "context/AppContext.h"
#include "remote/PairingCode.h"
#include "remote/QrCode.h"
#include "remote/widgets/DownloadLink.h"
#include "remote/widgets/QrView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

DownloadWindow::DownloadWindow(AppContext &context, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_downloadView(new QrView(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Get Android Version"));
    setFixedSize(527, 397);
    SkinApplier::apply(this, Skin::load(context.currentSkinFile()));

    auto *intro = new QLabel(
        tr("Scan the QRcode below with your android mobile phone's browser to download apk file "
           "of Morvestalinque android version.Then install this apk file on your phone."),
        this);
    intro->setWordWrap(true);

    m_downloadView->setObjectName(QStringLiteral("downloadView"));
    m_downloadView->setImage(QrCode::render(PairingCode::downloadAddress()));

    auto *orClick = new QLabel(
        tr("or click below to download apk then install it on your mobile phone."), this);
    orClick->setWordWrap(true);

    auto *link = new DownloadLink(prompter, this);
    link->setObjectName(QStringLiteral("downloadLink"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addWidget(intro);
    layout->addWidget(m_downloadView, 1);
    layout->addWidget(orClick);
    layout->addWidget(link);

    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
