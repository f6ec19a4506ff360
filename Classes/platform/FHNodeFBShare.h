#pragma once

#include "vh/scene/Node.h"
#include "vh/ui/Widget.h"

namespace vh {
class Ref;
}

// The title's "Share on Facebook" button: a node named "FHNodeFBShare" holding one touch-enabled
// button ("btnShareFacebook.png"). Releasing it on the button while logged in opens the share dialog
// and sets the save key "noShowAdAfterShare" at once, whatever the player does in the dialog.
class FHNodeFBShare : public vh::Node {
  public:
    // Auto-released; null when the node cannot be made.
    static FHNodeFBShare* create();
    bool init() override;
    // The button's touch handler; acts on touch ended only.
    void btnShareEvent(vh::Ref* sender, vh::ui::Widget::TouchEventType type);

  private:
    FHNodeFBShare() = default;
};
