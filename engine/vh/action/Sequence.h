#pragma once

#include <vector>

#include "vh/action/ActionInterval.h"

namespace vh {

// Runs actions one after the other; its duration is the sum of theirs. Built as a chain of pairs: the
// first part owns the time share d1 / (d1 + d2) of the pair. An instant part acts exactly once, when the
// sequence reaches it. The parts are retained; a part must not appear twice.
class Sequence : public ActionInterval {
  public:
    // `Sequence::create(a, b, c, nullptr)`: the actions up to the first null; null when there is none.
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    // The actions of `actions` up to the first null; null when there is none. Auto-released.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Null when either action is null. Auto-released.
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    Sequence() = default;

    FiniteTimeAction* _parts[2] = {nullptr, nullptr};  // retained
    float _split = 0.0f;                               // share of the first part in 0..1
    int _current = -1;                                 // part last updated, -1 before the first
};

}  // namespace vh
