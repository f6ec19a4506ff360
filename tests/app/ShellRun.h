#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

// One run of the real `volleyhold` executable, headless, in a fresh save folder of its own, with what
// it printed collected. Every run has a watchdog: a frame limit and a wall-clock timeout. Its XDG config
// folder is one of its own too ("config" in the run's folder), so a windowed run never touches the
// window settings of whoever runs the tests.
class ShellRun {
  public:
    // `executable` is the program every run of this object starts: the game, or another of the project's.
    explicit ShellRun(std::string executable = VH_VOLLEYHOLD_EXE);
    // Removes the run's folder.
    ~ShellRun();
    ShellRun(const ShellRun&) = delete;
    ShellRun& operator=(const ShellRun&) = delete;

    // Runs volleyhold with exactly these arguments; returns its exit code.
    int run(const std::vector<std::string>& args);
    // Writes script to a file in the run's folder and runs it headless, with the null renderer unless
    // extraArgs pick another, in the run's own save folder; returns the exit code.
    int runScript(const std::string& script, const std::vector<std::string>& extraArgs = {});

    // Runs `copies` copies of runScript's command at the same moment, all on the run's one save folder,
    // and waits for them all; returns each one's exit code (-1 when it did not end by itself). What copy
    // K printed is the file "output-K.txt".
    std::vector<int> runScriptTogether(const std::string& script, int copies,
                                       const std::vector<std::string>& extraArgs = {});

    // Writes script to a file and runs it in a window, on virtual time with the software renderer, in
    // the run's own save folder. `display` is "dummy" (SDL's window-less video driver, no X needed) or
    // "xvfb" (a real X server through xvfb-run). Audio is left to SDL, as in a player's run.
    int runWindowedScript(const std::string& script, const std::string& display,
                          const std::vector<std::string>& extraArgs = {});
    // The same on the real clock, as a player's run: frames at the display's pace, each its own step.
    int runRealClockScript(const std::string& script, const std::string& display,
                           const std::vector<std::string>& extraArgs = {});
    // Runs volleyhold with these arguments and what it printed on stderr alone in errors(); `prefix` goes
    // before the command (environment settings, a wrapper such as xvfb-run).
    int runSeparatingErrors(const std::string& prefix, const std::vector<std::string>& args);
    // What the last run printed on stderr when it was run by runSeparatingErrors or runWindowedScript.
    const std::string& errors() const { return _errors; }

    // Starts the script headless (software renderer, no frame limit) in the background, in the run's own
    // save folder; returns the process id, or -1 when it could not be started. Pair with killHard.
    int startScript(const std::string& script, const std::vector<std::string>& extraArgs = {});
    // Waits up to `seconds` of wall-clock time for the file `name` of the run's folder to exist; false
    // when it did not appear or the process `pid` ended first.
    bool waitForFile(const std::string& name, int pid, int seconds);
    // SIGKILL to `pid` (no chance to save or flush anything), then reaps it; the output is collected.
    void killHard(int pid);

    // A path in the run's folder (scripts name their files relative to it: it is the working directory).
    std::string path(const std::string& name) const;
    // The whole file in the run's folder, or "" when it is missing.
    std::string readFile(const std::string& name) const;
    // One value of the run's settings store ("save/settings.sqlite"), read with the sqlite3 command-line
    // tool; "sqlite3 failed: " and its message when the tool fails.
    std::string storedValue(const std::string& key) const;
    // `text` parsed as JSON; a document that is no object when the text is no JSON object (a missing dump).
    static rapidjson::Document parseJson(const std::string& text);
    // A dump's text without the named top-level sections, written compactly (the members keep their
    // order); `text` itself when it is no JSON object.
    static std::string withoutSections(const std::string& text, const std::vector<std::string>& sections);
    // Everything the run printed, stdout and stderr.
    const std::string& output() const { return _output; }

  private:
    int runInWindow(const std::string& script, const std::string& display,
                    std::vector<std::string> extraArgs);

    std::string _executable;
    std::string _folder;
    std::string _output;
    std::string _errors;
};
