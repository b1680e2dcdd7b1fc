#include "PhotoScrollBench.h"
#include "TextPickBench.h"

#include <QCoreApplication>
#include <QStringList>

// bench_draw [--quick] [--text-only | --photo-only]: prints the per-tick pick figures, then the
// photo scroll figures, each against its baseline.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    int failures = 0;
    if (!args.contains(QStringLiteral("--photo-only")))
        failures += runTextPickBench(args);
    if (!args.contains(QStringLiteral("--text-only")))
        failures += runPhotoScrollBench(args);
    return failures == 0 ? 0 : 1;
}
