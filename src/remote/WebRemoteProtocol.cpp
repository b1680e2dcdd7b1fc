/*
 * Translates between the browser page's JSON messages and the remote's commands and state. parse
 * turns one incoming text into a WebCommand and gives a default command for anything malformed or
 * unknown. The message builders produce compact JSON objects tagged by a type field. stepName and
 * stepFromName map the stage steps to the names used in both directions, and keyMatches and
 * pageUrl serve pairing.
 */
#include "remote/WebRemoteProtocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace {
QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
} // namespace

WebCommand WebRemoteProtocol::parse(const QByteArray &message)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(message, &error);
    // Invalid JSON, or a top level that is not an object (such as an array), is not a command.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    const QJsonObject object = document.object();
    const QString type = object.value(QLatin1String("type")).toString();
    // A type other than the four below leaves this default command as it is.
    WebCommand command;
    if (type == QLatin1String("hello")) {
        const QJsonValue key = object.value(QLatin1String("key"));
        if (!key.isString())
            return {};
        command.kind = WebCommand::Kind::Hello;
        command.key = key.toString();
    } else if (type == QLatin1String("press")) {
        const std::optional<RemoteProtocol::StageStep> step =
            stepFromName(object.value(QLatin1String("step")).toString());
        if (!step)
            return {};
        command.kind = WebCommand::Kind::Press;
        command.step = *step;
    } else if (type == QLatin1String("level")) {
        const QJsonValue name = object.value(QLatin1String("name"));
        if (!name.isString())
            return {};
        command.kind = WebCommand::Kind::Level;
        command.level = name.toString();
    } else if (type == QLatin1String("perDraw")) {
        const QJsonValue value = object.value(QLatin1String("value"));
        // A missing value or one that is not a number gives -1 here, but it fails isDouble below.
        const double number = value.toDouble(-1);
        // A whole number that fits an int; the range is checked first, as casting a double
        // outside it is undefined.
        constexpr double lowest = std::numeric_limits<int>::min();
        constexpr double highest = std::numeric_limits<int>::max();
        // A NaN fails both comparisons and is refused; e.g. 3 passes, 2.5 fails the trunc test and
        // 3e10 fails the range.
        if (!value.isDouble() || !(number >= lowest && number <= highest) ||
            number != std::trunc(number))
            return {};
        command.kind = WebCommand::Kind::PerDraw;
        command.value = int(number);
    }
    return command;
}

QByteArray WebRemoteProtocol::stateMessage(const WebStageState &state)
{
    QJsonArray levels;
    for (const WebStageState::Level &level : state.levels) {
        // JSON numbers are doubles, so the counts are converted; a negative quota is sent as 0.
        levels.append(
            QJsonObject{{QStringLiteral("name"), level.name},
                        {QStringLiteral("won"), double(level.won)},
                        {QStringLiteral("quota"), double(std::max<qint64>(0, level.quota))},
                        {QStringLiteral("description"), level.description}});
    }
    QJsonArray winners;
    for (const WebStageState::Winner &winner : state.winners) {
        // A winner without a thumbnail gets null; otherwise the JPEG travels inline as a base64
        // data URL.
        const QJsonValue thumb = winner.thumbJpeg.isEmpty()
                                     ? QJsonValue(QJsonValue::Null)
                                     : QJsonValue(QStringLiteral("data:image/jpeg;base64,") +
                                                  QString::fromLatin1(winner.thumbJpeg.toBase64()));
        winners.append(
            QJsonObject{{QStringLiteral("name"), winner.name}, {QStringLiteral("thumb"), thumb}});
    }
    return compact({
        {QStringLiteral("type"), QStringLiteral("state")},
        {QStringLiteral("state"), state.state},
        {QStringLiteral("step"), stepName(state.step)},
        {QStringLiteral("caption"), state.caption},
        {QStringLiteral("mode"),
         state.photoMode ? QStringLiteral("photo") : QStringLiteral("text")},
        {QStringLiteral("level"), state.level},
        {QStringLiteral("levels"), levels},
        {QStringLiteral("perDraw"), state.perDraw},
        {QStringLiteral("perDrawMin"), state.perDrawMin},
        {QStringLiteral("perDrawMax"), state.perDrawMax},
        {QStringLiteral("pool"), double(state.pool)},
        {QStringLiteral("canChoose"), state.canChoose},
        {QStringLiteral("winners"), winners},
    });
}

QByteArray WebRemoteProtocol::deniedMessage()
{
    return compact({{QStringLiteral("type"), QStringLiteral("denied")}});
}

QByteArray WebRemoteProtocol::refusedMessage(const QString &text)
{
    return compact(
        {{QStringLiteral("type"), QStringLiteral("refused")}, {QStringLiteral("message"), text}});
}

QByteArray WebRemoteProtocol::fullMessage(const QString &text)
{
    return compact(
        {{QStringLiteral("type"), QStringLiteral("full")}, {QStringLiteral("message"), text}});
}

bool WebRemoteProtocol::keyMatches(const QString &offered, const QString &key)
{
    // An empty key never matches, not even an empty offer.
    if (key.isEmpty() || offered.size() != key.size())
        return false;
    // Every character is compared, so the time taken does not depend on where the first difference
    // lies; only the length check returns early.
    char16_t difference = 0;
    for (qsizetype i = 0; i < key.size(); ++i)
        difference |= offered.at(i).unicode() ^ key.at(i).unicode();
    return difference == 0;
}

QString WebRemoteProtocol::stepName(RemoteProtocol::StageStep step)
{
    switch (step) {
    case RemoteProtocol::StageStep::Start:
        return QStringLiteral("start");
    case RemoteProtocol::StageStep::Draw:
        return QStringLiteral("draw");
    case RemoteProtocol::StageStep::Clear:
        return QStringLiteral("clear");
    }
    // Reached only for a value outside the enum.
    return QStringLiteral("start");
}

std::optional<RemoteProtocol::StageStep> WebRemoteProtocol::stepFromName(const QString &name)
{
    for (const RemoteProtocol::StageStep step :
         {RemoteProtocol::StageStep::Start, RemoteProtocol::StageStep::Draw,
          RemoteProtocol::StageStep::Clear}) {
        // Names must match exactly, case included; e.g. "Draw" gives no step.
        if (name == stepName(step))
            return step;
    }
    return std::nullopt;
}

QString WebRemoteProtocol::pageUrl(const QString &address, quint16 port, const QString &key)
{
    const QString host = address.contains(QLatin1Char(':'))
                             ? QLatin1Char('[') + address + QLatin1Char(']')
                             : address;
    return QStringLiteral("http://%1:%2/#k=%3").arg(host).arg(port).arg(key);
}
