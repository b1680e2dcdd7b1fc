#pragma once

#include <QLocale>
#include <QString>

class ProgramFolder;

// Which manual the Help menus open: the one written in the program's language when the
// program folder holds it, the English one otherwise, so a missing translation still leaves
// the operator a manual to read.
class Manual {
public:
    static QString path(const ProgramFolder &folder, const QLocale &language);
};
