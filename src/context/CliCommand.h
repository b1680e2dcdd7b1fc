#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class AppContext;
class QTextStream;

// One operation the program offers without a window, for preparing an event from a script.
struct CliCommand {
    QString name;    // the first argument that selects it
    QString usage;   // its arguments, as --help shows them
    QString summary; // one line on what it does
    // Runs with the arguments after the name and the program folder's database open; returns
    // the exit code. A failure writes the error message to `err`.
    std::function<int(const QStringList &arguments, AppContext &context, QTextStream &out,
                      QTextStream &err)>
        run;
};
