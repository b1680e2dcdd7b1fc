#pragma once

class AppContext;
class Prompter;
class QWidget;

// The photo winners list's "&Export as Excel": fills the program's report template with the
// winners into a file the operator chooses, then opens that file.
class PhotoWinnersExport {
public:
    PhotoWinnersExport(AppContext &context, Prompter &prompter);

    // Asks where to save, fills the template on the office's thread while the window keeps
    // painting, tells the operator how it went and opens the file.
    // Voided winners are written too only with `withVoided`.
    void run(QWidget *parent, bool withVoided = false);

private:
    AppContext &m_context;
    Prompter &m_prompter;
};
