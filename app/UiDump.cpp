/*
 * Walks the node trees on screen and reports labels and buttons as JSON boxes in window pixels. A
 * node's area goes from node space to an upright design-unit rectangle, is tested against the
 * clipping views above it, and is rounded to pixels only at the end. The running scene is walked
 * before the notification node, parents before children, and both the listing and the search by
 * name rely on that order. Nothing is cached: the director and its view are asked again on each
 * call.
 */
#include "UiDump.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "vh/platform/GLView.h"
#include "vh/scene/Director.h"
#include "vh/scene/LayerColor.h"
#include "vh/scene/Scene.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"
#include "vh/ui/ImageView.h"
#include "vh/ui/Widget.h"

namespace {

using Allocator = rapidjson::Document::AllocatorType;

// A node's own flag is not enough, because a hidden ancestor hides it too; hence the climb to the
// root.
bool shown(const vh::Node* node) {
    for (const vh::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

// `area` of `node` (node space) as an upright rectangle in design units.
vh::Rect worldRect(const vh::Node* node, const vh::Rect& area) {
    const vh::AffineTransform toWorld = node->getNodeToWorldTransform();
    // All four corners are transformed because a rotation or negative scale can make a different
    // corner the lowest or leftmost. A 100 by 20 area turned by 90 degrees comes out 20 wide and
    // 100 high.
    const vh::Vec2 corners[4] = {toWorld.apply(vh::Vec2(area.getMinX(), area.getMinY())),
                                 toWorld.apply(vh::Vec2(area.getMaxX(), area.getMinY())),
                                 toWorld.apply(vh::Vec2(area.getMinX(), area.getMaxY())),
                                 toWorld.apply(vh::Vec2(area.getMaxX(), area.getMaxY()))};
    // Starts from a real corner; starting from 0 would stretch the rectangle to the origin.
    float x0 = corners[0].x;
    float x1 = corners[0].x;
    float y0 = corners[0].y;
    float y1 = corners[0].y;
    for (const vh::Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return vh::Rect(x0, y0, x1 - x0, y1 - y0);
}

vh::Rect contentRect(const vh::Node* node) {
    return worldRect(node, vh::Rect(vh::Vec2::ZERO, node->getContentSize()));
}

// Edges rounded to whole pixels so boxes that touch share an edge.
rapidjson::Value windowBox(const vh::Rect& design, Allocator& allocator) {
    const vh::GLView* view = vh::Director::getInstance()->getOpenGLView();
    const vh::Rect viewport = view->getViewportRect();
    const vh::Size frame = view->getFrameSize();
    // Pixels per design unit: the view's scale, then the ratio of the viewport to the frame. With
    // a view scale of 1.5, a viewport 400 wide and a frame 800 wide, sx is 0.75.
    const float sx = view->getScaleX() * viewport.size.width / frame.width;
    const float sy = view->getScaleY() * viewport.size.height / frame.height;
    const auto x0 = static_cast<int>(std::lround(viewport.origin.x + design.getMinX() * sx));
    const auto x1 = static_cast<int>(std::lround(viewport.origin.x + design.getMaxX() * sx));
    // Design y grows upwards and window y downwards, so the upper design edge gives the top of the
    // box. With the viewport ending at 600 and sy 1, a design span of 100 to 150 becomes 450 to
    // 500.
    const auto y0 = static_cast<int>(std::lround(viewport.getMaxY() - design.getMaxY() * sy));
    const auto y1 = static_cast<int>(std::lround(viewport.getMaxY() - design.getMinY() * sy));
    rapidjson::Value box(rapidjson::kArrayType);
    // The size is the difference of the rounded edges, not a rounded size: edges 10.4 and 20.6
    // give 10 and 21, so the width is 11. Rounding the width 10.2 to 10 would leave a gap before a
    // neighbour starting at 20.6.
    box.PushBack(x0, allocator)
        .PushBack(y0, allocator)
        .PushBack(x1 - x0, allocator)
        .PushBack(y1 - y0, allocator);
    return box;
}

// A sprite is decided by its texture alone, so one without a texture does not count as a
// background. The casts accept derived classes as well.
bool drawsBackground(const vh::Node* node) {
    if (const auto* sprite = dynamic_cast<const vh::Sprite*>(node)) {
        return sprite->getTexture() != nullptr;
    }
    return dynamic_cast<const vh::LayerColor*>(node) != nullptr ||
           dynamic_cast<const vh::ui::Button*>(node) != nullptr ||
           dynamic_cast<const vh::ui::ImageView*>(node) != nullptr;
}

// The rectangle of the nearest ancestor of `node` that draws a background, else the whole game area.
vh::Rect backgroundRect(const vh::Node* node) {
    for (const vh::Node* n = node->getParent(); n != nullptr; n = n->getParent()) {
        // A background of zero width or height is passed over and the search goes on upwards, so a
        // plain grouping node never becomes the container.
        if (drawsBackground(n) && n->getContentSize().width > 0 && n->getContentSize().height > 0) {
            return contentRect(n);
        }
    }
    return vh::Director::getInstance()->getOpenGLView()->getVisibleRect();
}

// The part of `a` that `b` covers (zero size where they do not meet).
vh::Rect intersection(const vh::Rect& a, const vh::Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    // Clamping to x0 keeps the width from going negative. For spans 0 to 10 and 20 to 30, x0 is 20
    // and x1 is max(20, 10) = 20, so the width is 0.
    const float x1 = std::max(x0, std::min(a.getMaxX(), b.getMaxX()));
    const float y1 = std::max(y0, std::min(a.getMaxY(), b.getMaxY()));
    return vh::Rect(x0, y0, x1 - x0, y1 - y0);
}

// The container box of `node`: its background ancestor, cut to every clipping view above it, since the
// part of a node outside a clipping view is not drawn.
rapidjson::Value containerBox(const vh::Node* node, Allocator& allocator) {
    vh::Rect box = backgroundRect(node);
    // The climb starts at the node's parent, not at the background, so clipping views below and
    // above the background both cut the box. Nested lists cut it one after the other.
    for (const vh::Node* n = node->getParent(); n != nullptr; n = n->getParent()) {
        const auto* widget = dynamic_cast<const vh::ui::Widget*>(n);
        if (widget && widget->isClippingEnabled()) {
            box = intersection(box, contentRect(n));
        }
    }
    return windowBox(box, allocator);
}

// True when `area` (design units) is wholly outside a clipping view above `node` (touching its edge at
// most): scrolled out of sight.
bool clippedAway(const vh::Node* node, const vh::Rect& area) {
    for (const vh::Node* n = node->getParent(); n != nullptr; n = n->getParent()) {
        const auto* widget = dynamic_cast<const vh::ui::Widget*>(n);
        const vh::Rect seen = intersection(area, contentRect(n));
        // Each clipping view is tested on its own, and a partly covered area stays in. An area
        // with no width or height counts as clipped as soon as one clipping view is above it.
        if (widget && widget->isClippingEnabled() && (seen.size.width <= 0 || seen.size.height <= 0)) {
            return true;
        }
    }
    return false;
}

rapidjson::Value text(const std::string& s, Allocator& allocator) {
    return rapidjson::Value(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), allocator);
}

void collectNode(const vh::Node* node, rapidjson::Value& out, Allocator& allocator) {
    // A hidden node ends the walk for its whole subtree.
    if (!node->isVisible()) {
        return;
    }
    if (const auto* label = dynamic_cast<const vh::Label*>(node)) {
        const vh::Rect drawn = worldRect(label, label->getTextBounds());
        // Measured in rounded pixels, so a label that is merely tiny can drop out as well: edges
        // at 100.1 and 100.4 both round to 100, which gives width 0.
        rapidjson::Value box = windowBox(drawn, allocator);
        const bool drawnToSomething = box[2].GetInt() > 0 && box[3].GetInt() > 0;
        if (shown(label) && !label->getLines().empty() && drawnToSomething && !clippedAway(label, drawn)) {
            rapidjson::Value entry(rapidjson::kObjectType);
            entry.AddMember("text", text(label->getString(), allocator), allocator);
            rapidjson::Value lines(rapidjson::kArrayType);
            for (const std::string& line : label->getLines()) {
                lines.PushBack(text(line, allocator), allocator);
            }
            entry.AddMember("lines", lines, allocator);
            // Moves box into the entry and leaves it null, so the size test above has to read it
            // before this.
            entry.AddMember("box", box, allocator);
            entry.AddMember("container", containerBox(label, allocator), allocator);
            out.PushBack(entry, allocator);
        }
    } else if (const auto* button = dynamic_cast<const vh::ui::Button*>(node)) {
        const vh::Rect area = contentRect(button);
        if (shown(button) && !clippedAway(button, area)) {
            rapidjson::Value entry(rapidjson::kObjectType);
            entry.AddMember("button", text(button->getName(), allocator), allocator);
            entry.AddMember("box", windowBox(area, allocator), allocator);
            entry.AddMember("container", containerBox(button, allocator), allocator);
            out.PushBack(entry, allocator);
        }
    }
    // Runs whether or not the node got an entry, so labels among a button's children are listed
    // separately, and children of a clipped node are judged by their own area.
    for (const vh::Node* child : node->getChildren()) {
        collectNode(child, out, allocator);
    }
}

// Does not stop at the first match: later ones overwrite found, so the last in walking order wins.
// A child beats its parent of the same name, and a later sibling beats an earlier one. Without a
// match found is left as it was.
void findNamed(const vh::Node* node, const std::string& name, const vh::Node*& found) {
    if (!node->isVisible()) {
        return;
    }
    if (node->getName() == name && shown(node)) {
        found = node;
    }
    for (const vh::Node* child : node->getChildren()) {
        findNamed(child, name, found);
    }
}

// The running scene, then the cards drawn above every scene.
std::vector<const vh::Node*> drawnRoots() {
    std::vector<const vh::Node*> roots;
    vh::Director* director = vh::Director::getInstance();
    // The casts give both pointers one type, which the braced list needs. Either may be null and
    // is then skipped, so the result can be empty.
    for (const vh::Node* root : {static_cast<const vh::Node*>(director->getRunningScene()),
                                 static_cast<const vh::Node*>(director->getNotificationNode())}) {
        if (root != nullptr) {
            roots.push_back(root);
        }
    }
    return roots;
}

}  // namespace

rapidjson::Value UiDump::collect(Allocator& allocator) {
    rapidjson::Value section(rapidjson::kArrayType);
    for (const vh::Node* root : drawnRoots()) {
        collectNode(root, section, allocator);
    }
    return section;
}

// The same found is handed to each root in turn, so a match in the notification node replaces one
// from the scene, while a root without a match keeps the earlier result.
const vh::Node* UiDump::findShown(const std::string& name) {
    const vh::Node* found = nullptr;
    for (const vh::Node* root : drawnRoots()) {
        findNamed(root, name, found);
    }
    return found;
}

// Gives callers outside the same conversion as the "ui" section, so their boxes round alike and
// can be compared with its entries.
rapidjson::Value UiDump::windowBoxOf(const vh::Rect& design, rapidjson::Document::AllocatorType& allocator) {
    return windowBox(design, allocator);
}
