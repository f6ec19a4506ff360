/*
 * Keeps a callable until the action executes, then calls it.
 */
#include "vh/action/CallFunc.h"

namespace vh {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->_function = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::execute() {
    // Calling an empty std::function would throw.
    if (_function) {
        _function();
    }
}

}  // namespace vh
