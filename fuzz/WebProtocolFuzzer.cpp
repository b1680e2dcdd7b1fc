// Feeds arbitrary messages to the browser remote's protocol, as a page's WebSocket delivers them,
// and checks what must hold whatever the bytes are.
#include "remote/WebRemoteProtocol.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray message(reinterpret_cast<const char *>(data), qsizetype(size));
    const WebCommand command = WebRemoteProtocol::parse(message);
    if (command.kind == WebCommand::Kind::Invalid)
        return 0;
    // Only a JSON object with a known type is a command.
    const QJsonDocument document = QJsonDocument::fromJson(message);
    require(document.isObject(), "a command that is not a JSON object");
    const QString type = document.object().value(QLatin1String("type")).toString();
    switch (command.kind) {
    case WebCommand::Kind::Hello:
        require(type == QLatin1String("hello"), "hello of another type");
        require(WebRemoteProtocol::keyMatches(command.key, command.key) == !command.key.isEmpty(),
                "a key does not match itself");
        require(command.key.isEmpty() ||
                    !WebRemoteProtocol::keyMatches(command.key, command.key + u'0'),
                "a longer key matches");
        break;
    case WebCommand::Kind::Press:
        require(type == QLatin1String("press"), "press of another type");
        require(WebRemoteProtocol::stepFromName(WebRemoteProtocol::stepName(command.step)) ==
                    command.step,
                "a step that does not name itself");
        break;
    case WebCommand::Kind::Level:
        require(type == QLatin1String("level"), "level of another type");
        break;
    case WebCommand::Kind::PerDraw:
        require(type == QLatin1String("perDraw"), "perDraw of another type");
        require(document.object().value(QLatin1String("value")).toDouble() == command.value,
                "winners per draw that are not the number sent");
        break;
    case WebCommand::Kind::Invalid:
        break;
    }
    // What the stage answers a refusal with is JSON that says the same text back.
    const QString text = QString::fromUtf8(message);
    const QJsonObject refused =
        QJsonDocument::fromJson(WebRemoteProtocol::refusedMessage(text)).object();
    require(refused.value(QLatin1String("message")).toString() == text, "a refusal's text changed");
    return 0;
}
