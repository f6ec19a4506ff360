/*
 * Takes a snapshot of the engine's screen geometry and derives anchor points and layout scale
 * factors from it. The anchors and getVisibleRect refresh the whole snapshot first, while the
 * scaling functions and the remaining getters use what the last refresh left. Those give zero
 * until lazyInit has run, and after a screen change they stay stale until it runs again.
 */
#include "core/VisRect.h"

#include <algorithm>

#include "vh/platform/GLView.h"
#include "vh/scene/Director.h"

vh::Rect VisRect::s_visibleRect;
vh::Size VisRect::mDesignSize;
vh::Size VisRect::mVisibleSize;
vh::Vec2 VisRect::mOriginPoint;
vh::Size VisRect::mWinsize;
vh::Size VisRect::mFrameSize;
float VisRect::mCameraWidth = 0;
float VisRect::mCameraHeight = 0;
float VisRect::mScaleX = 0;
float VisRect::mScaleY = 0;
float VisRect::_scaleX = 0;
float VisRect::_scaleY = 0;
float VisRect::_scaleMin = 0;

// Despite its name it recomputes on every call, with no check for earlier work. A window size of
// 1024 x 576 gives mScaleX 1, mScaleY 0.75 and _scaleMin 0.75.
void VisRect::lazyInit() {
    vh::Director* director = vh::Director::getInstance();
    vh::GLView* view = director->getOpenGLView();
    s_visibleRect = view != nullptr ? view->getVisibleRect() : vh::Rect::ZERO;
    mDesignSize = view != nullptr ? view->getDesignResolutionSize() : vh::Size::ZERO;
    mFrameSize = view != nullptr ? view->getFrameSize() : vh::Size::ZERO;
    mVisibleSize = director->getVisibleSize();
    mOriginPoint = director->getVisibleOrigin();
    mWinsize = director->getWinSize();
    mCameraWidth = mWinsize.width;
    mCameraHeight = mWinsize.height;
    mScaleX = mCameraWidth / REFERENCE_WIDTH;
    mScaleY = mCameraHeight / REFERENCE_HEIGHT;
    _scaleX = mScaleX;
    _scaleY = mScaleY;
    _scaleMin = std::min(_scaleX, _scaleY);
}

// With a visible rectangle at (0, 96) of size 1024 x 576, the fractions (0.5, 1) give (512, 672),
// the middle of the top edge.
vh::Vec2 VisRect::pointAt(float fractionX, float fractionY) {
    lazyInit();
    const vh::Rect& r = s_visibleRect;
    return {r.origin.x + r.size.width * fractionX, r.origin.y + r.size.height * fractionY};
}

vh::Vec2 VisRect::left() {
    return pointAt(0, 0.5f);
}

vh::Vec2 VisRect::right() {
    return pointAt(1, 0.5f);
}

vh::Vec2 VisRect::top() {
    return pointAt(0.5f, 1);
}

vh::Vec2 VisRect::bottom() {
    return pointAt(0.5f, 0);
}

vh::Vec2 VisRect::center() {
    return pointAt(0.5f, 0.5f);
}

vh::Vec2 VisRect::leftTop() {
    return pointAt(0, 1);
}

vh::Vec2 VisRect::rightTop() {
    return pointAt(1, 1);
}

vh::Vec2 VisRect::leftBottom() {
    return pointAt(0, 0);
}

vh::Vec2 VisRect::rightBottom() {
    return pointAt(1, 0);
}

// The reference is to the shared static, so a later refresh changes what a caller sees through it;
// copy the rectangle to keep the old value.
const vh::Rect& VisRect::getVisibleRect() {
    // Like the anchors, the rectangle is of the screen as it is now, not as of the last anchor call.
    lazyInit();
    return s_visibleRect;
}

float VisRect::getSceneX(float v) {
    return _scaleX * v;
}

float VisRect::getSceneY(float v) {
    return _scaleY * v;
}

// Using the smaller factor for both dimensions of an item keeps its shape and stops it from
// outgrowing the tighter axis.
float VisRect::genSceneLength(float v) {
    return _scaleMin * v;
}

const vh::Size& VisRect::getVisibleSize() {
    return mVisibleSize;
}

const vh::Vec2& VisRect::getOriginPoint() {
    return mOriginPoint;
}

const vh::Size& VisRect::getWinsize() {
    return mWinsize;
}

float VisRect::getScaleX() {
    return mScaleX;
}

float VisRect::getScaleY() {
    return mScaleY;
}
