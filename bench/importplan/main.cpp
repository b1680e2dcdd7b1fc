// The check of a staff list before it is imported: 100,000 rows (id, name, department, phone),
// 8 % of them repeating an earlier id, against 100,000 candidates already in the program, half
// of them on the list. Beside it, the least any check must do: trim every cell and look each id
// up in a hash. Prints its figures; one run, the median of five rounds each, as time on the clock
// and as processor time (which other programs busy on the same cores do not stretch).
#include "content/ColumnMapping.h"
#include "content/ImportPlan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <vector>

namespace {

constexpr int rowCount = 100000;
constexpr int rounds = 5;

QString employeeId(int n)
{
    return QStringLiteral("E%1").arg(n, 6, 10, QLatin1Char('0'));
}

QString personName(int n)
{
    static const QStringList family = {QStringLiteral("王"), QStringLiteral("李"),
                                       QStringLiteral("张"), QStringLiteral("刘"),
                                       QStringLiteral("陈"), QStringLiteral("杨")};
    return family.at(n % family.size()) + QString::number(n, 36).toUpper();
}

QString department(int n)
{
    return QStringLiteral("部门%1").arg(n % 40);
}

QList<QStringList> sheet()
{
    QList<QStringList> rows{{QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("部门"),
                             QStringLiteral("手机")}};
    int person = 0;
    for (int row = 1; row <= rowCount; ++row) {
        // Two rows in every 25 repeat the row before them: 8,000 repeats in all.
        const bool repeat = row % 25 == 0 || row % 25 == 12;
        const int n = repeat ? person - 1 : person++;
        rows.append({QStringLiteral(" ") + employeeId(n), personName(n) + QStringLiteral("  "),
                     department(n), QStringLiteral("138%1").arg(n, 8, 10, QLatin1Char('0'))});
    }
    return rows;
}

// Half of them are on the list (some moved department, some have won), half are not.
QList<ImportPlan::Existing> candidates()
{
    QList<ImportPlan::Existing> existing;
    existing.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        const int n = i % 2 == 0 ? i / 2 : rowCount + i;
        ImportPlan::Existing candidate;
        candidate.key = i + 1;
        candidate.fields = {employeeId(n), personName(n), department(n + (i % 7 == 0 ? 1 : 0)),
                            QStringLiteral("138%1").arg(n, 8, 10, QLatin1Char('0'))};
        candidate.won = i % 50 == 0;
        existing.append(candidate);
    }
    return existing;
}

// Every cell trimmed, every existing id and every row's id in a hash.
qsizetype leastWork(const QList<QStringList> &rows, const QList<ImportPlan::Existing> &existing)
{
    QHash<QString, qsizetype> ids;
    for (qsizetype i = 0; i < existing.size(); ++i)
        ids.insert(existing.at(i).fields.id, i);
    qsizetype found = 0;
    for (const QStringList &row : rows) {
        QStringList cells;
        for (const QString &cell : row)
            cells.append(cell.trimmed());
        found += ids.contains(cells.value(0)) ? 1 : 0;
    }
    return found;
}

struct Timing {
    qint64 wallMs = 0;
    qint64 cpuMs = 0;
};

template <typename Work> Timing median(Work work)
{
    std::vector<qint64> wall;
    std::vector<qint64> cpu;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        const std::clock_t started = std::clock();
        timer.start();
        work();
        wall.push_back(timer.elapsed());
        cpu.push_back(qint64(std::clock() - started) * 1000 / CLOCKS_PER_SEC);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall.at(wall.size() / 2), cpu.at(cpu.size() / 2)};
}

QTextStream &operator<<(QTextStream &out, const Timing &timing)
{
    return out << timing.wallMs << " ms (" << timing.cpuMs << " ms of processor time)";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    const QList<QStringList> rows = sheet();
    const QList<ImportPlan::Existing> existing = candidates();

    ColumnMapping columns;
    const Timing detect = median([&] { columns = ColumnMapping::detect(rows); });
    ImportPlan plan;
    const Timing check = median([&] { plan = ImportPlan::check(rows, columns, existing); });
    qsizetype found = 0;
    const Timing baseline = median([&] { found = leastWork(rows, existing); });

    out << rowCount << " rows (" << plan.repeatedIds.size() << " repeated ids) against "
        << existing.size() << " candidates, columns " << columns.toText() << ":\n";
    out << "  columns worked out:                 " << detect << "\n";
    out << "  check:                              " << check << ", " << plan.toAdd.size()
        << " to add, " << plan.toUpdate.size() << " to update, " << plan.keptWinners.size()
        << " winners kept, " << plan.unchanged.size() << " unchanged\n";
    out << "  baseline, trim cells + hash ids:    " << baseline << ", " << found << " ids found\n";
    if (baseline.cpuMs > 0)
        out << "  check / baseline, processor time:   "
            << double(check.cpuMs) / double(baseline.cpuMs) << "x\n";
    return 0;
}
