#include "BatchTickBench.h"
#include "ConsoleTickBench.h"
#include "MaskedTickBench.h"
#include "PhotoScrollBench.h"
#include "RuleTickBench.h"
#include "TextPickBench.h"

#include <QApplication>
#include <QStringList>

// bench_draw [--quick] [--text-only | --photo-only] [--batch-only | --console-only |
// --masked-only | --rules-only]: prints the per-tick pick figures, then the photo scroll figures,
// then the large batches' ticks, then the stage's tick with and without the operator console,
// then the first tick after a staff list's import with masking off and on, then the tick under a
// level's rule for who may win, each against its baseline.
int main(int argc, char *argv[])
{
    // The large batches paint the stage's widgets: no display is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool batchOnly = args.contains(QStringLiteral("--batch-only"));
    int failures = 0;
    if (args.contains(QStringLiteral("--console-only")))
        return runConsoleTickBench(args);
    if (args.contains(QStringLiteral("--masked-only")))
        return runMaskedTickBench(args);
    if (args.contains(QStringLiteral("--rules-only")))
        return runRuleTickBench(args);
    if (!batchOnly && !args.contains(QStringLiteral("--photo-only")))
        failures += runTextPickBench(args);
    if (!batchOnly && !args.contains(QStringLiteral("--text-only")))
        failures += runPhotoScrollBench(args);
    failures += runBatchTickBench(args);
    if (!batchOnly)
        failures += runConsoleTickBench(args);
    if (!batchOnly)
        failures += runMaskedTickBench(args);
    if (!batchOnly)
        failures += runRuleTickBench(args);
    return failures == 0 ? 0 : 1;
}
