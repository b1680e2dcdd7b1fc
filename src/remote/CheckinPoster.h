#pragma once

#include "base/Failure.h"

#include <QCoreApplication>
#include <QRectF>
#include <QString>

class QPainter;

// The sheet printed for the entrance: the event's title at the top, a large QR code that opens
// the check-in page on the guest's phone, the same address in letters for those who type it,
// and what to do in English and Chinese together, whatever language the program speaks.
class CheckinPoster {
    Q_DECLARE_TR_FUNCTIONS(CheckinPoster)

public:
    struct Content {
        QString title;        // the stage's main title; may be long, Chinese or empty
        QString address;      // what the QR code holds, exactly
        QString typedAddress; // printed under the code for typing by hand
    };

    explicit CheckinPoster(Content content);

    const Content &content() const { return m_content; }

    // Writes the poster as a one-page A4 portrait PDF. It is written beside `file` and renamed
    // into place, so a failed write leaves no partial file; why not in the program's language.
    Failure writePdf(const QString &file) const;

    // Paints the poster into `page` (device units), scaled from A4 to fit it and centred, for
    // any device: the PDF, a printer. The address must fit a QR code (see writePdf).
    void paint(QPainter &painter, const QRectF &page) const;

private:
    static Failure notWritten(const QString &file, const QString &why);

    Content m_content;
};
