#pragma once

#include "content/widgets/PresetDialogBase.h"

class QLineEdit;

// Preset photo winners (F2 in the options dialog, photo mode): a picture file fixed to win an
// award level, taken out of the photo library at once.
class PhotoPresetDialog : public PresetDialogBase {
    Q_OBJECT

public:
    PhotoPresetDialog(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);

    QLineEdit *pathBox() const { return m_path; }

    // The buttons' handlers.
    void preset() override;
    void choosePicture();

private:
    QLineEdit *m_path = nullptr;
};
