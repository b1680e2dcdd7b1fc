#include "remote/QrCode.h"

#include <optional>
#include <qrcodegen/qrcodegen.hpp>

QImage QrCode::render(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::optional<qrcodegen::QrCode> code;
    try {
        // The encoder would raise the level wherever the symbol has room; the level stays L.
        code = qrcodegen::QrCode::encodeSegments(
            qrcodegen::QrSegment::makeSegments(utf8.constData()), qrcodegen::QrCode::Ecc::LOW,
            qrcodegen::QrCode::MIN_VERSION, qrcodegen::QrCode::MAX_VERSION, -1, false);
    } catch (const qrcodegen::data_too_long &) {
        return {};
    }

    const int modules = code->getSize();
    const int side = modules + 2 * quietZone;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            if (code->getModule(x, y))
                image.setPixel(x + quietZone, y + quietZone, black);
        }
    }
    return image;
}
