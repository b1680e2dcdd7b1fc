#include "remote/CheckinProtocol.h"

#include "remote/WebRemoteProtocol.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
QByteArray message(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray ofType(const char *type)
{
    return message({{QStringLiteral("type"), QLatin1String(type)}});
}

bool isDeviceToken(const QString &device)
{
    if (device.size() != 32)
        return false;
    return std::all_of(device.cbegin(), device.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}
} // namespace

std::optional<CheckinRequest> CheckinProtocol::parse(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue type = object.value(QStringLiteral("type"));
    const QJsonValue key = object.value(QStringLiteral("key"));
    const QJsonValue typed = object.value(QStringLiteral("id"));
    const QJsonValue device = object.value(QStringLiteral("device"));
    if (type.toString() != QLatin1String("checkin") || !key.isString() || !typed.isString() ||
        !device.isString())
        return std::nullopt;
    const QString trimmed = typed.toString().trimmed();
    if (trimmed.isEmpty() || trimmed.size() > maxTyped || !isDeviceToken(device.toString()))
        return std::nullopt;
    return CheckinRequest{key.toString(), trimmed, device.toString()};
}

QByteArray CheckinProtocol::checkedIn(const QString &name, bool again, bool more)
{
    return message({{QStringLiteral("type"), QStringLiteral("checkedIn")},
                    {QStringLiteral("name"), name},
                    {QStringLiteral("again"), again},
                    {QStringLiteral("more"), more}});
}

QByteArray CheckinProtocol::oneGuest(const QString &name)
{
    return message(
        {{QStringLiteral("type"), QStringLiteral("oneGuest")}, {QStringLiteral("name"), name}});
}

QByteArray CheckinProtocol::notFound()
{
    return ofType("notFound");
}

QByteArray CheckinProtocol::several()
{
    return ofType("several");
}

QByteArray CheckinProtocol::tooMany()
{
    return ofType("tooMany");
}

QByteArray CheckinProtocol::denied()
{
    return ofType("denied");
}

QByteArray CheckinProtocol::invalid()
{
    return ofType("invalid");
}

QByteArray CheckinProtocol::failed()
{
    return ofType("failed");
}

QString CheckinProtocol::pageUrl(const QString &address, quint16 port, const QString &key)
{
    QString url = WebRemoteProtocol::pageUrl(address, port, key);
    return url.replace(QStringLiteral("/#k="), QStringLiteral("/checkin#k="));
}

QString CheckinProtocol::deviceDigest(const QString &device)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(device.toLatin1(), QCryptographicHash::Sha256).toHex().left(32));
}
