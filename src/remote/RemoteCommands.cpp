#include "remote/RemoteCommands.h"

#include "context/AppContext.h"
#include "remote/WebRemoteProtocol.h"
#include "store/PairingKeyStore.h"

#include <QTextStream>

namespace {

int printRemoteUrls(const AddressSource &addresses, const QStringList &arguments,
                    AppContext &context, QTextStream &out, QTextStream &err)
{
    if (!arguments.isEmpty()) {
        err << RemoteCommands::tr("usage: morvestalinque remote-url") << '\n';
        return 2;
    }
    const StoreResult<QString> key = context.store().pairing().remoteKey();
    if (!key) {
        err << key.error().reason << '\n';
        return 1;
    }
    const QStringList list = addresses();
    if (list.isEmpty()) {
        err << RemoteCommands::tr("this machine has no network address a phone could reach")
            << '\n';
        return 1;
    }
    if (!context.settings().remoteEnabled())
        err << RemoteCommands::tr("note: the browser remote is switched off on the phone tab")
            << '\n';
    const quint16 port = context.webPortOverride().value_or(context.settings().remotePort());
    for (const QString &address : list)
        out << WebRemoteProtocol::pageUrl(address, port, key.value()) << '\n';
    out.flush();
    return 0;
}

} // namespace

QList<CliCommand> RemoteCommands::all(const AddressSource &addresses)
{
    const AddressSource source = addresses ? addresses : AddressSource(&LocalAddresses::list);
    return {CliCommand{
        QStringLiteral("remote-url"), QString(),
        tr("print the address a phone's browser opens to control the stage, one per network "
           "address of this machine (the key included)"),
        [source](const QStringList &arguments, AppContext &context, QTextStream &out,
                 QTextStream &err) {
            return printRemoteUrls(source, arguments, context, out, err);
        }}};
}
