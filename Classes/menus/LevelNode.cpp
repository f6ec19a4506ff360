/*
 * Draws one level tile and answers whether a point hits it. init compares the level with
 * Param::stage once, through stateOf, and chooses the parts to add from the result. The tile does
 * not follow later changes of the stage or the saved stars, so it must be created again to show
 * them. The parts are placed around the node's own origin, and the background size that init
 * stores is what countain measures against.
 */
#include "menus/LevelNode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ASprite.h"
#include "core/GameSaveMapping.h"
#include "core/Language.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "data/StageRules.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"

namespace {

constexpr int MAX_STARS = 3;
constexpr float STAR_SPACING = 40.0f;  // design units, times mScaleY
const vh::Vec2 MARKER_AT(85, -90);     // design units, times mScaleY
const vh::Vec2 NUMBER_AT(-70, 60);
const vh::Vec2 CAPTION_AT(20, 40);  // the middle of the caption's one-line box, right of the number
constexpr float CAPTION_WIDTH = 130.0f;
constexpr float BIG_NUMBER_SHRINK = 0.2f;  // numbers above 99 are drawn this much smaller
constexpr int BIG_NUMBER_FROM = 100;
constexpr float CAPTION_SIZE = 24.0f;
const vh::Color3B CAPTION_COLOUR(81, 62, 55);

}  // namespace

LevelNode* LevelNode::create(int level) {
    auto* node = new LevelNode();
    if (!node->init(level)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// With stage 12, level 11 is beaten, 12 is the newest and 13 is locked.
LevelNode::State LevelNode::stateOf(int level, int stage) {
    if (level < stage) {
        return State::BEATEN;
    }
    return level == stage ? State::NEWEST : State::LOCKED;
}

bool LevelNode::init(int n) {
    setFocusKind("level");
    if (!vh::Node::init()) {
        return false;
    }
    const float s = VisRect::mScaleY;
    level = n;
    setName("level" + std::to_string(n));  // how scripts and tools find a level's tile
    state = stateOf(n, Param::stage);

    // A picture that cannot be created is left out and the rest is still built. Without this one
    // the stored size stays 0, and the strict comparisons in countain then let no point hit the
    // tile.
    if (vh::Sprite* background = ASprite::create("levelnodebg.png")) {
        backgroundWidth = background->getContentSize().width;
        backgroundHeight = background->getContentSize().height;
        background->setScale(s);
        addChild(background);
    }
    const int record =
        vh::UserDefault::getInstance()->getIntegerForKey(GameSaveMapping::getStageStarKey(n).c_str(), 0);
    if (state == State::BEATEN) {
        // A saved value out of range is pulled back: 5 shows three stars, -1 shows none.
        stars = std::clamp(record, 0, MAX_STARS);
        for (int i = 0; i < MAX_STARS; ++i) {
            // For i = 0, 1, 2 the offsets are -40, 0 and 40 times s, so the middle star sits on
            // the tile's centre.
            const vh::Vec2 at((static_cast<float>(i) - 1) * STAR_SPACING * s, 0);
            if (vh::Sprite* empty = ASprite::create("mapstar0.png")) {
                empty->setPosition(at);
                empty->setScale(s);
                addChild(empty);
            }
            // The filled star is added after the empty one at the same place, so it covers it.
            if (i < stars) {
                if (vh::Sprite* filled = ASprite::create("mapstar1.png")) {
                    filled->setPosition(at);
                    filled->setScale(s);
                    addChild(filled);
                }
            }
        }
    }
    if (state == State::NEWEST) {
        if (vh::Sprite* marker = ASprite::create("newlevel.png")) {
            // With the anchor in the lower right corner, MARKER_AT is where that corner goes, and
            // the picture extends left and up from it.
            marker->setAnchorPoint(vh::Vec2(1, 0));
            marker->setPosition(MARKER_AT * s);
            marker->setScale(s);
            marker->setName("newlevel");
            addChild(marker);
        }
    }
    // The shrink is subtracted, not multiplied: with s = 1, level 99 is drawn at 1 and level 100
    // at 0.8.
    numberScale = n >= BIG_NUMBER_FROM ? s - BIG_NUMBER_SHRINK : s;
    if (vh::Label* number = vh::Label::createWithBMFont("redlevelnums.fnt", std::to_string(n))) {
        number->setPosition(NUMBER_AT * s);
        number->setScale(numberScale);
        addChild(number);
    }
    if (state != State::LOCKED) {
        const char* key = StageRules::isBossStage(n) ? "DaBoShouRen" : "XiaoBoShouRen";
        vh::Label* caption = vh::Label::createWithSystemFont(Language::getInstance()->getStringByKey(key),
                                                             "Arial", CAPTION_SIZE);
        caption->setColor(CAPTION_COLOUR);
        // Only the width is fixed; the limit of one line below keeps a long text from wrapping
        // downwards.
        caption->setDimensions(CAPTION_WIDTH, 0);
        caption->setMaxLineCount(1);
        caption->setHorizontalAlignment(vh::TextHAlignment::CENTER);
        caption->setScale(s);
        caption->setPosition(CAPTION_AT * s);
        addChild(caption);
    }
    return true;
}

bool LevelNode::press(const vh::Vec2& point) const {
    return countain(point.x, point.y);
}

bool LevelNode::countain(float x, float y) const {
    // Worked out at each call because the tile moves with its page; a stored screen position would
    // be wrong after a page turn.
    const vh::Vec2 at = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    return std::fabs(x - at.x) < backgroundWidth / 2 && std::fabs(y - at.y) < backgroundHeight / 2;
}
