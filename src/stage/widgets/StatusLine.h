#pragma once

#include <QColor>
#include <QLabel>

// The toolbar's status line: its text centred on a dark plate of its own, so that it reads on
// every skin's toolbar whatever colour it blinks in. A text longer than the line wraps between
// words to as many lines as the height holds, set a little smaller where that is enough, and
// otherwise the last line ends in "…"; text() and the tooltip keep the whole text.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(const QString &text, QWidget *parent = nullptr);

    // The colour asked for, and the one painted: as light as it must be to read on the plate.
    void setTextColor(const QColor &color);
    QColor textColor() const { return m_color; }
    QColor shownColor() const { return m_shown; }
    // The lines painted at the present size, the last one elided when the text does not fit,
    // and the font they are painted in: the line's own, or down to smallestPixelSize where
    // that makes the whole text fit.
    QStringList shownLines() const;
    QFont shownFont() const;
    static constexpr int smallestPixelSize = 11;

    static QColor plateColor() { return {0x20, 0x20, 0x20}; }
    // WCAG contrast of two colours, 1 to 21.
    static double contrast(const QColor &a, const QColor &b);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textArea() const;
    QStringList linesIn(const QFont &font, bool *whole) const;

    QColor m_color;
    QColor m_shown;
};
