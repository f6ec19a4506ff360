/*
 * Builds a test screen of system-font text, bitmap-font numbers and one particle burst for each
 * kind, with captions on the last two. create calls init, which adds the parts from the background
 * up and gives up at the first bitmap font or burst that cannot be made. A complete scene
 * schedules its update, which passes the frame time to the bursts kept in _bursts. The labels are
 * aligned and positioned through placed.
 */
#include "debug/ShowcaseScene.h"

#include <cstdio>

#include "battle/TrackBeginEffect.h"
#include "core/Language.h"
#include "core/ParticleManager.h"
#include "vh/base/Log.h"
#include "vh/scene/LayerColor.h"
#include "vh/text/Label.h"

namespace {

const vh::Color4B BACKGROUND(20, 24, 32, 255);
const vh::Color3B CAPTION_COLOR(150, 156, 170);
const vh::Color3B CJK_COLOR(255, 226, 140);
const vh::Color3B SPELLS_COLOR(150, 220, 255);
constexpr const char* FONT_NAME = "Arial";  // any name: the engine maps it to the shipped fonts
constexpr float TEXT_SIZE = 40;             // font pixels = design units
constexpr float CAPTION_SIZE = 22;
constexpr float CAPTION_X = 40;
constexpr float BURST_CAPTION_DROP = 60;  // caption below its burst, design units

constexpr const char* LATIN_TEXT = "Volleyhold - Hold the wall! 0123456789";
constexpr const char* CJK_TEXT = "兽人来袭！守住城墙，陨石天降";
// The names shown come from Language at run time, unlike the two fixed texts above.
constexpr const char* SPELL_KEYS[] = {"YunShiTianJiang", "LeiJiShu", "JingJiQiang", "ShiQiangShu"};
constexpr const char* SPELL_SEPARATOR = " / ";
constexpr const char* BITMAP_TEXT = "1234567890  3/8";
constexpr const char* TRAIL_PARTICLES = "game_item.plist";

// `label` with its left edge at x (or its centre, when centred), vertically centred on y.
vh::Label* placed(vh::Label* label, float x, float y,
                  vh::TextHAlignment alignment = vh::TextHAlignment::LEFT) {
    const bool centred = alignment == vh::TextHAlignment::CENTER;
    label->setHorizontalAlignment(alignment);
    // The anchor goes with the alignment: 0 puts the label's left edge on x, 0.5 its middle,
    // whatever its width.
    label->setAnchorPoint(vh::Vec2(centred ? 0.5f : 0.0f, 0.5f));
    label->setPosition(x, y);
    return label;
}

std::string spellNames() {
    std::string names;
    for (const char* key : SPELL_KEYS) {
        // The separator goes in front of each name but the first, giving "a / b / c / d" with none
        // at the end.
        names += (names.empty() ? "" : SPELL_SEPARATOR) + Language::getInstance()->getStringByKey(key);
    }
    return names;
}

}  // namespace

ShowcaseScene* ShowcaseScene::create() {
    auto* scene = new ShowcaseScene();
    if (!scene->init()) {
        // Deleted directly because autorelease has not been called yet; once it has, the caller
        // must not delete the scene.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool ShowcaseScene::init() {
    if (!vh::Scene::init()) {
        return false;
    }
    addChild(vh::LayerColor::create(BACKGROUND));
    addTextLines();
    if (!addBitmapNumbers() || !addBursts()) {
        return false;
    }
    // Comes last, so a scene that failed to build is not scheduled.
    scheduleUpdate();
    return true;
}

void ShowcaseScene::addCaption(const std::string& text, float x, float y, vh::TextHAlignment alignment) {
    vh::Label* caption = vh::Label::createWithSystemFont(text, FONT_NAME, CAPTION_SIZE);
    caption->setColor(CAPTION_COLOR);
    addChild(placed(caption, x, y, alignment));
}

void ShowcaseScene::addTextLines() {
    addChild(placed(vh::Label::createWithSystemFont(LATIN_TEXT, FONT_NAME, TEXT_SIZE), CAPTION_X, LATIN_Y));
    vh::Label* cjk = vh::Label::createWithSystemFont(CJK_TEXT, FONT_NAME, TEXT_SIZE);
    cjk->setColor(CJK_COLOR);
    addChild(placed(cjk, CAPTION_X, CJK_Y));
    vh::Label* spells = vh::Label::createWithSystemFont(spellNames(), FONT_NAME, TEXT_SIZE);
    spells->setColor(SPELLS_COLOR);
    addChild(placed(spells, CAPTION_X, SPELLS_Y));
}

bool ShowcaseScene::addBitmapNumbers() {
    float y = FIRST_BITMAP_Y;
    for (const char* font : BITMAP_FONTS) {
        vh::Label* number = vh::Label::createWithBMFont(font, BITMAP_TEXT);
        // Checked before placed, which would dereference a null label.
        if (number == nullptr) {
            vh::logError("SHOWCASE: bitmap font [%s] cannot be loaded", font);
            return false;
        }
        addCaption(font, CAPTION_X, y, vh::TextHAlignment::LEFT);
        addChild(placed(number, BITMAP_X, y));
        y -= BITMAP_STEP_Y;
    }
    return true;
}

bool ShowcaseScene::addBursts() {
    // The battle loads the trail particles on its way in; a harmless repeat when it already did.
    ParticleManager::getInstance()->AddPlistData(TRAIL_PARTICLES);
    for (int kind = 0; kind < BURST_KINDS; ++kind) {
        // The kinds stand in a row: kind 0 at FIRST_BURST_X, kind 2 two steps further on.
        const float x = FIRST_BURST_X + BURST_STEP_X * static_cast<float>(kind);
        TrackBeginEffect* burst = TrackBeginEffect::create(vh::Vec2(x, BURST_Y), kind);
        if (burst == nullptr) {
            vh::logError("SHOWCASE: particle description [%s] cannot be loaded", TRAIL_PARTICLES);
            return false;
        }
        addChild(burst);
        // update needs the burst's own type, so the pointer is kept beside the child list; a burst
        // removed from the scene must leave this list too.
        _bursts.push_back(burst);
        const vh::Color4F c = TrackBeginEffect::startColorOf(kind);
        char caption[48];
        // Turns colour parts of 0 to 1 into 0 to 255, adding 0.5 so that the cast rounds: 0.5 *
        // 255 = 127.5 becomes 128, not 127. With a one-digit kind and three-digit parts the text
        // takes 20 characters, well within the buffer.
        std::snprintf(caption, sizeof caption, "kind %d\n%d, %d, %d", kind,
                      static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                      static_cast<int>(c.b * 255 + 0.5f));
        addCaption(caption, x, BURST_Y - BURST_CAPTION_DROP, vh::TextHAlignment::CENTER);
    }
    return true;
}

void ShowcaseScene::update(float dt) {
    // Bursts get the same dt in the order of their kinds.
    for (TrackBeginEffect* burst : _bursts) {
        burst->update(dt);
    }
}
