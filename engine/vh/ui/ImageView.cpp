/*
 * Shows one picture through a child sprite and gives the widget that sprite's size. init makes the
 * sprite, so it has to run before loadTexture, as create does.
 */
#include "vh/ui/ImageView.h"

#include "vh/base/Log.h"
#include "vh/scene/Sprite.h"
#include "vh/scene/SpriteFrameCache.h"

namespace vh::ui {

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    auto* view = new ImageView();
    view->init();
    if (!name.empty()) {
        view->loadTexture(name, type);
    }
    view->autorelease();
    return view;
}

bool ImageView::init() {
    if (!Widget::init()) {
        return false;
    }
    _image = Sprite::create();
    addChild(_image);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) {
            logError("SPRITEFRAME: [%s] not found", name.c_str());
            return;
        }
        _image->setSpriteFrame(frame);
    } else {
        _image->setTexture(name);
    }
    // Read after the sprite has taken its new picture; the sprite is then centred on the widget's
    // updated size.
    setContentSize(_image->getContentSize());
    _image->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

}  // namespace vh::ui
