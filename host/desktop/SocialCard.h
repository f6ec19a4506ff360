#pragma once

#include <string>
#include <vector>

#include "AnswerCard.h"

// The desktop's stand-in for the social network's own sheets (sign in, share): a dimmed screen with a
// panel holding a title, up to MAX_LINES lines of text and two buttons, confirm and decline; the back
// key declines. It answers once, as every AnswerCard does.
class SocialCard : public AnswerCard {
  public:
    static constexpr size_t MAX_LINES = 5;
    static constexpr size_t MAX_LINE_LENGTH = 80;  // characters; longer lines end in "..."

    struct Content {
        std::string title;
        std::vector<std::string> lines;  // shown in order; past MAX_LINES they are left out
        std::string confirmText;
        std::string declineText;
    };
    // A card showing content that calls answer once; auto-released, null when it cannot be made.
    static SocialCard* create(const Content& content, Answer answer);

    // The buttons, card space (design units).
    vh::Rect getConfirmRect() const { return getYesRect(); }
    vh::Rect getDeclineRect() const { return getNoRect(); }
    // The texts shown, title first (for tests).
    const std::vector<std::string>& getShownTexts() const { return _shown; }

  private:
    SocialCard() = default;
    bool init(const Content& content, Answer answer);
    void addShownText(const std::string& text, float fontSize, const vh::Vec2& centre);

    std::vector<std::string> _shown;
};
