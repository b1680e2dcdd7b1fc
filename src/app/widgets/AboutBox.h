#pragma once

#include <QDialog>

class AppContext;
class Prompter;

// The small "About" box: icon, product name, version, the maker's link.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    AboutBox(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);

private:
    void openMakerSite();

    Prompter &m_prompter;
};
