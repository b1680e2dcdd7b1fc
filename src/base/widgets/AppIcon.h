#pragma once

#include <QIcon>

// The program's icon, painted in code so that no image file has to travel with the program:
// a gold medal with a red star on a red tile.
class AppIcon {
public:
    static QIcon icon();
};
