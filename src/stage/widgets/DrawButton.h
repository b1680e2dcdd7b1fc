#pragma once

#include <QPushButton>

// The stage's one draw button. Space presses a focused push button already; Enter does too here,
// because the operator drives the whole draw from the keyboard.
class DrawButton : public QPushButton {
    Q_OBJECT

public:
    explicit DrawButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
