#pragma once

#include <functional>

#include "vh/action/ActionInstant.h"

namespace vh {

// Calls a function once (on the main thread, during the frame's action pass).
class CallFunc : public ActionInstant {
  public:
    // Auto-released; an empty function is allowed and does nothing.
    static CallFunc* create(std::function<void()> function);

  protected:
    void execute() override;

  private:
    CallFunc() = default;

    std::function<void()> _function;
};

}  // namespace vh
