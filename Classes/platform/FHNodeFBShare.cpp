/*
 * Builds a node around one button; a finished touch, while logged in, opens the share dialog and
 * then writes the save flag.
 */
#include "platform/FHNodeFBShare.h"

#include "core/GameSaveManage.h"
#include "core/Language.h"
#include "platform/MetaSocial.h"
#include "platform/SocialSettings.h"
#include "vh/ui/Button.h"

// A node whose init failed was never autoreleased, so it is deleted here and the caller gets null.
FHNodeFBShare* FHNodeFBShare::create() {
    auto* node = new FHNodeFBShare();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool FHNodeFBShare::init() {
    if (!vh::Node::init()) {
        return false;
    }
    setName("FHNodeFBShare");
    auto* button = vh::ui::Button::create(Language::localizedImageName("btnShareFacebook.png"));
    button->setName("btnShare");
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) { btnShareEvent(sender, type); });
    addChild(button);
    return true;
}

void FHNodeFBShare::btnShareEvent(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED || !MetaSocial::FB_isLoggedIn()) {
        return;
    }
    // No callback is passed because nothing here depends on the reply; the flag below is set
    // without waiting for it.
    MetaSocial::FB_share(SocialSettings::get(SocialSettings::SHARE_TEXT), nullptr);
    GameSaveManage::getInstance()->setNoADAfterShare(true);
}
