#pragma once

#include <QCoreApplication>
#include <QPalette>
#include <QString>

// One look of the program's windows: a palette and a Qt style sheet, described by a skin.ini
// in the skin's own folder:
//
//   [Skin]
//   Name=Blue Sky
//   ; relative to the skin.ini's folder
//   StyleSheet=style.qss
//
//   [Palette]
//   ; #rrggbb, one key per colour role
//   Window=#eef6fd
//   ...
//
// [Palette] must give Window, WindowText, Base, Text, Button, ButtonText, Highlight and
// HighlightedText; AlternateBase, ToolTipBase, ToolTipText, PlaceholderText, Link, LinkVisited,
// BrightText, Light, Midlight, Mid, Dark and Shadow are optional and derived when missing.
// The file is read as every ini file of the program is (IniDocument), but strictly: a line it
// cannot read is an error. Lines starting with ";" or "#" are comments; other sections and
// [Skin] keys are ignored, so later skins may add to the format. An unknown [Palette] key is an
// error: a misspelt role would otherwise go unnoticed.
//
// A missing or broken file gives an unloaded skin; the windows then keep Qt's own look.
class Skin {
    Q_DECLARE_TR_FUNCTIONS(Skin)

public:
    static Skin load(const QString &skinIniPath);

    bool isLoaded() const { return m_loaded; }
    // Why the skin did not load; empty for a loaded skin.
    QString errorText() const { return m_errorText; }

    QString name() const { return m_name; }
    QString styleSheet() const { return m_styleSheet; }
    QPalette palette() const { return m_palette; }

private:
    static Skin failed(const QString &errorText);

    bool m_loaded = false;
    QString m_errorText;
    QString m_name;
    QString m_styleSheet;
    QPalette m_palette;
};
