#pragma once

#include <functional>
#include <string>
#include <vector>

#include "HostCard.h"

// The desktop's stand-in for the social network's own sheets (sign in, share): a dimmed screen with a
// panel holding a title, up to MAX_LINES lines of text and two buttons, confirm and decline; the back
// key declines. Like the purchase card it answers exactly once: the first confirm, decline, back key
// or automatic answer calls the answer callback and removes the card.
class SocialCard : public HostCard {
  public:
    static constexpr size_t MAX_LINES = 5;
    static constexpr size_t MAX_LINE_LENGTH = 80;  // characters; longer lines end in "..."

    struct Content {
        std::string title;
        std::vector<std::string> lines;  // shown in order; past MAX_LINES they are left out
        std::string confirmText;
        std::string declineText;
    };
    using Answer = std::function<void(bool confirmed)>;

    // A card showing content that calls answer once; auto-released, null when it cannot be made.
    static SocialCard* create(const Content& content, Answer answer);

    // Makes the card answer by itself once afterMs ms of the automation core's game-loop time have
    // passed (headless runs); without an initialised core it waits for the player.
    void answerAutomatically(bool confirm, long afterMs);

    // The buttons, card space (design units).
    vh::Rect getConfirmRect() const { return _confirmRect; }
    vh::Rect getDeclineRect() const { return _declineRect; }
    // The texts shown, title first (for tests).
    const std::vector<std::string>& getShownTexts() const { return _shown; }

    void update(float dt) override;

  protected:
    void onTap(const vh::Vec2& location) override;
    void onBack() override;

  private:
    SocialCard() = default;
    bool init(const Content& content, Answer answer);
    void addButton(const std::string& text, const vh::Color4B& colour, const vh::Rect& rect);
    void addShownText(const std::string& text, float fontSize, const vh::Vec2& centre);
    void answer(bool confirmed);

    Answer _answer;  // emptied once called
    vh::Rect _confirmRect;
    vh::Rect _declineRect;
    std::vector<std::string> _shown;
    bool _autoConfirm = false;
    long _autoAnswerAtMs = -1;  // game-loop ms of the automatic answer; -1 = none
};
