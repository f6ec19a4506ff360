#pragma once

#include <vector>

#include "vh/action/ActionInterval.h"

namespace vh {

// Runs actions at the same time; its duration is the longest of theirs (shorter ones then hold their end).
// The parts are retained; a part must not appear twice.
class Spawn : public ActionInterval {
  public:
    // `Spawn::create(a, b, nullptr)`: the actions up to the first null; null when there is none.
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    // The actions of `actions` up to the first null; null when there is none. Auto-released.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // Null when either action is null. Auto-released.
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    Spawn() = default;

    FiniteTimeAction* _parts[2] = {nullptr, nullptr};  // retained; the shorter one padded with a delay
};

}  // namespace vh
