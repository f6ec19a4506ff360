/*
 * Turns a canvas into PNG or JPEG bytes held in a string. Both encoders first run the canvas
 * through straightRgba(), which gives tightly packed RGBA rows. The PNG path hands those rows to
 * libpng, which appends its output to the string through a callback. The JPEG path drops alpha
 * first and copies the finished bytes out of a buffer that libjpeg allocates. No state is kept
 * between calls.
 */
#include "output/ImageEncoder.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "draw/Canvas.h"

namespace {

constexpr int kJpegQuality = 90;
constexpr int kPngCompression = 6;

// Cairo keeps premultiplied native-endian ARGB words; files want straight RGBA bytes.
std::vector<unsigned char> straightRgba(const Canvas& canvas) {
    cairo_surface_t* surface = canvas.surface();
    // Pending cairo drawing must reach the image memory before its bytes are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> rgba(size_t(canvas.width()) * canvas.height() * 4);
    unsigned char* out = rgba.data();
    for (int y = 0; y < canvas.height(); ++y) {
        // Rows are found by stride, since cairo may pad a row beyond width * 4 bytes; the output
        // has no padding.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xff;
            unsigned g = (p >> 8) & 0xff;
            unsigned b = p & 0xff;
            // Undoes the premultiplication, with a / 2 added to round to nearest: red 64 at alpha
            // 128 gives (16320 + 64) / 128 = 128. Opaque pixels need no change.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            // A fully transparent pixel has no colour to recover and would divide by zero, so it
            // becomes plain zeros.
            if (a == 0) {
                r = g = b = 0;
            }
            *out++ = (unsigned char)(r > 255 ? 255 : r);
            *out++ = (unsigned char)(g > 255 ? 255 : g);
            *out++ = (unsigned char)(b > 255 ? 255 : b);
            *out++ = (unsigned char)a;
        }
    }
    return rgba;
}

// The io pointer is the std::string that encodePng() registered with png_set_write_fn().
void appendPngBytes(png_structp png, png_bytep bytes, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(bytes), length);
}

void flushNothing(png_structp) {}

// libpng requires its error handler not to return; the throw lands in encodePng()'s catch, which
// frees the structs and rethrows.
[[noreturn]] void pngFailed(png_structp, png_const_charp message) {
    throw std::runtime_error(std::string("PNG: ") + message);
}

}  // namespace

std::string ImageEncoder::encodePng(const Canvas& canvas) {
    std::vector<unsigned char> rgba = straightRgba(canvas);
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, nullptr);
    png_infop info = png_create_info_struct(png);
    try {
        png_set_write_fn(png, &out, appendPngBytes, flushNothing);
        png_set_compression_level(png, kPngCompression);
        png_set_IHDR(png, info, canvas.width(), canvas.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < canvas.height(); ++y) {
            png_write_row(png, rgba.data() + size_t(y) * canvas.width() * 4);
        }
        png_write_end(png, nullptr);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string ImageEncoder::encodeJpeg(const Canvas& canvas) {
    std::vector<unsigned char> rgba = straightRgba(canvas);
    std::vector<unsigned char> rgb(size_t(canvas.width()) * canvas.height() * 3);
    // Multiplying by alpha is the same as blending onto black: 128 at alpha 128 gives (16384 +
    // 127) / 255 = 64.
    for (size_t i = 0, n = size_t(canvas.width()) * canvas.height(); i < n; ++i) {
        unsigned a = rgba[i * 4 + 3];
        for (int c = 0; c < 3; ++c) {
            rgb[i * 3 + c] = (unsigned char)((rgba[i * 4 + c] * a + 127) / 255);
        }
    }
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    // Starting from null and 0 makes jpeg_mem_dest() allocate the buffer and grow it as needed.
    // The caller owns it, hence the free() once the bytes are copied.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = JDIMENSION(canvas.width());
    jpeg.image_height = JDIMENSION(canvas.height());
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, kJpegQuality, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    // jpeg_write_scanlines() advances next_scanline, which is what ends this loop.
    while (jpeg.next_scanline < jpeg.image_height) {
        JSAMPROW row = rgb.data() + size_t(jpeg.next_scanline) * canvas.width() * 3;
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&jpeg);
    free(buffer);
    return out;
}

std::string ImageEncoder::encodeFor(const std::string& fileName, const Canvas& canvas) {
    auto endsWith = [&](const char* suffix) {
        std::string s(suffix);
        // The size test keeps the subtraction from wrapping on names shorter than the suffix. The
        // match is case-sensitive.
        return fileName.size() >= s.size() && fileName.compare(fileName.size() - s.size(), s.size(), s) == 0;
    };
    if (endsWith(".jpg") || endsWith(".jpeg")) {
        return encodeJpeg(canvas);
    }
    return encodePng(canvas);
}
