#pragma once

#include <functional>
#include <string>

#include "HostCard.h"

// The desktop's stand-in for the store's purchase sheet: a dimmed screen with a panel naming the
// product, its price and the amount, and two buttons, Buy and Cancel; the back key cancels.
// The card answers exactly once: the first Buy, Cancel, back key or automatic answer calls the answer
// callback and removes the card; later taps find no card.
class PurchaseCard : public HostCard {
  public:
    struct Request {
        std::string productId;
        float price = 0;       // as the game passes it, in the store's currency
        int amount = 0;        // gold or magic stones
        int currencyFlag = 0;  // 0 gold, 1 magic stones
    };
    using Answer = std::function<void(bool confirmed)>;

    // A card for request that calls answer once; auto-released, null when it cannot be made.
    static PurchaseCard* create(const Request& request, Answer answer);

    // Makes the card answer by itself (confirm or decline) once afterMs ms of the automation core's
    // game-loop time have passed (headless runs); without an initialised core it waits for the player.
    void answerAutomatically(bool confirm, long afterMs);

    // The buttons, card space (design units).
    vh::Rect getBuyRect() const { return _buyRect; }
    vh::Rect getCancelRect() const { return _cancelRect; }

    void update(float dt) override;

  protected:
    void onTap(const vh::Vec2& location) override;
    void onBack() override;

  private:
    PurchaseCard() = default;
    bool init(const Request& request, Answer answer);
    void addButton(const std::string& text, const vh::Color4B& colour, const vh::Rect& rect);
    void answer(bool confirmed);

    Answer _answer;  // emptied once called
    vh::Rect _buyRect;
    vh::Rect _cancelRect;
    bool _autoConfirm = false;
    long _autoAnswerAtMs = -1;  // game-loop ms of the automatic answer; -1 = none
};
