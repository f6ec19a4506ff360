#pragma once

#include "vh/action/ActionInstant.h"

namespace vh {

// Removes the target from its parent, stopping its actions and schedules (the end of a one-shot effect).
// The target stays alive until the action pass is over.
class RemoveSelf : public ActionInstant {
  public:
    // Auto-released.
    static RemoveSelf* create();

  protected:
    void execute() override;

  private:
    RemoveSelf() = default;
};

}  // namespace vh
