#pragma once

#include <QLabel>

class Prompter;

// The link-style text showing the app's download address; a click opens it in the browser.
class DownloadLink : public QLabel {
    Q_OBJECT

public:
    explicit DownloadLink(Prompter &prompter, QWidget *parent = nullptr);

private:
    Prompter &m_prompter;
};
