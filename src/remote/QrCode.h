#pragma once

#include <QImage>
#include <QString>

// Encodes a text as a QR Code picture the phone's camera can read: a pairing code, the app's
// download address or the browser remote's page.
class QrCode {
public:
    // Light modules around the symbol on each side.
    static constexpr int quietZone = 4;

    // Error correction L, the encoding mode chosen from the text, one pixel per module,
    // black on white with the quiet zone, so the picture is (modules + 8) pixels square.
    // A null image when the text is too long for any symbol.
    static QImage render(const QString &text);
};
