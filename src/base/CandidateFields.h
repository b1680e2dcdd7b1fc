#pragma once

#include <QString>

// What a candidate carries beside the text the stage shows: the fields an imported staff list
// brings. Empty means none.
struct CandidateFields {
    QString id;
    QString name;
    QString group;
    QString phone;

    bool operator==(const CandidateFields &) const = default;
};
