#include "remote/RemotePageTexts.h"

#include <QJsonDocument>

namespace {
const QByteArray languageMark = QByteArrayLiteral("<html lang=\"en\">");
const QByteArray tableMark =
    QByteArrayLiteral("<script id=\"texts\" type=\"application/json\">{}</script>");
} // namespace

QByteArray RemotePageTexts::scriptSafe(QByteArray json)
{
    // These characters occur only inside JSON strings, where their escapes mean the same.
    return json.replace('<', "\\u003c").replace('>', "\\u003e").replace('&', "\\u0026");
}

QJsonObject RemotePageTexts::table()
{
    return {
        {QStringLiteral("title"), tr("Lucky draw remote")},
        {QStringLiteral("connecting"), tr("Connecting…")},
        {QStringLiteral("reconnecting"), tr("Reconnecting…")},
        {QStringLiteral("reconnectingIn"), tr("Reconnecting in %1 s")},
        {QStringLiteral("connected"), tr("Connected")},
        {QStringLiteral("pool"), tr("%1 left in the pool")},
        {QStringLiteral("level"), tr("Award level")},
        {QStringLiteral("levelCount"), tr("%1 of %2")},
        {QStringLiteral("levelNoLimit"), tr("%1, no limit")},
        {QStringLiteral("levelFull"), tr("%1 (full)")},
        {QStringLiteral("perDraw"), tr("Winners per draw")},
        {QStringLiteral("fewer"), tr("Fewer winners per draw")},
        {QStringLiteral("more"), tr("More winners per draw")},
        {QStringLiteral("winners"), tr("Winners")},
        {QStringLiteral("noWinners"), tr("The winners appear here after each draw.")},
        {QStringLiteral("scrolling"), tr("The candidates are scrolling…")},
        {QStringLiteral("dismiss"), tr("Dismiss")},
        {QStringLiteral("rescan"), tr("Scan the QR code again")},
        {QStringLiteral("rescanHow"), tr("Open the Connect dialog on the stage computer and scan "
                                         "its browser QR code with this phone.")},
        {QStringLiteral("noKey"),
         tr("This address carries no key, so it cannot control the stage.")},
        {QStringLiteral("denied"), tr("The stage did not accept this page's key. It may have "
                                      "been replaced with “New key”.")},
    };
}

QString RemotePageTexts::languageCode()
{
    // Follows the translation itself, so that the declared language is the one the texts are in.
    QString code =
        tr("en", "the language code of the browser remote page's texts, as in <html lang>");
    code.removeIf([](QChar c) { return !c.isLetterOrNumber() && c != QLatin1Char('-'); });
    return code.isEmpty() ? QStringLiteral("en") : code;
}

QByteArray RemotePageTexts::localize(const QByteArray &page)
{
    QByteArray served = page;
    const QByteArray table = QJsonDocument(RemotePageTexts::table()).toJson(QJsonDocument::Compact);
    QByteArray filledTable = tableMark;
    served.replace(tableMark, filledTable.replace("{}", scriptSafe(table)));
    served.replace(languageMark, "<html lang=\"" + languageCode().toUtf8() + "\">");
    return served;
}
