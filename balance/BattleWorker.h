#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A process of this program that plays battles one after another with the game linked in, instead of
// starting the game `volleyhold` for each: a battle then costs no program start, no dynamic linking and
// no first touch of the libraries' pages. Each battle is a whole run of a program's main from its
// command line (the game's `Shell::run`, which leaves the process as a new one found it, so a battle
// plays exactly as it would in a process of its own).
// The worker is forked from this program before it has run any game code. A battle that crashes it
// takes only that battle: the next one starts a new worker. Not thread-safe: one worker per thread.
class BattleWorker {
  public:
    // The program a battle runs: its command line, program name first, in; its exit code out.
    using Main = int (*)(int argc, const char* const* argv);

    explicit BattleWorker(Main main) : _main(main) {}
    // Ends the worker process, if one runs, and waits for it.
    ~BattleWorker();
    BattleWorker(const BattleWorker&) = delete;
    BattleWorker& operator=(const BattleWorker&) = delete;

    // Forks the worker process now rather than at the first battle (call it before starting threads);
    // false when the system refuses the socket or the fork.
    bool start();
    // Runs the program with `args` (its command line without the program name), its output to `log`,
    // and returns its exit code; -1 when the worker could not be started or died during the battle.
    int play(const std::vector<std::string>& args, const std::string& log);

  private:
    void stop();

    Main _main;
    pid_t _pid = -1;
    int _socket = -1;  // this side's end: battles to play go out, their exit codes come back
};
