#include "remote/CheckinPoster.h"

#include "remote/QrCode.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <utility>

namespace {

// The poster is laid out on an A4 sheet in millimetres, then scaled to the page it prints on.
constexpr qreal sheetWidth = 210;
constexpr qreal sheetHeight = 297;
constexpr qreal margin = 15;
constexpr qreal contentWidth = sheetWidth - 2 * margin;

constexpr qreal frameInset = 8;
constexpr qreal frameLine = 0.8;
constexpr qreal titleTop = 16;
constexpr qreal titleHeight = 36;
constexpr qreal titleLargest = 15;
// A title that fits one line at this share of the largest size keeps to one line.
constexpr qreal oneLineShare = 2.0 / 3;
// The symbol without its light border: a phone finds it from a few metres away. The border
// of four modules stays clear above and below.
constexpr qreal codeTop = 68;
constexpr qreal codeSide = 120;
constexpr qreal addressGap = 14;
constexpr qreal addressNoteSize = 3.6;
constexpr qreal addressLargest = 5.5;
// Below this the address wraps instead of shrinking further, so that it stays readable.
constexpr qreal addressSmallest = 3.2;
constexpr qreal headingSize = 10;
constexpr qreal instructionSize = 5.6;

const QColor ink(0x1a, 0x1a, 0x1a);
const QColor quiet(0x5a, 0x5a, 0x5a);
const QColor accent(0xb3, 0x1b, 0x1b);

// The poster speaks both languages at once, whatever the program's language: these texts are
// not translated.
struct Bilingual {
    QString english;
    QString chinese;
};

const Bilingual heading{QStringLiteral("Check in here"), QStringLiteral("在此签到")};
const Bilingual instruction{
    QStringLiteral(
        "Scan the code with your phone's camera, type your employee id and tap Check in."),
    QStringLiteral("用手机相机扫描二维码，输入工号，点“签到”。")};
const Bilingual addressNote{QStringLiteral("Or open this address in a browser:"),
                            QStringLiteral("或在浏览器中打开此地址：")};

// The poster's own faces, each followed by one that writes Chinese for the glyphs it lacks.
QFont sansFont(bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setBold(bold);
    return font;
}

// Chinese lines use the Chinese face first, so their punctuation matches their characters.
QFont chineseFont(bool bold)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("DejaVu Sans")});
    font.setBold(bold);
    return font;
}

// Every character of the address the same width, so that 0 and O, 1 and l stay apart.
QFont addressFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("WenQuanYi Micro Hei")});
    font.setStyleHint(QFont::Monospace);
    return font;
}

// Any letter spacing turns the shaper's ligatures off, so that a title's "ff" or "fi" reads
// back from the PDF as the letters typed; a thousandth of the advance does not show.
QFont sized(QFont font, qreal pixels)
{
    font.setPixelSize(qMax(1, qRound(pixels)));
    font.setLetterSpacing(QFont::PercentageSpacing, 100.1);
    return font;
}

bool fits(const QFont &font, QPaintDevice *device, const QRectF &box, int flags,
          const QString &text)
{
    const QRectF needed = QFontMetricsF(font, device).boundingRect(box, flags, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

// The largest size up to `largest` pixels at which the whole text fits the box.
QFont fitted(const QFont &font, QPaintDevice *device, const QRectF &box, int flags,
             const QString &text, qreal largest)
{
    int low = 1;
    int high = qMax(1, qRound(largest));
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(sized(font, middle), device, box, flags, text))
            low = middle;
        else
            high = middle - 1;
    }
    return sized(font, low);
}

// The box narrowed, down to half its width and about its centre, as far as the text still
// takes no more lines: lines of even length instead of a full one and a lone word.
QRectF balanced(const QFontMetricsF &metrics, const QRectF &box, int flags, const QString &text)
{
    const qreal lines = metrics.boundingRect(box, flags, text).height();
    qreal narrow = box.width() / 2;
    qreal wide = box.width();
    for (int step = 0; step < 12; ++step) {
        const qreal middle = (narrow + wide) / 2;
        const QRectF trial(box.center().x() - middle / 2, box.y(), middle, box.height());
        const QRectF needed = metrics.boundingRect(trial, flags, text);
        if (needed.height() <= lines && needed.width() <= middle)
            wide = middle;
        else
            narrow = middle;
    }
    return {box.center().x() - wide / 2, box.y(), wide, box.height()};
}

// The dark modules as one path, runs of neighbours joined: sharp at any resolution, with no
// seams between modules when a viewer smooths edges.
QPainterPath modulePath(const QImage &code, const QPointF &origin, qreal module)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const QRgb dark = qRgb(0, 0, 0);
    for (int y = 0; y < code.height(); ++y) {
        int x = 0;
        while (x < code.width()) {
            if (code.pixel(x, y) != dark) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < code.width() && code.pixel(x, y) == dark)
                ++x;
            path.addRect(QRectF(origin.x() + start * module, origin.y() + y * module,
                                (x - start) * module, module));
        }
    }
    return path;
}

// Where the poster's content goes on the page, in device units, and how long a millimetre of
// the A4 sheet is there.
struct Sheet {
    QPainter &painter;
    qreal mm;
    qreal left;
    qreal top;
    qreal width;

    QRectF band(qreal y, qreal height) const { return {left, y, width, height}; }
};

// Draws the text centred across the sheet from `y` down, wrapped as `wrap` says; returns its
// bottom.
qreal drawBlock(const Sheet &sheet, const QFont &font, const QColor &color, qreal y,
                const QString &text, int wrap)
{
    const int flags = Qt::AlignHCenter | Qt::AlignTop | wrap;
    const QFontMetricsF metrics(font, sheet.painter.device());
    const qreal height = metrics.boundingRect(sheet.band(y, 1), flags, text).height();
    sheet.painter.setFont(font);
    sheet.painter.setPen(color);
    sheet.painter.drawText(balanced(metrics, sheet.band(y, height), flags, text),
                           flags | Qt::TextDontClip, text);
    return y + height;
}

// A short title on one line; a long one on as many lines as its box holds, at the largest size
// that shows all of it.
QFont titleFont(QPaintDevice *device, const QRectF &box, const QString &title, qreal largest)
{
    const QFont oneLine = fitted(sansFont(true), device, box, Qt::AlignCenter, title, largest);
    if (oneLine.pixelSize() >= largest * oneLineShare)
        return oneLine;
    return fitted(sansFont(true), device, box, Qt::AlignCenter | Qt::TextWordWrap, title, largest);
}

void paintTitle(const Sheet &sheet, const QString &title)
{
    if (title.isEmpty())
        return;
    const QRectF box = sheet.band(sheet.top + titleTop * sheet.mm, titleHeight * sheet.mm);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const QFont font = titleFont(sheet.painter.device(), box, title, titleLargest * sheet.mm);
    sheet.painter.setFont(font);
    sheet.painter.setPen(ink);
    sheet.painter.drawText(balanced(QFontMetricsF(font, sheet.painter.device()), box, flags, title),
                           flags | Qt::TextDontClip, title);
}

// A thin coloured frame around the whole sheet.
void paintFrame(const Sheet &sheet, const QRectF &page)
{
    const qreal inset = frameInset * sheet.mm;
    sheet.painter.setPen(QPen(accent, frameLine * sheet.mm));
    sheet.painter.setBrush(Qt::NoBrush);
    sheet.painter.drawRoundedRect(page.adjusted(inset, inset, -inset, -inset), 3 * sheet.mm,
                                  3 * sheet.mm);
}

void paintCode(const Sheet &sheet, const QImage &code)
{
    if (code.isNull())
        return;
    const qreal module = codeSide * sheet.mm / (code.width() - 2 * QrCode::quietZone);
    const QPointF origin(sheet.left + (sheet.width - codeSide * sheet.mm) / 2 -
                             QrCode::quietZone * module,
                         sheet.top + codeTop * sheet.mm - QrCode::quietZone * module);
    sheet.painter.fillPath(modulePath(code, origin, module), Qt::black);
}

// The address under the code, with a note saying what it is for; returns its bottom. One line
// at a size that fits the width keeps it one string for copying and searching; only an address
// too long for a readable line wraps.
qreal paintAddress(const Sheet &sheet, const QString &address)
{
    const qreal mm = sheet.mm;
    qreal y = sheet.top + (codeTop + codeSide + addressGap) * mm;
    y = drawBlock(sheet, sized(sansFont(false), addressNoteSize * mm), quiet, y,
                  addressNote.english + QStringLiteral("  ") + addressNote.chinese,
                  Qt::TextWordWrap);
    y += 1.5 * mm;
    QFont font =
        fitted(addressFont(), sheet.painter.device(), sheet.band(y, 2 * addressLargest * mm),
               Qt::AlignHCenter, address, addressLargest * mm);
    if (font.pixelSize() < addressSmallest * mm)
        font = sized(addressFont(), addressSmallest * mm);
    return drawBlock(sheet, font, ink, y, address, Qt::TextWrapAnywhere);
}

// What to do, in English and then in Chinese, under a short rule.
void paintInstructions(const Sheet &sheet, qreal top)
{
    const qreal mm = sheet.mm;
    sheet.painter.setPen(QPen(accent, 0.6 * mm));
    sheet.painter.drawLine(QPointF(sheet.left + sheet.width * 0.3, top),
                           QPointF(sheet.left + sheet.width * 0.7, top));
    qreal y = top + 6 * mm;
    y = drawBlock(sheet, sized(sansFont(true), headingSize * mm), accent, y, heading.english,
                  Qt::TextWordWrap);
    y = drawBlock(sheet, sized(sansFont(false), instructionSize * mm), ink, y + mm,
                  instruction.english, Qt::TextWordWrap);
    y = drawBlock(sheet, sized(chineseFont(true), headingSize * mm), accent, y + 6 * mm,
                  heading.chinese, Qt::TextWordWrap);
    drawBlock(sheet, sized(chineseFont(false), instructionSize * mm), ink, y + mm,
              instruction.chinese, Qt::TextWordWrap);
}

} // namespace

CheckinPoster::CheckinPoster(Content content) : m_content(std::move(content))
{
}

Failure CheckinPoster::writePdf(const QString &file) const
{
    if (QrCode::render(m_content.address).isNull())
        return notWritten(file, tr("the address is too long for a QR code"));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return notWritten(file, out.errorString());
    {
        QPdfWriter writer(&out);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        const QString title = m_content.title.trimmed();
        writer.setTitle(title.isEmpty() ? heading.english : title);
        writer.setCreator(QCoreApplication::applicationName());
        QPainter painter;
        if (!painter.begin(&writer))
            return notWritten(file, out.errorString());
        paint(painter, QRectF(0, 0, writer.width(), writer.height()));
        painter.end();
    }
    // Until here the poster is only in a temporary file beside the target.
    if (!out.commit())
        return notWritten(file, out.errorString());
    return {};
}

Failure CheckinPoster::notWritten(const QString &file, const QString &why)
{
    return Failure::because(
        tr("The poster cannot be written to %1: %2").arg(QDir::toNativeSeparators(file), why));
}

void CheckinPoster::paint(QPainter &painter, const QRectF &page) const
{
    const qreal mm = qMin(page.width() / sheetWidth, page.height() / sheetHeight);
    const Sheet sheet{painter, mm, page.left() + (page.width() - sheetWidth * mm) / 2 + margin * mm,
                      page.top() + (page.height() - sheetHeight * mm) / 2, contentWidth * mm};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintFrame(sheet,
               QRectF(sheet.left - margin * mm, sheet.top, sheetWidth * mm, sheetHeight * mm));
    paintTitle(sheet, m_content.title.trimmed());
    paintCode(sheet, QrCode::render(m_content.address));
    const qreal addressBottom = paintAddress(sheet, m_content.typedAddress);
    paintInstructions(sheet, addressBottom + 8 * mm);
    painter.restore();
}
