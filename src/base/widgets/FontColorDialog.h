#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

// The font dialog with a colour choice: Qt's own font chooser embedded, plus a colour button,
// because the program's fonts always carry their colour.
class FontColorDialog : public QDialog {
    Q_OBJECT

public:
    FontColorDialog(const QFont &font, const QColor &color, QWidget *parent = nullptr);

    QFont selectedFont() const;
    QColor selectedColor() const { return m_color; }

private:
    void chooseColor();
    void showColor();

    QFontDialog *m_fonts = nullptr;
    QPushButton *m_colorButton = nullptr;
    QColor m_color;
};
