#pragma once

#include "vh/scene/Node.h"

namespace vh {

// The root of a screen: a node as large as the visible area, placed at the origin.
class Scene : public Node {
  public:
    // An empty scene; auto-released.
    static Scene* create();
    bool init() override;

  protected:
    Scene() = default;
};

}  // namespace vh
