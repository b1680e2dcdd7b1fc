#pragma once

#include "app/widgets/StageWindow.h"
#include "base/Message.h"

#include <QPointer>
#include <QWidget>

class AppContext;
class OptionsDialog;
class Prompter;
class QPushButton;

// The first window: customise the draw, start a new draw, continue the last one, or leave.
// Closing it ends the program.
class StartScreen : public QWidget {
    Q_OBJECT

public:
    StartScreen(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);

    // Shows what went wrong while the window was created (configuration file, database).
    void reportStartUp();

    // The stage opened from here, while it is open.
    StageWindow *stage() const { return m_stage; }
    // The options dialog opened from here, while it is open.
    OptionsDialog *options() const;

    void customize();
    void startNewDraw();
    void continueLastDraw();
    void openInstructions();
    void showAbout();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *addButton(const QString &name, const QString &caption, const QString &hint,
                           int top);
    void buildMenu();
    void openStage(bool reset);
    void applySkin();
    QString captionText() const;

    AppContext &m_context;
    Prompter &m_prompter;
    Messages m_startUpMessages;
    QPointer<StageWindow> m_stage;
    QPointer<OptionsDialog> m_options;
};
