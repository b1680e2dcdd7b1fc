/*
 * Builds one modal dialog with OK and Cancel from an embedded Qt font chooser, which has no
 * buttons of its own, and a colour button. The font is read from the chooser when asked for. The
 * colour lives in m_color, changes only when the colour picker returns a valid choice, and is
 * shown by restyling the button.
 */
#include "base/widgets/FontColorDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FontColorDialog::FontColorDialog(const QFont &font, const QColor &color, QWidget *parent)
    : QDialog(parent), m_color(color)
{
    setWindowTitle(tr("Font"));
    m_fonts = new QFontDialog(font, this);
    // As a plain widget the font dialog sits inside this layout instead of opening its own window;
    // NoButtons leaves OK and Cancel to this dialog.
    m_fonts->setWindowFlags(Qt::Widget);
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);

    m_colorButton = new QPushButton(this);
    m_colorButton->setObjectName(QStringLiteral("colorButton"));
    m_colorButton->setFixedWidth(80);
    connect(m_colorButton, &QPushButton::clicked, this, &FontColorDialog::chooseColor);
    showColor();

    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(tr("Color:"), this));
    colorRow->addWidget(m_colorButton);
    colorRow->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

QFont FontColorDialog::selectedFont() const
{
    return m_fonts->currentFont();
}

void FontColorDialog::chooseColor()
{
    const QColor chosen = QColorDialog::getColor(m_color, this, tr("Color"));
    // A cancelled colour picker returns an invalid colour, and the previous colour then stays.
    if (!chosen.isValid())
        return;
    m_color = chosen;
    showColor();
}

void FontColorDialog::showColor()
{
    // The button shows the colour as its background through a style sheet built from the #rrggbb
    // form of m_color.
    m_colorButton->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid #444; min-height: 20px;")
            .arg(m_color.name()));
}
