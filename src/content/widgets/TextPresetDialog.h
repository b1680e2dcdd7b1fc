#pragma once

#include "content/widgets/PresetDialogBase.h"

class QLineEdit;

// Preset text winners (F2 in the options dialog, text mode): a text fixed to win an award
// level, taken out of the text entries at once.
class TextPresetDialog : public PresetDialogBase {
    Q_OBJECT

public:
    TextPresetDialog(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);

    QLineEdit *textBox() const { return m_text; }

    // The "Preset" button's handler.
    void preset() override;

private:
    QLineEdit *m_text = nullptr;
};
