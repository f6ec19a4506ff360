/*
 * Builds one shell command line per run, or forks a child, and works in a folder that the
 * constructor makes and the destructor removes. The script goes to script.txt there and the
 * program's output to text files, which the single runs read back for output() and errors() once
 * the program has ended. The script methods put their own options before the caller's and meet in
 * run, runSeparatingErrors or the fork in startScript, while runScriptTogether builds its own
 * command. A background run goes through startScript, then waitForFile if wanted, then killHard.
 */
#include "ShellRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace {

// Both limits are text because they are pasted into command lines. When the timeout tool cuts a
// run off it exits with 124, so a hung run cannot pass for one that returned 0.
constexpr const char* TIMEOUT_SECONDS = "120";
constexpr const char* FRAME_WATCHDOG = "20000";

// Inside single quotes a POSIX shell takes each character literally except the quote itself. A
// quote in arg therefore closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'. An empty arg gives '' and still counts as an argument.
std::string shellQuoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

}  // namespace

// Needs a running test: current_test_info is null outside one, and the folder is named after it.
// The counter is shared by the whole process, so two ShellRuns in one test get different folders.
ShellRun::ShellRun(std::string executable) : _executable(std::move(executable)) {
    static std::atomic<int> counter{0};
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps runs of the same test from different build trees apart.
    _folder = (std::filesystem::temp_directory_path() / "vh-shell-tests" /
               (std::string(test->test_suite_name()) + "." + test->name() + "." + std::to_string(getpid()) +
                "." + std::to_string(counter++)))
                  .string();
    // Process ids come round again, so a folder left by a run that never reached its destructor
    // can have this very name. Clearing it keeps an old save or dump from being read as a new one.
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
}

ShellRun::~ShellRun() {
    std::filesystem::remove_all(_folder);
}

int ShellRun::run(const std::vector<std::string>& args) {
    std::string command = "cd " + shellQuoted(_folder) +
                          " && XDG_CONFIG_HOME=" + shellQuoted(path("config")) + " timeout " +
                          TIMEOUT_SECONDS + " " + shellQuoted(_executable);
    for (const std::string& arg : args) {
        command += " " + shellQuoted(arg);
    }
    // The order matters: stdout is pointed at the file first and 2>&1 then copies it. The other
    // way round stderr would still go to the test's own output.
    command += " > " + shellQuoted(path("output.txt")) + " 2>&1";
    int status = std::system(command.c_str());
    _output = readFile("output.txt");
    // std::system gives a wait status, not an exit code: an exit with 2 arrives as 512 on Linux
    // and WEXITSTATUS turns it back into 2. The -1 is for a shell that did not end by exiting or
    // could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ShellRun::runScript(const std::string& script, const std::vector<std::string>& extraArgs) {
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the program opens it.
    std::ofstream(path("script.txt")) << script;
    // A later option wins, so extraArgs may pick another renderer.
    std::vector<std::string> args = {"--headless",   "--save-dir",       path("save"),
                                     "--script",     path("script.txt"), "--frames",
                                     FRAME_WATCHDOG, "--renderer",       "null"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return run(args);
}

// Each copy is a background subshell that runs the program and then writes its exit code to a
// file; the closing wait holds the shell until they are all done. Two copies leave output-0.txt,
// code-0.txt, output-1.txt and code-1.txt. output() keeps what it held before.
std::vector<int> ShellRun::runScriptTogether(const std::string& script, int copies,
                                             const std::vector<std::string>& extraArgs) {
    std::ofstream(path("script.txt")) << script;
    std::string command = "cd " + shellQuoted(_folder) +
                          " || exit; export XDG_CONFIG_HOME=" + shellQuoted(path("config")) + "; ";
    std::string args = " --headless --save-dir " + shellQuoted(path("save")) + " --script " +
                       shellQuoted(path("script.txt")) + " --frames " + FRAME_WATCHDOG + " --renderer null";
    for (const std::string& arg : extraArgs) {
        args += " " + shellQuoted(arg);
    }
    for (int k = 0; k < copies; ++k) {
        const std::string copy = std::to_string(k);
        command += "(timeout " + std::string(TIMEOUT_SECONDS) + " " + shellQuoted(VH_VOLLEYHOLD_EXE) + args +
                   " > output-" + copy + ".txt 2>&1; echo $? > code-" + copy + ".txt) & ";
    }
    // Each copy's exit code is in its own file; the shell's own status says nothing more.
    [[maybe_unused]] const int waited = std::system((command + "wait").c_str());
    std::vector<int> codes;
    for (int k = 0; k < copies; ++k) {
        const std::string code = readFile("code-" + std::to_string(k) + ".txt");
        // The file holds digits and a newline, where stoi stops. An empty text would make stoi
        // throw, hence the test before it.
        codes.push_back(code.empty() ? -1 : std::stoi(code));
    }
    return codes;
}

// The prefix goes in unquoted so that the shell splits it into words, and anything in it that
// needs quotes must bring them, as the xvfb-run screen argument does. It stands before timeout, so
// the time limit covers the program and not the wrapper's own start.
int ShellRun::runSeparatingErrors(const std::string& prefix, const std::vector<std::string>& args) {
    std::string command = "cd " + shellQuoted(_folder) +
                          " && XDG_CONFIG_HOME=" + shellQuoted(path("config")) + " " + prefix + " timeout " +
                          TIMEOUT_SECONDS + " " + shellQuoted(_executable);
    for (const std::string& arg : args) {
        command += " " + shellQuoted(arg);
    }
    command += " > " + shellQuoted(path("stdout.txt")) + " 2> " + shellQuoted(path("stderr.txt"));
    int status = std::system(command.c_str());
    _errors = readFile("stderr.txt");
    // All of stdout, then all of stderr: how the two were interleaved is lost here, whereas run
    // keeps it by using one file.
    _output = readFile("stdout.txt") + _errors;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ShellRun::runWindowedScript(const std::string& script, const std::string& display,
                                const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args = {"--virtual-time"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return runInWindow(script, display, args);
}

int ShellRun::runRealClockScript(const std::string& script, const std::string& display,
                                 const std::vector<std::string>& extraArgs) {
    return runInWindow(script, display, extraArgs);
}

int ShellRun::runInWindow(const std::string& script, const std::string& display,
                          std::vector<std::string> extraArgs) {
    std::ofstream(path("script.txt")) << script;
    std::vector<std::string> args = {"--save-dir", path("save"),   "--script",   path("script.txt"),
                                     "--frames",   FRAME_WATCHDOG, "--renderer", "software"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // Any display other than "xvfb" gets the dummy driver. With -a xvfb-run looks for a free
    // server number, so runs side by side do not claim the same one.
    std::string prefix =
        display == "xvfb" ? "xvfb-run -a -s '-screen 0 1600x1200x24'" : "SDL_VIDEODRIVER=dummy";
    return runSeparatingErrors(prefix, args);
}

// By the join rules of std::filesystem an absolute name replaces the folder, and an empty name
// gives the folder with a trailing slash.
std::string ShellRun::path(const std::string& name) const {
    return (std::filesystem::path(_folder) / name).string();
}

std::string ShellRun::readFile(const std::string& name) const {
    std::ifstream file(path(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// No timeout wrapper here: exec keeps the process id, so the id returned is the game's own and
// killHard hits the game itself. Nothing else ends the run early, so the caller has to.
int ShellRun::startScript(const std::string& script, const std::vector<std::string>& extraArgs) {
    std::ofstream(path("script.txt")) << script;
    std::vector<std::string> args = {_executable, "--headless",       "--save-dir", path("save"),
                                     "--script",  path("script.txt"), "--renderer", "software"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const std::string output = path("output.txt");
    const std::string config = path("config");
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;  // the parent: the child's id, or -1
    }
    // The child: only async-signal-safe calls until exec.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    if (chdir(_folder.c_str()) != 0) {
        // _exit skips the exit handlers and stream buffers inherited from the test process, which
        // would otherwise run or be flushed a second time. 127 is the shell's own code for a
        // command that could not be run.
        _exit(127);
    }
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        // Both descriptors share one open file and so one offset, which keeps the two streams from
        // overwriting each other.
        dup2(out, 1);
        dup2(out, 2);
    }
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    execv(argv[0], argv.data());
    _exit(127);
}

bool ShellRun::waitForFile(const std::string& name, int pid, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (std::filesystem::exists(path(name))) {
            return true;
        }
        int status = 0;
        // WNOHANG makes this return 0 at once while the child runs. When it returns pid, the child
        // has ended and this call has already reaped it.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return false;  // it ended by itself
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void ShellRun::killHard(int pid) {
    // startScript returns -1 when the fork fails, and kill would take -1 as every process it may
    // signal and 0 as the caller's own group.
    if (pid > 0) {
        kill(pid, SIGKILL);
        int status = 0;
        // Blocks until the process is really gone, so its files no longer change when the output
        // is read.
        waitpid(pid, &status, 0);
    }
    _output = readFile("output.txt");
}

// The key is pasted into SQL inside a shell string, so it has to be a plain name without quotes or
// dollar signs. A key that is not in the table gives no row and so "".
std::string ShellRun::storedValue(const std::string& key) const {
    const std::string command = "sqlite3 '" + path("save/settings.sqlite") +
                                "' \"select value from settings where key = '" + key + "'\" > '" +
                                path("query.txt") + "' 2>&1";
    if (std::system(command.c_str()) != 0) {
        return "sqlite3 failed: " + readFile("query.txt");
    }
    std::string value = readFile("query.txt");
    // The tool ends a row with a newline; without this "3\n" would not equal the "3" a test
    // expects.
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) {
        value.pop_back();
    }
    return value;
}

// After a parse error the new document is still null, so IsObject is false and callers need no
// separate error check.
rapidjson::Document ShellRun::parseJson(const std::string& text) {
    rapidjson::Document dump;
    dump.Parse(text.c_str());
    return dump;
}

// For example {"a": 1, "ui": 2, "b": 3} without "ui" gives {"a":1,"b":3}. The text is written anew
// without spaces, so a hash of it does not depend on how the dump was laid out. A section that is
// not there is passed over.
std::string ShellRun::withoutSections(const std::string& text, const std::vector<std::string>& sections) {
    rapidjson::Document dump = parseJson(text);
    if (!dump.IsObject()) {
        return text;
    }
    // Erased in place: RemoveMember would move the last member into the gap and so reorder the dump.
    for (const std::string& section : sections) {
        dump.EraseMember(section.c_str());
    }
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    dump.Accept(writer);
    return out.GetString();
}
