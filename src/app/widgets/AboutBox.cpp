/*
 * Shows the About dialog: a skinned, fixed-size window with the app icon, the product title and
 * version from AppInfo, a maker link, a read-only description and an OK button. The link does not
 * navigate by itself. Activating it calls openMakerSite, which passes AppInfo's maker address to
 * the Prompter given at construction. The box keeps a reference to that Prompter, so the Prompter
 * must outlive it.
 */
#include "app/widgets/AboutBox.h"

#include "base/AppInfo.h"
#include "base/Skin.h"
#include "base/widgets/AppIcon.h"
#include "base/widgets/Prompter.h"
#include "base/widgets/SkinApplier.h"
#include "context/AppContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

AboutBox::AboutBox(AppContext &context, Prompter &prompter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_prompter(prompter)
{
    setWindowTitle(tr("About"));
    setFixedSize(403, 319);
    // The skin file the context points to now is loaded each time a box is built.
    SkinApplier::apply(this, Skin::load(context.currentSkinFile()));

    auto *icon = new QLabel(this);
    icon->setPixmap(AppIcon::icon().pixmap(64, 64));

    auto *product = new QLabel(AppInfo::applicationTitle(), this);
    QFont productFont = product->font();
    productFont.setPointSize(18);
    productFont.setBold(true);
    product->setFont(productFont);

    auto *version = new QLabel(tr("Version") + AppInfo::versionText(), this);
    version->setObjectName(QStringLiteral("versionLabel"));

    // A link-style text: the click opens the maker's site in the browser.
    auto *maker =
        new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(tr("Quendry Software Studio")), this);
    maker->setObjectName(QStringLiteral("makerLink"));
    maker->setCursor(Qt::PointingHandCursor);
    connect(maker, &QLabel::linkActivated, this, &AboutBox::openMakerSite);

    auto *notes = new QPlainTextEdit(this);
    notes->setReadOnly(true);
    notes->setPlainText(
        tr("A lucky-draw presenter for parties, ceremonies and promotions.\n\n"
           "Load photos or lines of text as candidates, define award levels, and run the "
           "draw on a projector. Winners are written to the draw database at once."));

    auto *ok = new QPushButton(tr("OK"), this);
    // As the default button, OK also answers the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *heading = new QVBoxLayout;
    heading->addWidget(product);
    heading->addWidget(version);
    heading->addWidget(maker);
    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    // The icon stays at the top left, and the heading column takes the remaining width.
    top->addLayout(heading, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The notes take all spare height, so the fixed size squeezes only the description.
    layout->addWidget(notes, 1);
    layout->addLayout(buttons);
}

void AboutBox::openMakerSite()
{
    // Opening the address is left to the Prompter.
    m_prompter.openUrl(QUrl(AppInfo::makerWebAddress()));
}
