#include "reports/ScaledJpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace {
// RGB32 pixels as bytes in memory: blue, green, red, then the unused byte on a little-endian
// machine.
constexpr J_COLOR_SPACE rgb32Layout = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// The library reports a fatal error by calling error_exit, which must not return: it jumps back
// to the call that set `jump`. Warnings about damaged data are not printed.
struct ErrorHandler {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};

[[noreturn]] void leave(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorHandler *>(info->err)->jump, 1);
}

void quiet(j_common_ptr /*info*/)
{
}

jpeg_error_mgr *handlerFor(ErrorHandler &handler)
{
    jpeg_error_mgr *manager = jpeg_std_error(&handler.manager);
    manager->error_exit = leave;
    manager->output_message = quiet;
    return manager;
}

// The smallest scale in eighths the library decodes fastest (halvings) that still gives at
// least `wanted` pixels from `length`.
unsigned int eighths(unsigned int length, int wanted)
{
    for (unsigned int scale : {1U, 2U, 4U}) {
        if ((length * scale + 7) / 8 >= static_cast<unsigned int>(std::max(wanted, 1)))
            return scale;
    }
    return 8;
}

// Decodes into `image`, which lives in the caller's frame: the library's error jumps back to
// the setjmp here and skips no destructor.
bool readScaled(const QByteArray &bytes, const QSize &atLeast, QImage &image)
{
    jpeg_decompress_struct info{};
    ErrorHandler handler;
    info.err = handlerFor(handler);
    if (setjmp(handler.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_GRAYSCALE &&
        info.jpeg_color_space != JCS_RGB) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.scale_num = std::max(eighths(info.image_width, atLeast.width()),
                              eighths(info.image_height, atLeast.height()));
    info.scale_denom = 8;
    info.out_color_space = rgb32Layout;
    // The picture is made smaller still after this: the fast transform's and the plain
    // upsampling's small errors do not survive that.
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB32);
    if (image.isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
} // namespace

QImage ScaledJpeg::decode(const QByteArray &bytes, const QSize &atLeast)
{
    QImage image;
    if (!readScaled(bytes, atLeast, image))
        return QImage();
    return image;
}

// Nothing made after the setjmp has a destructor; the library writes into `buffer` and `size`
// through their addresses.
std::optional<QByteArray> ScaledJpeg::encode(const QImage &source, int quality)
{
    const QImage image = source.format() == QImage::Format_RGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    jpeg_compress_struct info{};
    ErrorHandler handler;
    info.err = handlerFor(handler);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(handler.jump) != 0) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return std::nullopt;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 4;
    info.in_color_space = rgb32Layout;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    info.dct_method = JDCT_IFAST;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The library only reads the rows it is given.
        JSAMPROW row =
            const_cast<uchar *>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}
