// Reading a staff list saved as CSV on a Chinese Windows: 100,000 rows of 5 columns in GB18030,
// a fifth of them with a quoted cell, read into rows of cells with the encoding and the delimiter
// detected, against decoding the same bytes and splitting them at line ends (no quotes, no
// cells). Prints its figures; the best of five runs each.
#include "content/DelimitedText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextStream>
#include <algorithm>
#include <array>

namespace {

constexpr int rowCount = 100000;
constexpr int runs = 5;

QString staffList()
{
    static const std::array<QString, 8> surnames{"王", "李", "张", "刘", "陈", "杨", "黄", "姜"};
    static const std::array<QString, 8> given{"伟", "芳", "娜", "秀英", "敏", "静", "桂英", "强"};
    static const std::array<QString, 5> groups{"财务部", "销售部", "\"研发部, 二组\"", "人事部",
                                               "市场部"};
    QString text = QStringLiteral("工号,姓名,部门,手机,照片\r\n");
    text.reserve(rowCount * 48);
    for (int n = 1; n <= rowCount; ++n) {
        const QString id = QStringLiteral("E%1").arg(n, 6, 10, QLatin1Char('0'));
        text += id + u',' + surnames[n % 8] + given[(n / 8) % 8] + u',' + groups[n % 5] + u',' +
                QStringLiteral("138%1").arg(n, 8, 10, QLatin1Char('0')) + u',' + id +
                QStringLiteral(".jpg\r\n");
    }
    return text;
}

template <typename Operation> qint64 bestOf(Operation operation)
{
    qint64 best = -1;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        operation();
        const qint64 ms = timer.elapsed();
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    QStringEncoder encoder("GB18030");
    const QByteArray bytes = encoder.encode(staffList());

    DelimitedText::Table table;
    const qint64 read =
        bestOf([&] { table = DelimitedText::read(bytes, QStringLiteral("staff.csv")); });
    QStringList lines;
    const qint64 baseline = bestOf([&] {
        QStringDecoder decoder("GB18030");
        lines = QString(decoder.decode(bytes)).split(QStringLiteral("\r\n"));
    });

    const bool fiveEach = std::all_of(table.rows.cbegin(), table.rows.cend(),
                                      [](const QStringList &row) { return row.size() == 5; });
    out << rowCount << " rows of 5 columns, GB18030, " << bytes.size() / 1024 << " KiB:\n";
    out << "  read into cells (detected):      " << read << " ms (" << table.rows.size()
        << " rows, " << (fiveEach ? "5 cells each" : "NOT 5 cells each") << ", " << table.encoding
        << ", delimiter '" << table.delimiter << "')\n";
    out << "  decode + split at line ends:     " << baseline << " ms (" << lines.size()
        << " lines)\n";
    return table.problem == DelimitedText::Problem::None && fiveEach ? 0 : 1;
}
