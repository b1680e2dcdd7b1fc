#include "reports/AuditCommands.h"

#include "context/AppContext.h"
#include "store/JournalAudit.h"

#include <QJsonDocument>
#include <QTextStream>

namespace {

int audit(const QStringList &arguments, AppContext &context, QTextStream &out, QTextStream &err)
{
    const bool verify = arguments == QStringList{QStringLiteral("--verify")};
    const bool json = arguments == QStringList{QStringLiteral("--json")};
    if (!arguments.isEmpty() && !verify && !json) {
        err << AuditCommands::tr("usage: morvestalinque audit [--verify | --json]") << '\n';
        return 2;
    }
    JournalAudit auditor(context.store());
    if (verify) {
        const StoreResult<JournalAudit::Verdict> verdict = auditor.verify();
        if (!verdict) {
            err << verdict.error().reason << '\n';
            return 1;
        }
        // The final hash whole, to compare with the one on the signed audit sheet; like the
        // verdict's first words it stays in English, for scripts that read it.
        const QString finalHash = verdict.value().finalHash.isEmpty()
                                      ? QStringLiteral("(no events)")
                                      : verdict.value().finalHash;
        if (!verdict.value().intact) {
            out << "journal broken: " << verdict.value().problem << '\n'
                << "final hash: " << finalHash << '\n';
            return 1;
        }
        out << "journal intact: " << verdict.value().events << " events\n"
            << "final hash: " << finalHash << '\n';
        return 0;
    }
    const StoreResult<QList<JournalEntry>> entries = DrawJournal(context.store()).entries();
    if (!entries) {
        err << entries.error().reason << '\n';
        return 1;
    }
    for (const JournalEntry &entry : entries.value()) {
        if (json)
            out << QString::fromUtf8(
                       QJsonDocument(JournalAudit::json(entry)).toJson(QJsonDocument::Compact))
                << '\n';
        else
            out << JournalAudit::line(entry) << '\n';
    }
    out.flush();
    return 0;
}

} // namespace

QList<CliCommand> AuditCommands::all()
{
    return {CliCommand{
        QStringLiteral("audit"), QStringLiteral("[--verify | --json]"),
        tr("print the draw journal, one line per event; --verify recomputes its hash chain, "
           "checks the winners, voids, presets and pools against it (exit 1 at the first break) "
           "and prints the final hash; --json writes it as JSON Lines"),
        audit}};
}
