#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// A scratch folder for benchmarks that run whole battles of `volleyhold` as a child: a script that
// opens a battle at a stage from the title, turns the built-in player on, plays `battleMs` of game
// time and quits, and a save folder to start each run from fresh. Removed again when it goes.
class BattleScriptFolder {
  public:
    BattleScriptFolder(const std::string& name, int stage, long battleMs)
        : _folder(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        std::ofstream(script()) << "scene 1\nparam stage " << stage << "\nscene 5\nautoplay on\nwait "
                                << battleMs << "\nquit\n";
    }
    ~BattleScriptFolder() { std::filesystem::remove_all(_folder); }
    BattleScriptFolder(const BattleScriptFolder&) = delete;
    BattleScriptFolder& operator=(const BattleScriptFolder&) = delete;

    std::string script() const { return (_folder / "battle.txt").string(); }
    std::string save() const { return (_folder / "save").string(); }
    // Forgets what the last run saved.
    void emptySave() const { std::filesystem::remove_all(_folder / "save"); }

  private:
    std::filesystem::path _folder;
};
