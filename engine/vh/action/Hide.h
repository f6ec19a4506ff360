#pragma once

#include "vh/action/ActionInstant.h"

namespace vh {

// Makes the target invisible.
class Hide : public ActionInstant {
  public:
    // Auto-released.
    static Hide* create();

  protected:
    void execute() override;

  private:
    Hide() = default;
};

}  // namespace vh
