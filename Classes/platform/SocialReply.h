#pragma once

#include <rapidjson/document.h>

#include <string>

// Reading the social plug-in's Graph replies, bounded like every JSON read of the game: at most
// MAX_REPLY_BYTES are parsed, by the iterative parser (nesting lives on the heap, so "[[[[..." is an
// error, not a stack overflow), and helpers that read a member only when it has the expected type.
class SocialReply {
  public:
    static constexpr size_t MAX_REPLY_BYTES = 1 << 20;  // a friends' list is a few kB
    static constexpr size_t MAX_TEXT_LENGTH = 256;      // characters kept of a name or URL

    // Parses `reply` into `document`; false, with one warning line naming `what`, when it is too long
    // or not JSON.
    static bool parse(const std::string& reply, const char* what, rapidjson::Document& document);
    // The member `key` of `value` when `value` is an object holding it; null otherwise.
    static const rapidjson::Value* member(const rapidjson::Value& value, const char* key);
    // The string member `key`, cut to MAX_TEXT_LENGTH; false when absent or not a string.
    static bool readString(const rapidjson::Value& value, const char* key, std::string& out);
    // The int member `key`; false when absent or not an int.
    static bool readInt(const rapidjson::Value& value, const char* key, int& out);
};
