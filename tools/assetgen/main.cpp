// assetgen: draws and writes every resource of the game.
//   assetgen --out DIR             the resource tree the game runs from
//   assetgen --contact-sheet DIR   review sheets: monsters, archer, icons, buttons, other folders
// Both may be given together; --threads N sets the number of workers (default: the cores, at
// most 8). Exit code 0 on success, 1 when any asset failed, 2 on a bad command line.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "AssetRegistry.h"
#include "fonts/ShippedFonts.h"
#include "output/AssetOutput.h"
#include "output/ContactSheet.h"

namespace {

constexpr int kMaxThreads = 8;

struct Options {
    std::string outDir;
    std::string sheetDir;
    int threads = 0;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        if (arg == "--out") {
            options.outDir = argv[++i];
        } else if (arg == "--contact-sheet") {
            options.sheetDir = argv[++i];
        } else if (arg == "--threads") {
            options.threads = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return !options.outDir.empty() || !options.sheetDir.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: assetgen [--out DIR] [--contact-sheet DIR] [--threads N]\n");
        return 2;
    }
    if (options.threads <= 0) {
        options.threads = std::clamp(int(std::thread::hardware_concurrency()), 1, kMaxThreads);
    }
    bool ok = ShippedFonts::install();
    AssetOutput out(options.outDir);
    ContactSheet review;
    if (!options.sheetDir.empty()) {
        out.setReview(&review);
    }
    AssetRegistry::runAll(out, options.threads);
    out.writeIndex();
    if (!options.sheetDir.empty() && !review.write(options.sheetDir)) {
        std::fprintf(stderr, "assetgen: cannot write review sheets to %s\n", options.sheetDir.c_str());
        ok = false;
    }
    for (const std::string& failure : out.failures()) {
        std::fprintf(stderr, "assetgen: %s\n", failure.c_str());
        ok = false;
    }
    return ok ? 0 : 1;
}
