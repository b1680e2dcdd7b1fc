/*
 * Clicks once on a Return or Enter press without modifiers, and not on key repeat; any other key
 * goes to the base push button.
 */
#include "stage/widgets/DrawButton.h"

#include <QKeyEvent>

DrawButton::DrawButton(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(171, 32);
}

void DrawButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Masking out the keypad modifier lets the number pad's Enter count as plain.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Skipping auto-repeat keeps a held Enter from clicking again and again.
    if (enter && plain && !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
