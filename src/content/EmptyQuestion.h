#pragma once

#include <QCoreApplication>
#include <QString>

class DrawStore;

// The question asked before the photo library or the text entries are emptied. Emptying takes
// the winners with it, so the question says how many entries and how many winners will go.
class EmptyQuestion {
    Q_DECLARE_TR_FUNCTIONS(EmptyQuestion)

public:
    static QString photos(DrawStore &store);
    static QString texts(DrawStore &store);

    // The question with the counts below it; the question alone when a count is unknown.
    static QString withCounts(const QString &question, qint64 entries, qint64 winners);
};
