#pragma once

#include <string>
#include <vector>

class AssetOutput;

// A generator module: draws and writes one family of assets.
using AssetModule = void (*)(AssetOutput&);

// The list of generator modules. Each module registers itself in its own .cpp with
// ASSETGEN_MODULE(function); main runs them all. Modules run in parallel, one per worker thread
// at a time; their output does not depend on the order they run in.
class AssetRegistry {
  public:
    // Adds a module under its function name; used through ASSETGEN_MODULE.
    struct Registrar {
        Registrar(const char* name, AssetModule module);
    };

    // Runs every registered module on up to threads workers (at least one). A module that throws
    // is recorded as a failure in out; the others still run.
    static void runAll(AssetOutput& out, int threads);
    // Names of the registered modules, sorted.
    static std::vector<std::string> names();
};

#define ASSETGEN_MODULE(function) \
    static AssetRegistry::Registrar assetgenModule_##function(#function, function)
