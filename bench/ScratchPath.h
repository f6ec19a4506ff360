#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// A scratch folder `name` of this benchmark process under the temporary folder: the process id in its
// name keeps two runs at once (two engineers, or a before and an after side) off each other's files.
inline std::filesystem::path scratchPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}
