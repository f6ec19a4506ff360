/*
 * Gathers generator modules during static initialization and later shares them out among threads.
 * Registrars append to one process-wide list, while runAll and names work on copies sorted by
 * name, so the order of registration does not show.
 */
#include "AssetRegistry.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <utility>

#include "output/AssetOutput.h"

namespace {

struct Module {
    std::string name;
    AssetModule run;
};

// Filled by static registrars before main starts; read-only afterwards.
std::vector<Module>& modules() {
    // Built on first use, so a registrar in any .cpp can append whatever the order of static
    // initialization.
    static std::vector<Module> list;
    return list;
}

std::vector<Module> sortedModules() {
    std::vector<Module> list = modules();
    std::sort(list.begin(), list.end(), [](const Module& a, const Module& b) { return a.name < b.name; });
    return list;
}

}  // namespace

AssetRegistry::Registrar::Registrar(const char* name, AssetModule module) {
    modules().push_back(Module{name, module});
}

void AssetRegistry::runAll(AssetOutput& out, int threads) {
    std::vector<Module> list = sortedModules();
    std::atomic<size_t> next{0};
    auto worker = [&]() {
        // The atomic increment gives each index to exactly one worker.
        for (size_t i = next++; i < list.size(); i = next++) {
            // An exception leaving a std::thread would terminate the program.
            try {
                list[i].run(out);
            } catch (const std::exception& e) {
                out.fail(list[i].name + " failed: " + e.what());
            } catch (...) {
                out.fail(list[i].name + " failed");
            }
        }
    };
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works too: 4 spawns three, 0 spawns none.
    for (int t = 1; t < std::max(1, threads); ++t) {
        workers.emplace_back(worker);
    }
    worker();
    for (std::thread& t : workers) {
        t.join();
    }
}

std::vector<std::string> AssetRegistry::names() {
    std::vector<std::string> result;
    for (const Module& m : sortedModules()) {
        result.push_back(m.name);
    }
    return result;
}
