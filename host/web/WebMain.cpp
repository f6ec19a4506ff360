// The browser build's program: reads the page's address, mounts the save folder on IndexedDB and runs
// the desktop shell with the web host's answers on top of the desktop host's.
#include <emscripten.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Shell.h"
#include "StateDump.h"
#include "WebHost.h"
#include "WebLaunch.h"
#include "WebPage.h"
#include "vh/platform/AppRunner.h"
#include "vh/platform/WebSaveFolder.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page asks for the game's state by setting Module.stateWanted; it is answered between two frames
// (as Module.state, the dump's JSON), never while a frame waits for the browser.
void answerThePage() {
    if (WebPage::stateWanted()) {
        WebPage::publishState(StateDump::toJson());
    }
}

}  // namespace

int main() {
    vh::AppRunner::setBetweenFrames(answerThePage);
    const bool saved = vh::WebSaveFolder::mount(WebLaunch::SAVE_FOLDER);
    WebLaunch::Query query{WebPage::queryValue("script"), WebPage::queryValue("seed"),
                           WebPage::queryValue("lang"), WebPage::queryValue("window")};
    std::vector<std::string> args;
    std::string error;
    if (!WebLaunch::arguments(query, WebPage::prefersChinese(), WebPage::canvasWidth(),
                              WebPage::canvasHeight(), args, error)) {
        WebPage::finished(2, error);
        return 2;
    }
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    const int code =
        Shell::run(static_cast<int>(argv.size()), argv.data(), [] { WebHost::registerOverrides(); });
    if (!query.script.empty() && code == 0) {
        WebPage::publishDump(readFile(WebLaunch::DUMP_FILE));
    }
    WebPage::finished(code, saved ? "" : "the save folder is not kept: the browser refused IndexedDB");
    return code;
}
