#pragma once

#include <string>

#include "vh/scene/Layer.h"
#include "vh/ui/Widget.h"

namespace vh {
class Ref;
}

// The shop tab of the research hub: six currency packs (three of gold, three of magic stones), each a
// board and a buy button. A press only asks the host app to sell the pack; nothing is granted or
// remembered here. The currency arrives later, only through the host's setGold / setDiamond, and the
// hub shows it on its next frame.
class ShopItemZone : public vh::Layer {
  public:
    // One pack: its button name, product id, price as passed to the host, amount and currency flag.
    struct Pack {
        const char* buttonName;
        const char* productId;
        float price;
        int amount;
        int currencyFlag;  // 0 gold, 1 magic stones
    };
    static constexpr int PACK_COUNT = 6;

    // Auto-released; null when init fails.
    static ShopItemZone* create();
    bool init() override;

    // The one callback of all six buttons, told apart by the button's name: on touch-ended plays the
    // click and sends the pack's purchase request; another name plays the click only.
    void TouchEvent_ShopBt1(vh::Ref* sender, vh::ui::Widget::TouchEventType type);

    // The pack of button `name`, or null.
    static const Pack* packOf(const std::string& name);
    static const Pack& pack(int i);

  private:
    ShopItemZone() = default;
};
