#pragma once

#include "support/EngineTest.h"
#include "vh/action/Action.h"
#include "vh/scene/Node.h"

namespace vh::test {

// The engine fixture plus the two steps every action test takes.
class ActionTest : public EngineTest {
  protected:
    // A node on the running scene at the origin.
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }

    // Runs `action` on `node` and plays the frame it starts in.
    void start(Node* node, Action* action) {
        node->runAction(action);
        frame();
    }
};

}  // namespace vh::test
