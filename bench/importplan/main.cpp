// The check of a staff list before it is imported: 100,000 rows (id, name, department, phone),
// 8 % of them repeating an earlier id, against 100,000 candidates already in the program, half
// of them on the list. Beside it, the least any check must do: trim every cell and look each id
// up in a hash. Prints its figures; one run, the median of five rounds each.
#include "content/ColumnMapping.h"
#include "content/ImportPlan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTextStream>
#include <algorithm>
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

template <typename Work> qint64 medianMs(Work work)
{
    std::vector<qint64> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.elapsed());
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    const QList<QStringList> rows = sheet();
    const QList<ImportPlan::Existing> existing = candidates();

    ColumnMapping columns;
    const qint64 detectMs = medianMs([&] { columns = ColumnMapping::detect(rows); });
    ImportPlan plan;
    const qint64 checkMs = medianMs([&] { plan = ImportPlan::check(rows, columns, existing); });
    qsizetype found = 0;
    const qint64 baselineMs = medianMs([&] { found = leastWork(rows, existing); });

    out << rowCount << " rows (" << plan.repeatedIds.size() << " repeated ids) against "
        << existing.size() << " candidates, columns " << columns.toText() << ":\n";
    out << "  columns worked out:                 " << detectMs << " ms\n";
    out << "  check:                              " << checkMs << " ms (" << plan.toAdd.size()
        << " to add, " << plan.toUpdate.size() << " to update, " << plan.keptWinners.size()
        << " winners kept, " << plan.unchanged.size() << " unchanged)\n";
    out << "  baseline, trim cells + hash ids:    " << baselineMs << " ms (" << found
        << " ids found)\n";
    if (baselineMs > 0)
        out << "  check / baseline:                   " << double(checkMs) / double(baselineMs)
            << "x\n";
    return 0;
}
