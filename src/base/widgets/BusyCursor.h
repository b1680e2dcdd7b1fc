#pragma once

#include <QCursor>
#include <QGuiApplication>

// The hourglass for as long as it lives: a scope that ends before a message box is shown leaves
// the box with the normal pointer.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
