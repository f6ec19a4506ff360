#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "vh/audio/AudioEngine.h"
#include "vh/base/AutoreleasePool.h"
#include "vh/base/Log.h"
#include "vh/platform/Application.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/GLView.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/render/NullRenderer.h"
#include "vh/scene/Director.h"

// What the harnesses share: a quiet engine (log lines dropped: a fuzzer makes millions), a headless
// director with the null renderer, virtual time, silent audio, and a temporary resource root searched
// at its root, into which a harness writes the file under test. Set up once per process, in
// LLVMFuzzerInitialize; the folder is removed at exit.
namespace fuzz {

class QuietApplication : public vh::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

inline std::filesystem::path& resourceRoot() {
    static std::filesystem::path root;
    return root;
}

inline void startEngine() {
    vh::Log::setSink([](vh::LogLevel, const std::string&) {});
    std::string pattern = (std::filesystem::temp_directory_path() / "vh-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        abort();
    }
    resourceRoot() = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(resourceRoot(), ignored);
    });
    vh::TimeOfDay::useVirtual(1000000);
    vh::AudioEngine::useSilentBackend();
    static std::unique_ptr<QuietApplication> application = std::make_unique<QuietApplication>();
    vh::FileUtils* files = vh::FileUtils::getInstance();
    files->setResourceRoot(pattern);
    files->setSearchPaths({"/"});
    files->setWritablePath(pattern);
    vh::Director* director = vh::Director::getInstance();
    director->setRenderer(std::make_unique<vh::NullRenderer>());
    director->setOpenGLView(vh::GLView::createHeadless(1024, 768));
    director->getOpenGLView()->setDesignResolutionSize(1024, 768, vh::ResolutionPolicy::FIXED_WIDTH);
}

// Replaces the resource `name` with the fuzzer's bytes.
inline void writeResource(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream(resourceRoot() / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Frees what the input's objects left in the autorelease pool.
inline void endInput() {
    vh::AutoreleasePool::getInstance()->clear();
}

}  // namespace fuzz
