#pragma once

#include <string>
#include <vector>

#include "vh/base/Value.h"

// Every member of Param by its name, with a pointer to it, so that tools (state dumps, automation
// scripts) can read and set the shared state by name.
class ParamFields {
  public:
    // One member: exactly one of the two pointers is set (plain links to the static member).
    struct Field {
        const char* name;
        int* intValue;
        bool* boolValue;
    };

    // All members, in declaration order.
    static const std::vector<Field>& all();
    // The member called `name`, or null when there is none.
    static const Field* find(const std::string& name);
    // Sets `field` to `value` (a bool member takes true/false, the others an int). Gold is the store's:
    // setting it writes the stored gold, which Param::gold then mirrors (GameSaveManage::setGold).
    static void set(const Field& field, const vh::Value& value);
    // Every member back to 0 / false, its value at program start.
    static void resetAll();
};
