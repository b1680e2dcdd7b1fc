#pragma once

#include <QWidget>

class AppContext;
class PhotoLibraryPanel;
class Prompter;
class QCheckBox;
class QLineEdit;
class QSpinBox;
struct DialogSettings;

// The options dialog's "Photo Draw Options" tab: how the stage shows the drawn photos, and
// below them the photo library with its folder.
class PhotoOptionsTab : public QWidget {
    Q_OBJECT

public:
    PhotoOptionsTab(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);

    void load(const DialogSettings &settings);
    void store(DialogSettings &settings) const;

    PhotoLibraryPanel *library() const { return m_library; }

private:
    PhotoLibraryPanel *m_library = nullptr;
    QCheckBox *m_fullScreen = nullptr;
    QSpinBox *m_photoNumber = nullptr;
    QCheckBox *m_showWinner = nullptr;
    QLineEdit *m_congratulationPre = nullptr;
    QCheckBox *m_showWinnerName = nullptr;
    QLineEdit *m_congratulationMiddle = nullptr;
    QCheckBox *m_showAwardLevel = nullptr;
};
