#pragma once

#include <string>
#include <vector>

#include "vh/base/Types.h"
#include "vh/render/Renderer.h"
#include "vh/scene/Node.h"
#include "vh/text/TextHAlignment.h"
#include "vh/text/TextVAlignment.h"

namespace vh {

class BMFontConfiguration;
class Texture2D;

// A node showing text, anchored at its centre by default. Three kinds:
// - system font: any font name; drawn with the shipped "fonts/DejaVuSans.ttf", or "fonts/wqy-microhei.ttc"
//   when the text holds CJK characters;
// - TrueType: the given font file (the shipped fonts when it is missing, or for CJK text);
// - bitmap font: an AngelCode text ".fnt" with its page image, one textured quad per glyph, all drawn in
//   one batch (glyphs of pages other than 0 are not shown).
// The content size follows the text at once (design units = font pixels). A label given a box fits its
// text into it the way a reader expects: it wraps at the box's width, and when the lines are still too
// tall for the box, or a word is wider than the box, it draws the text smaller (down to
// MIN_FIT_SCALE of its size); it never draws past the box. TrueType text is rendered to a
// texture at the next draw after the text, font, size, colour, box or outline changed, never for a change
// of the node's colour or opacity, which tint the result.
class Label : public Node {
  public:
    // Auto-released; null never (a font that cannot be opened gives an empty label and a log line).
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // Null (with a "LABEL:" log line) when the font file is missing or malformed. `maxLineWidth` > 0
    // wraps lines at that width.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0);
    ~Label() override;

    // --- text ---
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Colour of the glyphs (TrueType: rendered in; bitmap font: multiplied with the page image).
    void setTextColor(const Color4B& color);
    // Font pixel size of system-font and TrueType labels.
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _fontSize; }
    // Font name of a system-font label (kept only for reading back: every name maps to the shipped fonts).
    void setSystemFontName(const std::string& name) { _fontName = name; }
    const std::string& getSystemFontName() const { return _fontName; }

    // --- layout ---
    // Smallest share of the font size a label shrinks its text to when fitting it into its box; text
    // that does not fit even then is cut off at the box.
    static constexpr float MIN_FIT_SCALE = 0.3f;

    // A fixed box (design units): a width > 0 wraps lines at it, a height > 0 fixes the height; text
    // that does not fit is drawn smaller. 0 lets that side follow the text.
    void setDimensions(float width, float height);
    // At most `count` lines in the box (0: as many as the height holds): a one-line label given a width
    // shrinks its text rather than wrapping it.
    void setMaxLineCount(int count);
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    // Extra space after every glyph, design units (bitmap fonts only).
    void setAdditionalKerning(float space);
    // A stroke of `width` pixels around the glyphs in `color` (TrueType only); width 0 removes it.
    void enableOutline(const Color4B& color, int width);

    // Full path of the TrueType font file the text is drawn with ("" for bitmap fonts).
    std::string getTrueTypeFile() const;
    // Lines as laid out, after wrapping.
    const std::vector<std::string>& getLines() const { return _lines; }
    // The share of the font size the text is drawn at: 1, or less when it was shrunk to fit its box.
    float getFitScale() const { return _fitScale; }
    // Where the lines are drawn, in node space (design units): inside the content size.
    const Rect& getTextBounds() const { return _textBounds; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) override;

  private:
    enum class Kind { SYSTEM, TRUETYPE, BITMAP };

    struct GlyphQuad {
        Rect area;  // node space, design units
        Rect uv;    // 0..1, origin top left
    };

    // Glyphs a bitmap label has room for from the start (quads, and vertices for a renderer that takes
    // them), so a counter gaining a digit (gold passing 99) lays out and draws without allocating.
    static constexpr size_t GLYPHS_RESERVED = 16;

    explicit Label(Kind kind);
    static Label* createTrueType(Kind kind, const std::string& text, const std::string& font, float fontSize,
                                 const Size& dimensions, TextHAlignment hAlignment,
                                 TextVAlignment vAlignment);
    // Recomputes the lines and the content size (and bitmap glyph quads) after a change.
    void relayout();
    void layoutBitmap();
    void layoutTrueType();
    void renderTrueType(Renderer& renderer);
    void drawQuads(Renderer& renderer, const AffineTransform& transform, const Color4B& color);
    // Left edge of a line of `lineWidth` inside a box of `boxWidth`, by the horizontal alignment.
    float lineStart(float lineWidth, float boxWidth) const;
    // Top of `textHeight` of lines inside a box of `boxHeight`, node space (y up), by the vertical alignment.
    float textTop(float textHeight, float boxHeight) const;
    // True when the laid-out lines need no smaller text: no word was cut and they are not taller than
    // the box.
    bool fitsBox(bool whole, float textHeight) const;
    // Sets the text bounds from the line widths, each line `lineHeight` tall, plus `padding` around.
    void updateTextBounds(float lineHeight, float padding);
    // Pixel size of the TrueType face drawn at `scale` of the font size.
    int pixelSizeAt(float scale) const;

    Kind _kind;
    std::string _text;
    std::string _fontName;  // system font: as given
    std::string _fontFile;  // TrueType: the font file; bitmap: the .fnt; as given
    float _fontSize = 12;   // pixels
    Color4B _textColor = Color4B::WHITE;
    Color4B _outlineColor = Color4B::BLACK;
    int _outlineWidth = 0;  // pixels
    Size _dimensions;       // 0 = follows the text
    int _maxLineCount = 0;  // 0 = no limit
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    float _additionalKerning = 0;

    std::vector<std::string> _lines;
    std::vector<float> _lineWidths;                    // pixels, without outline, at the fitted size
    float _fitScale = 1;                               // share of the font size drawn
    Rect _textBounds;                                  // node space
    const BMFontConfiguration* _bitmapFont = nullptr;  // plain link into the font cache
    std::vector<GlyphQuad> _glyphQuads;                // bitmap fonts
    Texture2D* _texture = nullptr;  // retained: the bitmap page or the rendered TrueType text
    bool _textureDirty = false;     // TrueType: render again at the next draw
    std::vector<Vertex> _vertices;  // reused every draw
    std::vector<uint16_t> _indices;
};

}  // namespace vh
