#include "TextPickBench.h"

#include <QCoreApplication>
#include <QStringList>

#if __has_include("PhotoScrollBench.h")
#include "PhotoScrollBench.h"
#define BENCH_DRAW_HAS_PHOTO_SCROLL 1
#endif

// bench_draw [--quick] [--text-only | --photo-only]: prints the per-tick pick figures, then the
// photo scroll figures, each against its baseline.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    int failures = 0;
    if (!args.contains(QStringLiteral("--photo-only")))
        failures += runTextPickBench(args);
#ifdef BENCH_DRAW_HAS_PHOTO_SCROLL
    if (!args.contains(QStringLiteral("--text-only")))
        failures += runPhotoScrollBench(args);
#endif
    return failures == 0 ? 0 : 1;
}
