#pragma once

#include <string>

#include "AnswerCard.h"

// The desktop's stand-in for the store's purchase sheet: a dimmed screen with a panel naming the
// product, its price and the amount, and two buttons, Buy and Cancel; the back key cancels.
// It answers once, as every AnswerCard does.
class PurchaseCard : public AnswerCard {
  public:
    struct Request {
        std::string productId;
        float price = 0;       // as the game passes it, in the store's currency
        int amount = 0;        // gold or magic stones
        int currencyFlag = 0;  // 0 gold, 1 magic stones
    };
    // A card for request that calls answer once; auto-released, null when it cannot be made.
    static PurchaseCard* create(const Request& request, Answer answer);

    // The buttons, card space (design units).
    vh::Rect getBuyRect() const { return getYesRect(); }
    vh::Rect getCancelRect() const { return getNoRect(); }

  private:
    PurchaseCard() = default;
    bool init(const Request& request, Answer answer);
};
