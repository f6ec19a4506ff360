#pragma once

#include <functional>
#include <string>

#include "HostCard.h"

// A host card that asks one yes/no question of the player: two buttons (yes on the left) and the back
// key, which says no. It answers exactly once: the first button, back key or automatic answer calls the
// answer callback and removes the card; later taps find no card. Subclasses lay out the question and
// place the buttons with addAnswerButtons.
class AnswerCard : public HostCard {
  public:
    using Answer = std::function<void(bool confirmed)>;

    // Makes the card answer by itself (yes or no) once afterMs ms of the automation core's game-loop
    // time have passed (headless runs); without an initialised core it waits for the player.
    void answerAutomatically(bool confirm, long afterMs);

    void update(float dt) override;

  protected:
    // Keeps `answer` (called once, later) for this card.
    void setAnswer(Answer answer) { _answer = std::move(answer); }
    // Puts the yes and no buttons (colour, label of fontSize points) centred at yesCentre and noCentre, each
    // buttonSize large (design units, card space).
    void addAnswerButtons(const std::string& yesText, const vh::Color4B& yesColour, const vh::Vec2& yesCentre,
                          const std::string& noText, const vh::Color4B& noColour, const vh::Vec2& noCentre,
                          const vh::Size& buttonSize, float fontSize);
    // The buttons, card space (design units).
    const vh::Rect& getYesRect() const { return _yesRect; }
    const vh::Rect& getNoRect() const { return _noRect; }

    void onTap(const vh::Vec2& location) override;
    void onBack() override;

  private:
    // A box with its text that the focus can rest on; returns the box (a plain link).
    vh::LayerColor* addButton(const std::string& text, const vh::Color4B& colour, const vh::Rect& rect,
                              float fontSize);
    void answer(bool confirmed);

    Answer _answer;  // emptied once called
    vh::Rect _yesRect;
    vh::Rect _noRect;
    bool _autoConfirm = false;
    long _autoAnswerAtMs = -1;  // game-loop ms of the automatic answer; -1 = none
};
