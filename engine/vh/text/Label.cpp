/*
 * Lays text out into lines and draws it in one of two ways: a bitmap font gives a quad per visible
 * glyph on the font's page image, while TrueType text is painted into one picture shown by a
 * single quad. Factories and layout setters run `relayout` at once, so sizes are known before the
 * first draw; the TrueType picture is only marked stale and painted by the next `draw`. Both
 * layouts shrink the text until it fits or a smallest scale is reached, leaving `_lines`,
 * `_lineWidths` and `_fitScale` for later steps. Positions run upwards from the box's bottom,
 * picture rows downwards.
 */
#include "vh/text/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "vh/platform/FileUtils.h"
#include "vh/render/Image.h"
#include "vh/render/Texture2D.h"
#include "vh/scene/Director.h"
#include "vh/scene/TextureCache.h"
#include "vh/text/BMFontConfiguration.h"
#include "vh/text/FontCache.h"
#include "vh/text/TextLines.h"

namespace vh {

namespace {

constexpr const char* kLatinFont = "fonts/DejaVuSans.ttf";
constexpr const char* kCJKFont = "fonts/wqy-microhei.ttc";
// Where the same fonts live on a desktop system, for runs without the game's resources.
constexpr const char* kSystemLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSystemCJKFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::string findFont(const std::string& name) {
    return FileUtils::getInstance()->fullPathForFilename(name);
}

// Draws `surface` (any format) over the RGBA8 picture `pixels` of `width` x `height` with its top left
// at (x, y), blending straight alpha; parts outside the picture are cut off.
void blendOver(std::vector<uint8_t>& pixels, int width, int height, SDL_Surface* surface, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        return;
    }
    for (int row = 0; row < rgba->h; ++row) {
        const int dy = y + row;
        if (dy < 0 || dy >= height) {
            continue;
        }
        // Rows are stepped by `pitch`, not by width times 4, because a surface may pad its rows.
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= width) {
                continue;
            }
            const uint8_t* s = src + col * 4;
            uint8_t* d = pixels.data() + (static_cast<size_t>(dy) * width + dx) * 4;
            const float sa = s[3] / 255.0f;
            const float da = d[3] / 255.0f;
            const float outA = sa + da * (1.0f - sa);
            // Both pixels are fully transparent; going on would divide by zero.
            if (outA <= 0.0f) {
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                // Colours are weighted by their alpha and divided by the result's. White at alpha
                // 128 over opaque black gives outA 1 and 255 * 0.502, so 128; over an empty pixel
                // the source colour comes through unchanged.
                d[k] = static_cast<uint8_t>(std::lround((s[k] * sa + d[k] * da * (1.0f - sa)) / outA));
            }
            d[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
        }
    }
    SDL_FreeSurface(rgba);
}

SDL_Color sdlColor(const Color4B& c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

}  // namespace

Label::Label(Kind kind) : _kind(kind) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Label::~Label() {
    if (_texture) {
        _texture->release();
    }
}

Label* Label::createTrueType(Kind kind, const std::string& text, const std::string& font, float fontSize,
                             const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label(kind);
    label->init();
    label->_text = text;
    (kind == Kind::SYSTEM ? label->_fontName : label->_fontFile) = font;
    label->_fontSize = std::max(1.0f, fontSize);
    // A side of 0 means unlimited: the text then decides the size of the box on that side, so
    // negative values are brought to 0.
    label->_dimensions = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    // Runs after all fields are set, since it reads them; the caller can ask for the size straight
    // away.
    label->relayout();
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    return createTrueType(Kind::SYSTEM, text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createTrueType(Kind::TRUETYPE, text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               float maxLineWidth) {
    const BMFontConfiguration* font = FontCache::getInstance()->getBitmapFont(fntFile);
    if (!font) {
        return nullptr;
    }
    auto* label = new Label(Kind::BITMAP);
    label->init();
    label->_fontFile = fntFile;
    label->_bitmapFont = font;
    // Only page 0 is loaded. If its image fails, the label still exists and has its size, but
    // `drawQuads` draws nothing.
    label->_texture = Director::getInstance()->getTextureCache()->addImage(font->getPagePath(0));
    if (label->_texture) {
        label->_texture->retain();
    }
    label->_text = text;
    label->_hAlignment = hAlignment;
    label->_dimensions = Size(std::max(0.0f, maxLineWidth), 0);
    label->_glyphQuads.reserve(GLYPHS_RESERVED);
    // A pooled label (a coin mark's) first drawn in the middle of a battle then builds its vertices
    // in room it has already.
    const Renderer* renderer = Director::getInstance()->getRenderer();
    if (renderer != nullptr && renderer->buildsVertices()) {
        label->_vertices.reserve(GLYPHS_RESERVED * 4);
        label->_indices.reserve(GLYPHS_RESERVED * 6);
    }
    label->relayout();
    label->autorelease();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == _text) {
        return;
    }
    _text = text;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    if (color == _textColor) {
        return;
    }
    _textColor = color;
    // A colour moves no glyph, so no layout is needed. Bitmap text takes the colour as a tint in
    // `draw`; TrueType text has it painted into the picture, which must be made again.
    _textureDirty = _kind != Kind::BITMAP;
}

void Label::setSystemFontSize(float size) {
    if (size == _fontSize || size <= 0) {
        return;
    }
    _fontSize = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    const Size dimensions(std::max(0.0f, width), std::max(0.0f, height));
    if (dimensions == _dimensions) {
        return;
    }
    _dimensions = dimensions;
    relayout();
}

void Label::setMaxLineCount(int count) {
    // 0 stands for no limit in `fitsBox`, and negative counts are treated the same.
    count = std::max(0, count);
    if (count == _maxLineCount) {
        return;
    }
    _maxLineCount = count;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == _hAlignment) {
        return;
    }
    _hAlignment = alignment;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == _vAlignment) {
        return;
    }
    _vAlignment = alignment;
    relayout();
}

void Label::setAdditionalKerning(float space) {
    if (space == _additionalKerning) {
        return;
    }
    _additionalKerning = space;
    relayout();
}

void Label::enableOutline(const Color4B& color, int width) {
    width = std::max(0, width);
    if (color == _outlineColor && width == _outlineWidth) {
        return;
    }
    _outlineColor = color;
    _outlineWidth = width;
    // The stroke takes room on both sides of the text, so TrueType text is wrapped and measured
    // again. The bitmap layout does not use the outline.
    if (_kind != Kind::BITMAP) {
        relayout();
    }
}

void Label::relayout() {
    // The lines are not cleared here: the layouts write into the strings they hold.
    _lineWidths.clear();
    _glyphQuads.clear();
    if (_kind == Kind::BITMAP) {
        layoutBitmap();
    } else {
        layoutTrueType();
    }
}

// Gives the x of the line's left edge. A line of 60 in a box of 100 starts at 0, 20 or 40 for
// left, centre and right; a centred line of 120 starts at -10 and sticks out equally on both
// sides.
float Label::lineStart(float lineWidth, float boxWidth) const {
    switch (_hAlignment) {
        case TextHAlignment::LEFT:
            return 0;
        case TextHAlignment::CENTER:
            return (boxWidth - lineWidth) / 2;
        case TextHAlignment::RIGHT:
            return boxWidth - lineWidth;
    }
    return 0;
}

// Gives the height of the text's upper edge above the bottom of the box. Text 40 high in a box of
// 100 has its top at 100, 70 or 40 for top, centre and bottom.
float Label::textTop(float textHeight, float boxHeight) const {
    switch (_vAlignment) {
        case TextVAlignment::TOP:
            return boxHeight;
        case TextVAlignment::CENTER:
            return boxHeight - (boxHeight - textHeight) / 2;
        case TextVAlignment::BOTTOM:
            return textHeight;
    }
    return boxHeight;
}

bool Label::fitsBox(bool whole, float textHeight) const {
    return whole && (_dimensions.height <= 0 || textHeight <= _dimensions.height) &&
           (_maxLineCount == 0 || _lines.size() <= static_cast<size_t>(_maxLineCount));
}

void Label::updateTextBounds(float lineHeight, float padding) {
    const Size& box = getContentSize();
    const float textHeight = lineHeight * static_cast<float>(_lines.size()) + 2 * padding;
    // Starts from an inverted span, so the first line sets both edges.
    float left = box.width;
    float right = 0;
    for (float width : _lineWidths) {
        const float start = lineStart(width + 2 * padding, box.width);
        left = std::min(left, start);
        right = std::max(right, start + width + 2 * padding);
    }
    const float top = textTop(textHeight, box.height);
    const Rect drawn(left, top - textHeight, std::max(0.0f, right - left), textHeight);
    // Text past the box is cut off when drawn.
    const float x0 = std::max(0.0f, drawn.getMinX());
    const float y0 = std::max(0.0f, drawn.getMinY());
    const float x1 = std::min(box.width, drawn.getMaxX());
    const float y1 = std::min(box.height, drawn.getMaxY());
    _textBounds = _lines.empty() ? Rect() : Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

void Label::layoutBitmap() {
    const BMFontConfiguration& font = *_bitmapFont;
    float scale = 1;
    // Two captures keep the measure inside std::function's own small buffer: no allocation per layout.
    const auto advance = [this, &scale](const std::string& line) {
        const BMFontConfiguration& font = *_bitmapFont;
        float pen = 0;
        char32_t previous = 0;
        for (size_t at = 0; at < line.size();) {
            const char32_t c = TextLines::decodeNext(line, at);
            if (const BMFontConfiguration::Glyph* glyph = font.getGlyph(c)) {
                pen += (font.getKerning(previous, c) + glyph->xAdvance + _additionalKerning) * scale;
                // Characters the font lacks are passed over and do not become `previous`, so
                // kerning applies between the neighbours that have glyphs.
                previous = c;
            }
        }
        return pen;
    };
    // Steps of the shrinking, as a share of the font size.
    constexpr float kFitStep = 0.05f;
    if (_text.empty()) {
        _lines.clear();
    } else {
        while (!fitsBox(TextLines::split(_text, _dimensions.width, advance, _lines),
                        font.getLineHeight() * scale * static_cast<float>(_lines.size())) &&
               scale - kFitStep >= MIN_FIT_SCALE) {
            // The condition looks one step ahead, so the scale does not go below `MIN_FIT_SCALE`.
            // The lines are split again at the new scale before the loop can end, so they belong
            // to the final one.
            scale -= kFitStep;
        }
    }
    _fitScale = scale;
    float widest = 0;
    for (const std::string& line : _lines) {
        _lineWidths.push_back(advance(line));
        widest = std::max(widest, _lineWidths.back());
    }
    const float lineHeight = font.getLineHeight() * scale;
    const float textHeight = lineHeight * static_cast<float>(_lines.size());
    const Size box(_dimensions.width > 0 ? _dimensions.width : widest,
                   _dimensions.height > 0 ? _dimensions.height : textHeight);
    setContentSize(box);
    updateTextBounds(lineHeight, 0);

    // Without a texture 1 stands in as the divisor; the coordinates are then unused, because
    // nothing is drawn.
    const float texW = _texture ? _texture->getContentSize().width : 1.0f;
    const float texH = _texture ? _texture->getContentSize().height : 1.0f;
    float top = textTop(textHeight, box.height);
    for (size_t i = 0; i < _lines.size(); ++i, top -= lineHeight) {
        float pen = lineStart(_lineWidths[i], box.width);
        char32_t previous = 0;
        const std::string& line = _lines[i];
        for (size_t at = 0; at < line.size();) {
            const char32_t c = TextLines::decodeNext(line, at);
            const BMFontConfiguration::Glyph* glyph = font.getGlyph(c);
            if (!glyph) {
                continue;
            }
            // Kerning moves the pen before the glyph is placed, the glyph's own advance after it.
            pen += font.getKerning(previous, c) * scale;
            const Rect& r = glyph->rect;
            // Glyphs with an empty rectangle, and those on other pages, get no quad but still move
            // the pen.
            if (glyph->page == 0 && r.size.width > 0 && r.size.height > 0) {
                // The font measures down from the line's top while the box runs up, so the quad's
                // lower edge is found by subtracting. With `top` 40, `yOffset` 4, height 20 and
                // scale 1 it spans 16 to 36. The second rectangle is a share of the page: x 64 on
                // a page 256 wide gives 0.25.
                _glyphQuads.push_back(GlyphQuad{
                    Rect(pen + glyph->xOffset * scale, top - (glyph->yOffset + r.size.height) * scale,
                         r.size.width * scale, r.size.height * scale),
                    Rect(r.origin.x / texW, r.origin.y / texH, r.size.width / texW, r.size.height / texH)});
            }
            pen += (glyph->xAdvance + _additionalKerning) * scale;
            previous = c;
        }
    }
}

std::string Label::getTrueTypeFile() const {
    if (_kind == Kind::BITMAP) {
        return "";
    }
    // Text with CJK characters gets the CJK font even when the label names its own file. The name
    // given to a system-font label is not looked up here at all.
    const bool cjk = TextLines::containsCJK(_text);
    std::string path;
    if (_kind == Kind::TRUETYPE && !cjk) {
        path = findFont(_fontFile);
    }
    if (path.empty()) {
        path = findFont(cjk ? kCJKFont : kLatinFont);
    }
    if (path.empty()) {
        // Returned without checking that it exists; opening it in `FontCache` is what reports a
        // missing file.
        path = cjk ? kSystemCJKFont : kSystemLatinFont;
    }
    return path;
}

int Label::pixelSizeAt(float scale) const {
    return std::max(1, static_cast<int>(std::lround(_fontSize * scale)));
}

// Tries ever smaller faces until the wrapped lines fit, then sets the size, the bounds and the one
// quad. It draws no glyphs itself: it marks the picture stale, and `renderTrueType` later paints
// the lines and widths left here.
void Label::layoutTrueType() {
    _textureDirty = true;
    _fitScale = 1;
    const std::string path = _text.empty() ? "" : getTrueTypeFile();
    TTF_Font* face = nullptr;
    float stroke = 2.0f * static_cast<float>(_outlineWidth);
    // The stroke is taken off the wrap width on both sides: a box 100 wide with an outline of 3
    // wraps at 94. At least 1 is kept, because 0 means no wrapping.
    const float wrapWidth = _dimensions.width > 0 ? std::max(1.0f, _dimensions.width - stroke) : 0;
    // One font pixel smaller each try, until the lines fit the box or the smallest size is reached.
    for (int size = pixelSizeAt(1);; --size) {
        // Measured with the face without outline; the stroke is added separately as `stroke`.
        face = path.empty() ? nullptr : FontCache::getInstance()->getTrueType(path, size, 0);
        if (!face) {
            break;
        }
        const auto measure = [face](const std::string& line) {
            int width = 0;
            int height = 0;
            TTF_SizeUTF8(face, line.c_str(), &width, &height);
            return static_cast<float>(width);
        };
        const bool whole = TextLines::split(_text, wrapWidth, measure, _lines);
        // Kept as a ratio of whole pixel sizes so that `renderTrueType` gets the same face back:
        // 17 of 20 is 0.85, and 20 * 0.85 rounds to 17.
        _fitScale = static_cast<float>(size) / static_cast<float>(pixelSizeAt(1));
        const float textHeight =
            static_cast<float>(TTF_FontLineSkip(face)) * static_cast<float>(_lines.size()) + stroke;
        // Stops as well when the next size would fall below the smallest allowed share of the font
        // size; the text then stays too large and is cut off by the picture's edges.
        if (fitsBox(whole, textHeight) || static_cast<float>(size - 1) < _fontSize * MIN_FIT_SCALE) {
            _lineWidths.clear();
            for (const std::string& line : _lines) {
                _lineWidths.push_back(measure(line));
            }
            break;
        }
    }
    // Empty text and an unusable font end here: the box keeps the requested dimensions, 0 on an
    // unlimited side, and there is no quad to draw.
    if (!face) {
        _lines.clear();
        setContentSize(_dimensions);
        _textBounds = Rect();
        return;
    }
    float widest = 0;
    for (float width : _lineWidths) {
        widest = std::max(widest, width);
    }
    const auto lineSkip = static_cast<float>(TTF_FontLineSkip(face));
    const float textHeight = lineSkip * static_cast<float>(_lines.size()) + stroke;
    const Size box(_dimensions.width > 0 ? _dimensions.width : std::ceil(widest + stroke),
                   _dimensions.height > 0 ? _dimensions.height : textHeight);
    setContentSize(box);
    updateTextBounds(lineSkip, static_cast<float>(_outlineWidth));
    // One quad covers the whole box, since the picture holds all the lines and their alignment.
    _glyphQuads.push_back(GlyphQuad{Rect(Vec2::ZERO, box), Rect(0, 0, 1, 1)});
}

void Label::renderTrueType(Renderer& renderer) {
    // Cleared first, so a picture that cannot be made is not tried again each frame, only after
    // the next change.
    _textureDirty = false;
    if (_texture) {
        _texture->release();
        _texture = nullptr;
    }
    const Size& box = getContentSize();
    const int width = static_cast<int>(std::ceil(box.width));
    const int height = static_cast<int>(std::ceil(box.height));
    if (_lines.empty() || width <= 0 || height <= 0) {
        return;
    }
    const int size = static_cast<int>(std::lround(static_cast<float>(pixelSizeAt(1)) * _fitScale));
    const std::string path = getTrueTypeFile();
    TTF_Font* fill = FontCache::getInstance()->getTrueType(path, size, 0);
    if (!fill) {
        return;
    }
    if (!renderer.needsPixels()) {
        // The same texture, of the picture's size, without drawing the glyphs nobody will read.
        _texture = renderer.createTextureOfSize(width, height);
        if (_texture) {
            _texture->retain();
        }
        return;
    }
    TTF_Font* stroke =
        _outlineWidth > 0 ? FontCache::getInstance()->getTrueType(path, size, _outlineWidth) : nullptr;
    const int lineSkip = TTF_FontLineSkip(fill);
    const int textHeight = lineSkip * static_cast<int>(_lines.size()) + 2 * _outlineWidth;
    int top = 0;  // pixel rows from the top of the picture
    // The counterpart of `textTop`, counted in rows from the upper edge: text 40 high in a picture
    // of 100 starts at row 0, 30 or 60. Text taller than the picture can give a negative row,
    // which `blendOver` cuts off.
    if (_vAlignment == TextVAlignment::CENTER) {
        top = (height - textHeight) / 2;
    } else if (_vAlignment == TextVAlignment::BOTTOM) {
        top = height - textHeight;
    }
    // All zero means transparent, so only the glyphs and their stroke show.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 0; i < _lines.size(); ++i) {
        // An empty line has nothing to render but keeps its row, because `y` is counted from the
        // line's index.
        if (_lines[i].empty()) {
            continue;
        }
        const int x =
            static_cast<int>(std::lround(lineStart(_lineWidths[i] + 2.0f * _outlineWidth, box.width)));
        const int y = top + lineSkip * static_cast<int>(i);
        // The stroke goes down first so that the fill lies on top of it.
        if (stroke) {
            if (SDL_Surface* outline =
                    TTF_RenderUTF8_Blended(stroke, _lines[i].c_str(), sdlColor(_outlineColor))) {
                blendOver(pixels, width, height, outline, x, y);
                SDL_FreeSurface(outline);
            }
        }
        if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(fill, _lines[i].c_str(), sdlColor(_textColor))) {
            // The outlined face draws its glyphs larger by the outline on each side, so the fill
            // moves in by that much to sit in the middle.
            blendOver(pixels, width, height, glyphs, x + _outlineWidth, y + _outlineWidth);
            SDL_FreeSurface(glyphs);
        }
    }
    Image image;
    if (image.initWithRawData(pixels.data(), width, height)) {
        _texture = renderer.createTexture(image);
        if (_texture) {
            _texture->retain();
        }
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) {
    if (_kind == Kind::BITMAP) {
        const Color3B& tint = getDisplayedColor();
        // The node's tint and the text colour are multiplied, with 255 as one: 128 and 200 give
        // 100.
        const Color4B color(static_cast<uint8_t>(tint.r * _textColor.r / 255),
                            static_cast<uint8_t>(tint.g * _textColor.g / 255),
                            static_cast<uint8_t>(tint.b * _textColor.b / 255),
                            static_cast<uint8_t>(displayedOpacity * _textColor.a / 255));
        drawQuads(renderer, transform, color);
        return;
    }
    if (_textureDirty) {
        renderTrueType(renderer);
    }
    // The text colour is already in the picture, so only the node's colour and opacity apply here.
    drawQuads(renderer, transform, Color4B(getDisplayedColor(), displayedOpacity));
}

void Label::drawQuads(Renderer& renderer, const AffineTransform& transform, const Color4B& color) {
    if (!_texture || _glyphQuads.empty()) {
        return;
    }
    if (!renderer.buildsVertices()) {
        // The renderer asks for no vertices, so it gets just the counts it would have received, 4
        // vertices and 6 indices a quad.
        const auto quads = static_cast<int>(_glyphQuads.size());
        renderer.drawTriangles(_texture, nullptr, quads * 4, nullptr, quads * 6);
        return;
    }
    // `clear` keeps the room already reserved, so texts up to `GLYPHS_RESERVED` glyphs do not
    // allocate again after the first draw.
    const size_t glyphs = std::max(GLYPHS_RESERVED, _glyphQuads.size());
    _vertices.clear();
    _vertices.reserve(glyphs * 4);
    _indices.clear();
    _indices.reserve(glyphs * 6);
    for (const GlyphQuad& quad : _glyphQuads) {
        const auto base = static_cast<uint16_t>(_vertices.size());
        const Rect& a = quad.area;
        const Rect& uv = quad.uv;
        const Vec2 corners[4] = {{a.getMinX(), a.getMinY()},
                                 {a.getMaxX(), a.getMinY()},
                                 {a.getMinX(), a.getMaxY()},
                                 {a.getMaxX(), a.getMaxY()}};
        // v runs down the image while the box runs up, so the lower corners take the larger v;
        // otherwise the text would stand on its head.
        const Vec2 uvs[4] = {{uv.getMinX(), uv.getMaxY()},
                             {uv.getMaxX(), uv.getMaxY()},
                             {uv.getMinX(), uv.getMinY()},
                             {uv.getMaxX(), uv.getMinY()}};
        for (int k = 0; k < 4; ++k) {
            const Vec2 p = transform.apply(corners[k]);
            _vertices.push_back(Vertex{p.x, p.y, color, uvs[k].x, uvs[k].y});
        }
        // Two triangles share the diagonal between corners 1 and 2. For the third quad `base` is
        // 8, giving 8, 9, 10 and 10, 9, 11.
        for (uint16_t index : {0, 1, 2, 2, 1, 3}) {
            _indices.push_back(static_cast<uint16_t>(base + index));
        }
    }
    renderer.drawTriangles(_texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size()));
}

}  // namespace vh
