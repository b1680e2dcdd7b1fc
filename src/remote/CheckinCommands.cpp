#include "remote/CheckinCommands.h"

#include "context/AppContext.h"
#include "remote/CheckinProtocol.h"
#include "store/CheckinStore.h"
#include "store/PairingKeyStore.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {

int usageError(QTextStream &err, const QString &text)
{
    err << text << '\n';
    return 2;
}

int printCheckinUrls(const AddressSource &addresses, const QStringList &arguments,
                     AppContext &context, QTextStream &out, QTextStream &err)
{
    if (!arguments.isEmpty())
        return usageError(err, CheckinCommands::tr("usage: morvestalinque checkin-url"));
    const StoreResult<QString> key = context.store().pairing().checkinKey();
    if (!key) {
        err << key.error().reason << '\n';
        return 1;
    }
    const QStringList list = addresses();
    if (list.isEmpty()) {
        err << CheckinCommands::tr("this machine has no network address a phone could reach")
            << '\n';
        return 1;
    }
    if (!context.settings().remoteEnabled())
        err << CheckinCommands::tr("note: the browser pages are switched off on the phone tab")
            << '\n';
    const quint16 port = context.webPortOverride().value_or(context.settings().remotePort());
    for (const QString &address : list)
        out << CheckinProtocol::pageUrl(address, port, key.value()) << '\n';
    return 0;
}

// Checks one person in or out; what happened, on out or err. Whether it went wrong.
bool checkOne(CheckinStore &store, PoolKind pool, const QString &typed, bool out, QTextStream &said,
              QTextStream &err)
{
    const StoreResult<CheckinStore::Found> found = store.find(pool, typed);
    if (!found) {
        err << found.error().reason << '\n';
        return false;
    }
    if (found.value().outcome == CheckinStore::Found::Outcome::None) {
        err << CheckinCommands::tr("%1: no candidate has this employee id or name").arg(typed)
            << '\n';
        return false;
    }
    if (found.value().outcome == CheckinStore::Found::Outcome::Several) {
        err << CheckinCommands::tr("%1: several candidates have this name; give the employee id")
                   .arg(typed)
            << '\n';
        return false;
    }
    const CheckinPerson &person = found.value().person;
    const StoreResult<bool> changed =
        out ? store.checkOut(pool, person.entryId, CheckinStore::byCommandLine)
            : store.checkIn(pool, person.entryId, CheckinStore::byCommandLine);
    if (!changed) {
        err << changed.error().reason << '\n';
        return false;
    }
    QString what;
    if (out)
        what = changed.value() ? CheckinCommands::tr("checked out")
                               : CheckinCommands::tr("was not present");
    else
        what = changed.value() ? CheckinCommands::tr("checked in")
                               : CheckinCommands::tr("already present");
    said << person.staffId << '\t' << person.name << '\t' << what << '\n';
    return true;
}

int checkIn(const QStringList &arguments, AppContext &context, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    const QCommandLineOption leaving(QStringLiteral("out"));
    const QCommandLineOption mode(QStringLiteral("mode"), {}, QStringLiteral("MODE"));
    parser.addOptions({leaving, mode});
    const QString usage =
        CheckinCommands::tr("usage: checkin [--out] [--mode text|photo] ID-OR-NAME...");
    if (!parser.parse(QStringList{QStringLiteral("checkin")} + arguments) ||
        parser.positionalArguments().isEmpty())
        return usageError(err, usage);
    // Without --mode the draw mode of the configuration decides, as for the candidates.
    PoolKind pool = context.settings().readStageSettings().mode == DrawMode::Photo
                        ? PoolKind::Photos
                        : PoolKind::Texts;
    if (parser.isSet(mode)) {
        if (parser.value(mode) == QLatin1String("text"))
            pool = PoolKind::Texts;
        else if (parser.value(mode) == QLatin1String("photo"))
            pool = PoolKind::Photos;
        else
            return usageError(err, usage);
    }
    CheckinStore store(context.store());
    bool allDone = true;
    for (const QString &typed : parser.positionalArguments())
        allDone = checkOne(store, pool, typed, parser.isSet(leaving), out, err) && allDone;
    return allDone ? 0 : 1;
}

} // namespace

QList<CliCommand> CheckinCommands::all(const AddressSource &addresses)
{
    const AddressSource source = addresses ? addresses : AddressSource(&LocalAddresses::list);
    return {
        CliCommand{QStringLiteral("checkin-url"), QString(),
                   tr("print the address guests' phones open to check in at the door, one per "
                      "network address of this machine (the check-in key included; it cannot "
                      "control the stage)"),
                   [source](const QStringList &arguments, AppContext &context, QTextStream &out,
                            QTextStream &err) {
                       return printCheckinUrls(source, arguments, context, out, err);
                   }},
        CliCommand{QStringLiteral("checkin"),
                   QStringLiteral("[--out] [--mode text|photo] ID-OR-NAME..."),
                   tr("check candidates in by employee id (or name, where it is unique), or out "
                      "with --out; prints each one's id, name and what happened"),
                   checkIn},
    };
}
