#pragma once

#include <string>
#include <vector>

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
    // Every member back to 0 / false, its value at program start.
    static void resetAll();
};
