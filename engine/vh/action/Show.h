#pragma once

#include "vh/action/ActionInstant.h"

namespace vh {

// Makes the target visible.
class Show : public ActionInstant {
  public:
    // Auto-released.
    static Show* create();

  protected:
    void execute() override;

  private:
    Show() = default;
};

}  // namespace vh
