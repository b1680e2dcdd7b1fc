#pragma once

#include <QString>

class DrawStore;

// The text winners written as the text winners list exports them: a SYLK spreadsheet titled
// "Winners" with the award level and the winner in the list's order, the employee id and the
// group when a winner exported has them, and a void column when the voided winners are asked
// for. The captions stay English in the file, as the window's export keeps them.
class TextWinnersExport {
public:
    struct Result {
        bool written = false;
        int winners = 0;
        QString error; // why nothing was written
    };

    static Result write(DrawStore &store, const QString &file, bool withVoided);
};
