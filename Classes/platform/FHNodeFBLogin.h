#pragma once

#include "vh/scene/Node.h"
#include "vh/ui/Widget.h"

namespace vh {
class Ref;
}

// The title's "Sign in with Facebook" button: a node named "FHNodeFBLogin" holding one touch-enabled
// button ("btnSignintoFacebook.png"). Releasing it on the button starts the login while the manager
// reports no login; otherwise it does nothing.
class FHNodeFBLogin : public vh::Node {
  public:
    // Auto-released; null when the node cannot be made.
    static FHNodeFBLogin* create();
    bool init() override;
    // The button's touch handler; acts on touch ended only.
    void btnLoginEvent(vh::Ref* sender, vh::ui::Widget::TouchEventType type);

  private:
    FHNodeFBLogin() = default;
};
