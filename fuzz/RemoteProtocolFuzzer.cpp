// Feeds arbitrary datagrams to the phone control protocol under every next step of the draw
// button and checks what must hold whatever the bytes are.
#include "remote/RemoteProtocol.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QHostAddress sender(QStringLiteral("192.168.1.23"));
    static const QByteArray connectedReply =
        RemoteProtocol::asciiText(RemoteProtocol::connectedPrefix + QStringLiteral("192.168.1.23"));
    static const std::array<QByteArray, 3> acceptances = {
        RemoteProtocol::asciiText(RemoteProtocol::drawAccepted),
        RemoteProtocol::asciiText(RemoteProtocol::clearAccepted),
        RemoteProtocol::asciiText(RemoteProtocol::startAccepted)};
    static const std::array<QByteArray, 3> refusals = {
        RemoteProtocol::asciiText(RemoteProtocol::drawRefused),
        RemoteProtocol::asciiText(RemoteProtocol::clearRefused),
        RemoteProtocol::asciiText(RemoteProtocol::startRefused)};
    using Step = RemoteProtocol::StageStep;
    static const std::array<Step, 3> steps = {Step::Start, Step::Draw, Step::Clear};

    const QByteArray datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool prefixed = datagram.startsWith(RemoteProtocol::prefix);

    for (const Step step : steps) {
        const RemoteAction action = RemoteProtocol::handle(datagram, step, sender);
        require(!action.press || action.reply.has_value(), "a press without a reply");
        require(action.press == action.refusal.has_value(), "a press without its refusal");
        require(prefixed || !action.reply.has_value(), "a reply without the prefix");
        if (!action.reply)
            continue;
        const QByteArray &reply = *action.reply;
        require(isAscii(reply), "a reply outside 7-bit ASCII");

        bool accepted = false;
        bool refused = false;
        for (const QByteArray &text : acceptances)
            accepted = accepted || reply == text;
        for (const QByteArray &text : refusals)
            refused = refused || reply == text;
        require(accepted || refused || reply == connectedReply, "a reply outside the known set");
        require(action.press == accepted, "a press that does not match its reply");
        require(reply != connectedReply || datagram.mid(14, 3) == "101",
                "a connection reply to another command");
    }
    return 0;
}
