#pragma once

#include "reports/ReportRequest.h"

class DrawStore;

// Runs a report's statement on the draw database, on the database's own thread.
class ReportSource {
public:
    static ReportQuery query(DrawStore &store, const QString &sqlText);
};
