#pragma once

#include "vh/base/Types.h"

// The real design area the engine gives under the fixed-width policy, its anchor points and the scale
// factors by which layout written for the 1024 x 768 reference is adjusted: x values are used as they
// are, y values are multiplied by mScaleY, lengths that keep their proportions by _scaleMin.
// All members static; main thread only.
class VisRect {
  public:
    VisRect() = delete;

    // Recomputes every member from the engine's view and director (all zero without a view).
    static void lazyInit();

    // Anchors of the visible rectangle, design units; each recomputes first.
    static vh::Vec2 left();
    static vh::Vec2 right();
    static vh::Vec2 top();
    static vh::Vec2 bottom();
    static vh::Vec2 center();
    static vh::Vec2 leftTop();
    static vh::Vec2 rightTop();
    static vh::Vec2 leftBottom();
    static vh::Vec2 rightBottom();
    static const vh::Rect& getVisibleRect();

    // Reference-layout values scaled to this screen: x, y, and proportional lengths.
    static float getSceneX(float v);
    static float getSceneY(float v);
    static float genSceneLength(float v);

    // Values stored by the last lazyInit, not recomputed.
    static const vh::Size& getVisibleSize();
    static const vh::Vec2& getOriginPoint();
    static const vh::Size& getWinsize();
    static float getScaleX();
    static float getScaleY();

    static vh::Rect s_visibleRect;  // the view's visible rectangle, design units
    static vh::Size mDesignSize;    // the view's design resolution
    static vh::Size mVisibleSize;   // the director's visible size
    static vh::Vec2 mOriginPoint;   // the director's visible origin
    static vh::Size mWinsize;       // the director's window size, design units
    static vh::Size mFrameSize;     // the view's frame size, pixels
    static float mCameraWidth;      // mWinsize.width
    static float mCameraHeight;     // mWinsize.height
    static float mScaleX;           // mCameraWidth / 1024
    static float mScaleY;           // mCameraHeight / 768
    static float _scaleX;
    static float _scaleY;
    static float _scaleMin;  // the smaller of _scaleX and _scaleY

  private:
    // The point at fractions of the visible rectangle's size from its bottom-left corner; recomputes first.
    static vh::Vec2 pointAt(float fractionX, float fractionY);

    // The reference layout every screen is written for, design units.
    static constexpr float REFERENCE_WIDTH = 1024.0f;
    static constexpr float REFERENCE_HEIGHT = 768.0f;
};
