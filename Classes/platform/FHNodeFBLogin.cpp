/*
 * Builds a node around one button and turns a finished touch on it into a login request, made only
 * while the manager reports no login.
 */
#include "platform/FHNodeFBLogin.h"

#include "core/Language.h"
#include "platform/FacebookManager.h"
#include "platform/MetaSocial.h"
#include "vh/ui/Button.h"

// Until autorelease the node belongs to this function alone, so a failed init deletes it directly.
FHNodeFBLogin* FHNodeFBLogin::create() {
    auto* node = new FHNodeFBLogin();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool FHNodeFBLogin::init() {
    if (!vh::Node::init()) {
        return false;
    }
    setName("FHNodeFBLogin");
    auto* button = vh::ui::Button::create(Language::localizedImageName("btnSignintoFacebook.png"));
    button->setName("btnLogin");
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) { btnLoginEvent(sender, type); });
    addChild(button);
    return true;
}

void FHNodeFBLogin::btnLoginEvent(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    FacebookManager* manager = FacebookManager::getInstance();
    if (!manager->isFacebookLogin()) {
        // The manager supplies the callback, so the reply reaches it even when this node is gone.
        MetaSocial::FB_login(manager->loginCallBack());
    }
}
