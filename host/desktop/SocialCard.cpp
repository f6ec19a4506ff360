/*
 * Fits caller-supplied text into a fixed panel, working from the header downwards and placing the
 * buttons from the bottom edge up. Each line is shortened first and then given a font size, and
 * the final wording is also recorded in _shown. Answering is left to AnswerCard.
 */
#include "SocialCard.h"

#include <algorithm>

namespace {

constexpr vh::Color4B DIM(0, 0, 0, 170);
constexpr vh::Color4B PANEL(236, 240, 248, 255);
constexpr vh::Color4B HEADER(59, 89, 152, 255);  // the network's blue, as on the title's buttons
constexpr vh::Color4B CONFIRM(59, 89, 152, 255);
constexpr vh::Color4B DECLINE(150, 150, 160, 255);
constexpr vh::Color3B INK(30, 34, 48);
constexpr float PANEL_WIDTH = 640;          // design units
constexpr float PANEL_HEIGHT = 420;         // design units
constexpr float HEADER_HEIGHT = 70;         // design units
constexpr float LINE_STEP = 42;             // design units between text lines
constexpr float BUTTON_WIDTH = 220;         // design units
constexpr float BUTTON_HEIGHT = 64;         // design units
constexpr float FULL_SIZE_CHARACTERS = 46;  // characters of a line that fit the panel at full size
constexpr float MIN_FONT_SIZE = 14;         // points

std::string shortened(const std::string& line) {
    if (line.size() <= SocialCard::MAX_LINE_LENGTH) {
        return line;
    }
    // The dots count towards the limit: a line of 81 or more becomes its first 77 plus "...", 80
    // in total.
    return line.substr(0, SocialCard::MAX_LINE_LENGTH - 3) + "...";
}

// Long lines (a store link) get a smaller font so that they stay inside the panel.
float fontSizeFor(const std::string& line, float size) {
    // At size 28, a line of 56 gets 28 * 46 / 56 = 23 points; up to 46 keeps the full size. The
    // lower bound of 1 avoids dividing by zero for an empty line.
    const float fits = size * FULL_SIZE_CHARACTERS / static_cast<float>(std::max<size_t>(line.size(), 1));
    return std::max(MIN_FONT_SIZE, std::min(size, fits));
}

}  // namespace

SocialCard* SocialCard::create(const Content& content, Answer answer) {
    auto* card = new SocialCard();
    if (!card->init(content, std::move(answer))) {
        card->release();
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool SocialCard::init(const Content& content, Answer answer) {
    if (!initCard(DIM)) {
        return false;
    }
    setAnswer(std::move(answer));
    vh::Vec2 c = getCentre();
    addBox(PANEL, c, vh::Size(PANEL_WIDTH, PANEL_HEIGHT));
    const float headerY = c.y + PANEL_HEIGHT / 2 - HEADER_HEIGHT / 2;
    addBox(HEADER, vh::Vec2(c.x, headerY), vh::Size(PANEL_WIDTH, HEADER_HEIGHT));
    // The title is recorded by hand because addShownText would draw it in INK, not in white.
    _shown.push_back(content.title);
    addText(content.title, 32, vh::Color3B::WHITE, vh::Vec2(c.x, headerY));
    // This gives c.y + 111 for the first line; with a step of 42 the fifth sits at c.y - 57, clear
    // of the buttons, whose top is at c.y - 122.
    float y = headerY - HEADER_HEIGHT / 2 - LINE_STEP / 2 - 8;
    for (size_t i = 0; i < content.lines.size() && i < MAX_LINES; ++i) {
        const std::string line = shortened(content.lines[i]);
        addShownText(line, fontSizeFor(line, i == 0 ? 28 : 22), vh::Vec2(c.x, y));
        y -= LINE_STEP;
    }
    const float buttonY = c.y - PANEL_HEIGHT / 2 + 24 + BUTTON_HEIGHT / 2;
    addAnswerButtons(content.confirmText, CONFIRM, vh::Vec2(c.x - 140, buttonY), content.declineText, DECLINE,
                     vh::Vec2(c.x + 140, buttonY), vh::Size(BUTTON_WIDTH, BUTTON_HEIGHT), 28);
    return true;
}

void SocialCard::addShownText(const std::string& text, float fontSize, const vh::Vec2& centre) {
    _shown.push_back(text);
    addText(text, fontSize, INK, centre);
}
