#pragma once

class QWidget;
class Skin;

// Puts a skin on a window: its palette and its style sheet, which the window's children
// inherit. An unloaded skin takes both off again, leaving Qt's own look.
class SkinApplier {
public:
    static void apply(QWidget *window, const Skin &skin);
};
