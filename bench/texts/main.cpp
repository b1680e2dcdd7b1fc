// Generating and importing text entries: one "Generate" click's largest range (10001 numbers)
// and a 10001-line file, each inside one transaction, against the same statements committed one
// by one. Prints its figures; one run.
#include "content/TextEntries.h"
#include "store/DrawStore.h"
#include "store/TextStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

struct Run {
    qint64 ms = 0;
    int added = 0;
};

// A fresh database in its own folder.
bool openFresh(QTemporaryDir &dir, DrawStore &store)
{
    return dir.isValid() && store.open(dir.filePath(QStringLiteral("db.sqlite"))).ok();
}

Run oneCommitEach(const QStringList &texts)
{
    QTemporaryDir dir;
    DrawStore store;
    if (!openFresh(dir, store))
        return {-1, 0};
    QElapsedTimer timer;
    timer.start();
    int added = 0;
    for (const QString &text : texts) {
        const StoreResult<qint64> count = store.texts().countTexts(text);
        if (count && count.value() > 0)
            continue;
        if (store.texts().insertText(text))
            ++added;
    }
    return {timer.elapsed(), added};
}

template <typename Operation> Run inOneTransaction(Operation operation)
{
    QTemporaryDir dir;
    DrawStore store;
    if (!openFresh(dir, store))
        return {-1, 0};
    TextEntries entries(store);
    QElapsedTimer timer;
    timer.start();
    const TextEntries::Outcome outcome = operation(entries, dir);
    return {timer.elapsed(), outcome.added};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    QStringList numbers;
    for (int n = 0; n <= 10000; ++n)
        numbers.append(QStringLiteral("No.") + QString::number(n));

    const Run generated = inOneTransaction([](TextEntries &entries, QTemporaryDir &) {
        return entries.generateTexts(QStringLiteral("No."), 0, 10000);
    });
    const Run imported = inOneTransaction([&](TextEntries &entries, QTemporaryDir &dir) {
        const QString path = dir.filePath(QStringLiteral("names.txt"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(numbers.join(QStringLiteral("\r\n")).toUtf8());
        file.close();
        return entries.importTextFile(path);
    });
    const Run baseline = oneCommitEach(numbers);

    out << "10001 texts, duplicate test + insert each:\n";
    out << "  generate, one transaction:      " << generated.ms << " ms (" << generated.added
        << " added)\n";
    out << "  import file, one transaction:   " << imported.ms << " ms (" << imported.added
        << " added)\n";
    out << "  one commit per statement:       " << baseline.ms << " ms (" << baseline.added
        << " added)\n";
    if (generated.ms > 0)
        out << "  speed-up of generate:           " << double(baseline.ms) / double(generated.ms)
            << "x\n";
    return 0;
}
