#include "base/widgets/SkinApplier.h"

#include "base/Skin.h"

#include <QPalette>
#include <QWidget>

void SkinApplier::apply(QWidget *window, const Skin &skin)
{
    if (!window)
        return;
    // The sheet goes first: replacing a sheet puts back the palette the window had when the old
    // sheet was applied, which would undo a palette set before it. Under a sheet the children
    // take their colours from the sheet, so the sheet styles every control it cares about.
    if (skin.isLoaded()) {
        window->setStyleSheet(skin.styleSheet());
        window->setPalette(skin.palette());
    } else {
        window->setStyleSheet(QString());
        // A palette with no role set makes the window inherit the application's again.
        window->setPalette(QPalette());
    }
}
