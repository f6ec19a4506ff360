#pragma once

#include <string>
#include <utility>
#include <vector>

// One localised string file: an XML property list whose root is an array holding a single
// dictionary that maps each key to its text. Entries keep the order they were added in, so the
// file is the same on every run.
class StringFile {
  public:
    // Adds a text under key; a key added twice keeps both entries, so callers add each once.
    void add(const std::string& key, const std::string& text);

    // The whole file, UTF-8, with XML special characters escaped.
    std::string toXml() const;

    // text with &, <, >, " and ' written as XML entities.
    static std::string escape(const std::string& text);

  private:
    std::vector<std::pair<std::string, std::string>> entries;
};
