#include <cstdio>
#include <string>

#include "BalanceCommandLine.h"
#include "Campaign.h"
#include "vh/base/Log.h"

// Exit codes: 0 done, 1 a battle could not run, 2 a bad command line or levels file.
int main(int argc, char** argv) {
    BalanceOptions options;
    std::string error;
    if (!BalanceCommandLine::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "volleyhold-balance: %s\n", error.c_str());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(BalanceCommandLine::helpText().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::fputs(BalanceCommandLine::versionText().c_str(), stdout);
        return 0;
    }
    vh::Log::setTerminalLevel(options.verbose ? vh::LogLevel::DEBUG : vh::LogLevel::WARN);
    return Campaign::run(options);
}
