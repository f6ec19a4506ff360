// The command line: the input's NUL-separated words are the arguments; they parse or give an error.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ShellOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"volleyhold"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) {
        argv.push_back(w.c_str());
    }
    argv.push_back(nullptr);
    ShellOptions options;
    std::string error;
    if (!CommandLine::parse(static_cast<int>(words.size()), argv.data(), options, error) && error.empty()) {
        std::abort();  // every refusal says why
    }
    return 0;
}
