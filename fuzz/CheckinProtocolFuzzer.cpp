// Feeds arbitrary messages to the check-in page's protocol, as a guest's socket delivers them,
// and checks what must hold whatever the bytes are.
#include "remote/CheckinProtocol.h"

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

bool isLowerHex(const QString &text)
{
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray message(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<CheckinRequest> request = CheckinProtocol::parse(message);
    if (!request)
        return 0;
    const QJsonObject object = QJsonDocument::fromJson(message).object();
    require(object.value(QLatin1String("type")).toString() == QLatin1String("checkin"),
            "a request of another type");
    require(request->key == object.value(QLatin1String("key")).toString(), "the key changed");
    require(!request->typed.isEmpty() && request->typed == request->typed.trimmed() &&
                request->typed.size() <= CheckinProtocol::maxTyped,
            "what was typed is empty, untrimmed or too long");
    require(request->device.size() == 32 && isLowerHex(request->device),
            "a device that is no token");
    require(CheckinProtocol::deviceDigest(request->device).size() == 32,
            "a digest of another size");
    // Whatever was typed comes back as the name it is, inside valid JSON.
    const QJsonObject reply =
        QJsonDocument::fromJson(CheckinProtocol::checkedIn(request->typed, false, true)).object();
    require(reply.value(QLatin1String("name")).toString() == request->typed,
            "a name does not come back as it was");
    return 0;
}
