#pragma once

#include <string>

#include "vh/scene/LayerColor.h"

// A full-screen card of the desktop host, shown above every scene on the director's notification node.
// While shown it takes every touch (nothing below sees them) and hears the back key before the game.
// Subclasses lay out boxes and texts and decide what a finished tap and the back key do.
class HostCard : public vh::LayerColor {
  public:
    // Puts the card on top of everything; the notification node is made when there is none.
    void show();
    // Keep the back key from the game: its press is swallowed, its release swallowed and passed to
    // onBack (the card answers on the release, so neither half reaches a scene below).
    void onKeyPressed(vh::KeyCode key, vh::Event* event) override;
    void onKeyReleased(vh::KeyCode key, vh::Event* event) override;

  protected:
    // Fills the visible area with background and starts listening; false when the layer cannot be made.
    bool initCard(const vh::Color4B& background);
    // Adds a filled box of size centred at centre (design units, card space); returns it (a plain link).
    vh::LayerColor* addBox(const vh::Color4B& colour, const vh::Vec2& centre, const vh::Size& size);
    // Adds one line of text centred at centre (design units, card space); fontSize in points.
    void addText(const std::string& text, float fontSize, const vh::Color3B& colour, const vh::Vec2& centre);
    // The centre of the visible area, card space.
    vh::Vec2 getCentre() const;

    // A touch that began and ended on the card; location in design units, card space.
    virtual void onTap(const vh::Vec2& location) = 0;
    // The back key while the card is shown.
    virtual void onBack() = 0;
};
