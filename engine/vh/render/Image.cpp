#include "vh/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstdio>
#include <cstring>

#include "vh/base/Log.h"

namespace vh {

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    _width = _height = 0;
    _pixels.clear();
    if (!data || size == 0) {
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        return false;
    }
    _width = rgba->w;
    _height = rgba->h;
    _pixels.resize(static_cast<size_t>(_width) * _height * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < _height; ++row) {
        std::memcpy(&_pixels[static_cast<size_t>(row) * _width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(_width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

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
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        logError("IMAGE: cannot write [%s]", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        logError("IMAGE: PNG encoding of [%s] failed", path.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(_width), static_cast<png_uint_32>(_height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < _height; ++row) {
        png_write_row(png, &_pixels[static_cast<size_t>(row) * _width * 4]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return Color4B(0, 0, 0, 0);
    }
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace vh
