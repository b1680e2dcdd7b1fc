#pragma once

#include <QString>

// The texts of a workbook package as they are meant.
class XlsxText {
public:
    // Characters the file spells as _xHHHH_ (line breaks, controls, and "_x" itself), in full.
    static QString unescaped(const QString &text);
};
