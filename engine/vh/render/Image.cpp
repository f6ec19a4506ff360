/*
 * Turns PNG and JPEG bytes, raw RGBA data or a single colour into a block of RGBA pixels, and
 * encodes such a block back to PNG. Encoded input is screened first: the size claimed in its
 * header is read and checked against MAX_SIDE, and only then does SDL_image decode it and the
 * given TextureScale fill `_pixels`. `_width`, `_height` and `_pixels` must agree, because pixel
 * lookup and PNG encoding compute offsets from them, four bytes a pixel with no row padding.
 * Failures return false; the decoding methods can also give a reason.
 */
#include "vh/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"

namespace vh {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The casts come before the shifts because a top byte of 0x80 or more would not fit a signed int
// once shifted by 24.
uint32_t bigEndian32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

int bigEndian16(const uint8_t* p) {
    return (p[0] << 8) | p[1];
}

// The first chunk of a PNG is IHDR: length, "IHDR", width, height (big-endian).
bool readPngSize(const uint8_t* data, size_t size, int& width, int& height) {
    // 24 bytes cover the signature (8), chunk length (4), chunk type (4) and both sizes (4 each).
    // The size test must come first, since it keeps the reads after it inside the buffer.
    if (size < 24 || std::memcmp(data, kPngSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        return false;
    }
    const uint32_t w = bigEndian32(data + 16);
    const uint32_t h = bigEndian32(data + 20);
    // PNG limits both to 2^31 - 1; anything above is no PNG.
    if (w > 0x7fffffffu || h > 0x7fffffffu) {
        return false;
    }
    // Zero gets through here; `readDecodableSize` turns it down.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Walks the JPEG segments to the first start-of-frame marker, which holds height and width.
bool readJpegSize(const uint8_t* data, size_t size, int& width, int& height) {
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8) {
        return false;
    }
    size_t at = 2;
    // `at` stands on the 0xff that opens a segment; the four bytes needed are that 0xff, the
    // marker and the two-byte length.
    while (at + 4 <= size) {
        if (data[at] != 0xff) {
            return false;
        }
        const uint8_t marker = data[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        const auto length = static_cast<size_t>(bigEndian16(data + at + 2));
        // 0xc0 to 0xcf are frame headers except 0xc4 (Huffman tables), 0xc8 (reserved) and 0xcc
        // (arithmetic coding conditioning).
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            // The length counts itself (2), the precision byte (1), height (2) and width (2),
            // hence at least 7. The last byte read is at + 8.
            if (length < 7 || at + 9 > size) {
                return false;
            }
            height = bigEndian16(data + at + 5);
            width = bigEndian16(data + at + 7);
            return true;
        }
        if (length < 2) {
            return false;
        }
        // The length excludes the two marker bytes: a segment at 2 with length 16 puts the next
        // one at 20.
        at += 2 + length;
    }
    return false;
}

}  // namespace

// `width` and `height` are written only on success.
bool Image::readHeaderSize(const uint8_t* data, size_t size, int& width, int& height) {
    return data && (readPngSize(data, size, width, height) || readJpegSize(data, size, width, height));
}

bool Image::readDecodableSize(const uint8_t* data, size_t size, int& width, int& height,
                              std::string* reason) {
    auto fail = [reason](const std::string& why) {
        if (reason) {
            *reason = why;
        }
        return false;
    };
    int claimedW = 0;
    int claimedH = 0;
    // The upper limit on `size` is there because SDL_RWFromConstMem takes the length as an int.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX) ||
        !readHeaderSize(data, size, claimedW, claimedH)) {
        return fail("not a PNG or JPEG picture");
    }
    if (claimedW <= 0 || claimedH <= 0 || claimedW > MAX_SIDE || claimedH > MAX_SIDE) {
        return fail(std::to_string(claimedW) + "x" + std::to_string(claimedH) + " pixels, more than " +
                    std::to_string(MAX_SIDE) + " a side or none");
    }
    width = claimedW;
    height = claimedH;
    return true;
}

bool Image::initWithImageData(const uint8_t* data, size_t size, std::string* reason) {
    int fullW = 0;
    int fullH = 0;
    return initScaledWithImageData(data, size, TextureScale(), fullW, fullH, reason);
}

bool Image::initScaledWithImageData(const uint8_t* data, size_t size, const TextureScale& scale, int& fullW,
                                    int& fullH, std::string* reason) {
    // Emptied before any check, so a failed load leaves an empty image, not the previous picture.
    _width = _height = 0;
    _pixels.clear();
    auto fail = [reason](const std::string& why) {
        if (reason) {
            *reason = why;
        }
        return false;
    };
    int claimedW = 0;
    int claimedH = 0;
    if (!readDecodableSize(data, size, claimedW, claimedH, reason)) {
        return false;
    }
    // SDL reads straight from `data` without copying it. The 1 passed to IMG_Load_RW makes it
    // close `rw` even when decoding fails.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        return fail(std::string("damaged picture: ") + IMG_GetError());
    }
    // A JPEG may carry a later frame header that differs from the first; the decoded size decides.
    if (decoded->w > MAX_SIDE || decoded->h > MAX_SIDE) {
        SDL_FreeSurface(decoded);
        return fail("larger than " + std::to_string(MAX_SIDE) + " a side");
    }
    // Most pictures decode as RGBA already: converting would only copy them (and hold both copies).
    SDL_Surface* rgba = decoded;
    // A colour key marks one colour as transparent outside the alpha bytes; converting turns it
    // into real alpha, which a plain copy of the pixels would lose.
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_HasColorKey(decoded)) {
        rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
    }
    if (!rgba) {
        return fail(std::string("cannot convert: ") + SDL_GetError());
    }
    // The caller gets the decoded size before scaling, while `_width` and `_height` hold the
    // stored size. The pitch is passed along because surface rows may be padded.
    fullW = rgba->w;
    fullH = rgba->h;
    SDL_LockSurface(rgba);
    scale.scalePixels(static_cast<const uint8_t*>(rgba->pixels), fullW, fullH, rgba->pitch, _pixels);
    _width = scale.storedWidth(fullW);
    _height = scale.storedHeight(fullH);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// Copies the pixels, which must be packed without row padding. Unlike a failed decode, a refused
// call keeps the current picture.
bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) {
        return false;
    }
    _width = width;
    _height = height;
    _pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return true;
}

bool Image::initWithColor(int width, int height, const Color4B& color) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    _width = width;
    _height = height;
    // Widening first keeps the product out of int range trouble: 30000 x 20000 x 4 is 2.4 billion,
    // past the int limit.
    _pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = color.r;
        _pixels[i + 1] = color.g;
        _pixels[i + 2] = color.b;
        _pixels[i + 3] = color.a;
    }
    return true;
}

bool Image::saveToPNG(const std::string& path) const {
    if (isEmpty()) {
        logError("IMAGE: nothing to save to [%s]", path.c_str());
        return false;
    }
    std::string bytes;
    if (!encodePng(bytes)) {
        logError("IMAGE: PNG encoding of [%s] failed", path.c_str());
        return false;
    }
    // Replaced whole: a kill while writing leaves no half picture, and a link at `path` is not followed.
    if (const int error = FileUtils::replaceFile(bytes, path); error != 0) {
        logError("IMAGE: cannot write [%s] (%s)", path.c_str(), std::strerror(error));
        return false;
    }
    return true;
}

// Appends to `out` without clearing it, so after a failure it may hold part of a PNG.
bool Image::encodePng(std::string& out) const {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, which then returns non-zero; any
    // failure in the calls below therefore ends in this cleanup branch.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(
        png, &out,
        [](png_structp writer, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(writer))
                ->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(_width), static_cast<png_uint_32>(_height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < _height; ++row) {
        png_write_row(png, &_pixels[static_cast<size_t>(row) * _width * 4]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Coordinates outside the picture give transparent black, and so does every coordinate of an empty
// image. In a picture 100 wide, pixel (5, 2) starts at byte (2 * 100 + 5) * 4 = 820.
Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return Color4B(0, 0, 0, 0);
    }
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace vh
