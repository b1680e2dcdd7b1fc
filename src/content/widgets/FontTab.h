#pragma once

#include <QColor>
#include <QWidget>

class Prompter;
class QLabel;
struct DialogSettings;

// The options dialog's "Font settings" tab: a sample of the draw text in its font and colour,
// and the button that changes them. Only family, size and colour are kept.
class FontTab : public QWidget {
    Q_OBJECT

public:
    FontTab(Prompter &prompter, QWidget *parent = nullptr);

    void load(const DialogSettings &settings);
    void store(DialogSettings &settings) const;

    void chooseFont();

private:
    void showFont();

    Prompter &m_prompter;
    QLabel *m_sample = nullptr;
    QString m_fontName = QStringLiteral("Arial");
    int m_fontSize = 60;
    QColor m_fontColor = Qt::black;
};
