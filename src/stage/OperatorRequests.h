#pragma once

#include "base/Refusal.h"

#include <QCoreApplication>
#include <QString>

class DrawController;

// The operator's changes to the choices that come from afar (the console's controls, a phone's
// page) rather than from the toolbar, whose controls close while the candidates scroll: the
// same rule, answered with a refusal instead of a closed control.
class OperatorRequests {
    Q_DECLARE_TR_FUNCTIONS(OperatorRequests)

public:
    explicit OperatorRequests(DrawController &controller) : m_controller(controller) {}

    Refusal chooseLevel(const QString &name);
    // Kept within the range.
    Refusal choosePerDraw(int count);

private:
    DrawController &m_controller;
};
