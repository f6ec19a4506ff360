/*
 * Collects a yes or no from a tap, the back key or a game-loop deadline and passes it to the
 * stored callback. The three routes meet in answer, which runs the callback and then takes the
 * card off its parent. Hit tests use the rectangles that addAnswerButtons stores, in the same card
 * space as the tap locations.
 */
#include "AnswerCard.h"

#include "vh/platform/AppRunner.h"

void AnswerCard::addAnswerButtons(const std::string& yesText, const vh::Color4B& yesColour,
                                  const vh::Vec2& yesCentre, const std::string& noText,
                                  const vh::Color4B& noColour, const vh::Vec2& noCentre,
                                  const vh::Size& buttonSize, float fontSize) {
    // Centre and size become a corner rectangle: a 200 by 64 button centred at (300, 100) starts
    // at (200, 68).
    _yesRect = vh::Rect(yesCentre.x - buttonSize.width / 2, yesCentre.y - buttonSize.height / 2,
                        buttonSize.width, buttonSize.height);
    _noRect = vh::Rect(noCentre.x - buttonSize.width / 2, noCentre.y - buttonSize.height / 2,
                       buttonSize.width, buttonSize.height);
    // Keys and gamepads answer too: the focus rests on the boxes, the yes one first.
    addButton(yesText, yesColour, _yesRect, fontSize)->setFocusDefault(true);
    addButton(noText, noColour, _noRect, fontSize);
}

vh::LayerColor* AnswerCard::addButton(const std::string& text, const vh::Color4B& colour,
                                      const vh::Rect& rect, float fontSize) {
    vh::Vec2 centre(rect.getMidX(), rect.getMidY());
    vh::LayerColor* box = addBox(colour, centre, rect.size);
    box->setFocusKind("button");
    addText(text, fontSize, vh::Color3B::WHITE, centre);
    return box;
}

void AnswerCard::answerAutomatically(bool confirm, long afterMs) {
    vh::AppRunner* runner = vh::AppRunner::getInstance();
    if (!runner) {
        return;
    }
    _autoConfirm = confirm;
    // The deadline is absolute: asked at 2000 ms with a delay of 500, the first update at or past
    // 2500 answers.
    _autoAnswerAtMs = runner->getGameLoopMs() + afterMs;
    scheduleUpdate();
}

void AnswerCard::update(float) {
    vh::AppRunner* runner = vh::AppRunner::getInstance();
    if (runner && _autoAnswerAtMs >= 0 && runner->getGameLoopMs() >= _autoAnswerAtMs) {
        answer(_autoConfirm);
    }
}

void AnswerCard::onTap(const vh::Vec2& location) {
    if (_yesRect.containsPoint(location)) {
        answer(true);
    } else if (_noRect.containsPoint(location)) {
        answer(false);
    }
}

void AnswerCard::onBack() {
    answer(false);
}

void AnswerCard::answer(bool confirmed) {
    if (!_answer) {
        return;
    }
    Answer answer = std::move(_answer);
    // Emptied before the call, so an answer that arrives during the callback returns early; a
    // moved-from std::function has no specified value, hence the explicit reset. Removal comes
    // last because it may drop the final reference to the card.
    _answer = nullptr;
    unscheduleUpdate();
    answer(confirmed);
    removeFromParent();
}
