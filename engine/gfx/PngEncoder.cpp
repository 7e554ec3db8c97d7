/*
 * Turns a QImage into PNG bytes in memory through libpng. Encode settles on a pixel layout PNG can
 * take as it is, lists the start of each row and hands that table to EncodeRows, which drives
 * libpng. During that call libpng comes back into WriteBytes with finished output and into OnError
 * on a failure, and both reach the same Output through the pointer registered with it. An error
 * jumps straight back into EncodeRows, so its text travels in Output rather than in a return
 * value.
 */
#include "engine/gfx/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

namespace engine {
namespace {

// `error` stays null until something fails, then points at a literal or into this object's own
// `message`. A copy would still point into the first object, so it is passed by pointer only.
struct Output {
  QByteArray* bytes;
  const char* error = nullptr;
  char message[160] = {};
};

void WriteBytes(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<Output*>(png_get_io_ptr(png));
  out->bytes->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// Bytes go to memory, so there is nothing to flush. The function must still be given: for a null
// one libpng falls back to its stdio flush, which would take the Output pointer for a FILE.
void Flush(png_structp) {}

// libpng requires that this does not return. The text is copied because it may not outlive the
// jump, and the copy stops one byte short so that the last zero of `message` ends it.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* out = static_cast<Output*>(png_get_error_ptr(png));
  std::strncpy(out->message, message ? message : "unknown error", sizeof out->message - 1);
  out->error = out->message;
  png_longjmp(png, 1);
}

// Given so that warnings are dropped; libpng's default prints them to stderr.
void OnWarning(png_structp, png_const_charp) {}

int FilterFlags(PngEncoder::Filter filter) {
  switch (filter) {
    case PngEncoder::Filter::None: return PNG_FILTER_NONE;
    case PngEncoder::Filter::Sub: return PNG_FILTER_SUB;
    case PngEncoder::Filter::Up: return PNG_FILTER_UP;
    case PngEncoder::Filter::Paeth: return PNG_FILTER_PAETH;
    case PngEncoder::Filter::All: return PNG_ALL_FILTERS;
  }
  return PNG_FILTER_SUB;
}

// Only plain data lives in this frame: libpng leaves it by longjmp on an error, which must not
// skip a destructor.
bool EncodeRows(const png_byte* const* rows, int width, int height, int colourType,
                const PngEncoder::Settings& settings, Output* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, out, OnError, OnWarning);
  if (!png) {
    out->error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // setjmp gives 0 when first passed, so the code goes on below. An error in a later libpng call
  // lands here again with a non-zero value, and this one branch frees both structs. The fallback
  // text serves a failed info struct, for which OnError never ran.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    if (!out->error) out->error = "out of memory";
    return false;
  }
  png_set_write_fn(png, out, WriteBytes, Flush);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, FilterFlags(settings.filter));
  // Levels outside 0 to 9 are pulled to the nearer end: 12 becomes 9, and -1, which zlib itself
  // reads as its default level, becomes 0.
  png_set_compression_level(png, settings.zlibLevel < 0 ? 0 : settings.zlibLevel > 9 ? 9 : settings.zlibLevel);
  png_set_compression_strategy(png, settings.runLengthOnly ? Z_RLE : Z_DEFAULT_STRATEGY);
  // The whole picture is in memory: larger deflate blocks mean fewer calls, not more memory.
  png_set_compression_buffer_size(png, 1 << 17);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

QByteArray PngEncoder::Encode(const QImage& image, QString* error) { return Encode(image, Settings{}, error); }

QByteArray PngEncoder::Encode(const QImage& image, const Settings& settings, QString* error) {
  if (image.isNull()) {
    if (error) *error = QStringLiteral("no image to encode");
    return {};
  }
  // RGBA8888, RGB888 and Grayscale8 are PNG's own byte orders, so the usual cases are encoded
  // without a copy.
  const bool asImage = settings.channels == Channels::AsImage;
  // Under AsImage, Grayscale8 stays grey, a format with an alpha channel becomes RGBA8888 and the
  // rest RGB888. Under Rgba even a grey picture is converted to RGBA8888. The format and the PNG
  // colour type must change together, or libpng would misread the rows.
  const bool grey = asImage && image.format() == QImage::Format_Grayscale8;
  const bool alpha = !asImage || (!grey && image.hasAlphaChannel());
  const QImage::Format format = grey ? QImage::Format_Grayscale8 : alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888;
  const int colourType = grey ? PNG_COLOR_TYPE_GRAY : alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
  const QImage pixels = image.format() == format ? image : image.convertToFormat(format);
  std::vector<const png_byte*> rows(size_t(pixels.height()));
  // Scan lines are padded to four bytes, so each row's start is asked for: five RGB888 pixels take
  // 15 bytes of a 16-byte line. The pointers lead into `pixels`, which must live unchanged until
  // EncodeRows returns.
  for (int y = 0; y < pixels.height(); ++y) rows[size_t(y)] = pixels.constScanLine(y);
  QByteArray bytes;
  // A flat colouring compresses to a few percent of its pixels; start from that.
  bytes.reserve(qsizetype(pixels.sizeInBytes() / 16));
  Output out{&bytes};
  if (!EncodeRows(rows.data(), pixels.width(), pixels.height(), colourType, settings, &out)) {
    if (error) *error = QStringLiteral("the PNG encoder failed: %1").arg(QString::fromUtf8(out.error));
    return {};
  }
  return bytes;
}

}  // namespace engine
