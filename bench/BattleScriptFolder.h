#pragma once

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QuietChild.h"
#include "ScratchPath.h"

// A scratch folder for benchmarks that run whole battles of `volleyhold` as a child: a script that
// opens a battle at a stage from the title, turns the built-in player on, plays `battleMs` of game
// time, dumps the state and quits, and a save folder to start each run from. With a levels file (one
// "SAVEKEY VALUE" a line, as the sweep reads) the save is prepared the sweep's way before each run: a
// first run of the game on the fresh save writes the stage and those levels once the title has written
// a new game's first values. Removed again when it goes.
class BattleScriptFolder {
  public:
    // How the battle stood in the dump of the last run.
    struct Outcome {
        bool read = false;  // the dump was there and held a battle
        bool won = false;
        bool lost = false;
        int wallLife = 0;
        int kills = 0;

        // "won (wall 250, 310 kills)", "lost ...", "running ..." or "no battle in the dump".
        std::string describe() const {
            if (!read) {
                return "no battle in the dump";
            }
            const char* how = won ? "won" : lost ? "lost" : "running";
            return std::string(how) + " (wall " + std::to_string(wallLife) + ", " + std::to_string(kills) +
                   " kills)";
        }
    };

    BattleScriptFolder(const std::string& name, int stage, long battleMs, const std::string& levelsFile = "")
        : _folder(scratchPath(name)) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        std::ofstream(script()) << "scene 1\nparam stage " << stage << "\nscene 5\nautoplay on\nwait "
                                << battleMs << "\ndump " << dump() << "\nquit\n";
        if (!levelsFile.empty()) {
            writeLevelsScript(stage, levelsFile);
        }
    }
    ~BattleScriptFolder() { std::filesystem::remove_all(_folder); }
    BattleScriptFolder(const BattleScriptFolder&) = delete;
    BattleScriptFolder& operator=(const BattleScriptFolder&) = delete;

    std::string script() const { return (_folder / "battle.txt").string(); }
    std::string save() const { return (_folder / "save").string(); }

    // A fresh save for the next run (with the levels written into it, when there are any); false when
    // `volleyhold` could not write them.
    bool prepareSave(const std::string& volleyhold) const {
        std::filesystem::remove_all(_folder / "save");
        std::filesystem::remove(dump());
        if (!std::filesystem::exists(levelsScript())) {
            return true;
        }
        return runQuietChild({volleyhold, "--headless", "--renderer", "null", "--save-dir", save(),
                              "--script", levelsScript()}) == 0;
    }

    // What the last run's dump says about its battle.
    Outcome outcome() const {
        Outcome out;
        std::ifstream in(dump());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rapidjson::Document document;
        document.Parse(text.c_str());
        if (document.HasParseError() || !document.IsObject() || !document.HasMember("battle") ||
            !document.HasMember("end")) {
            return out;
        }
        const rapidjson::Value& battle = document["battle"];
        const rapidjson::Value& end = document["end"];
        out.read = true;
        out.lost = flag(battle, "gameOver");
        out.won = flag(end, "shown") && flag(end, "win");
        out.wallLife = number(battle, "wallLife");
        out.kills = number(end, "kills");
        return out;
    }

  private:
    static bool flag(const rapidjson::Value& object, const char* key) {
        return object.IsObject() && object.HasMember(key) && object[key].IsBool() && object[key].GetBool();
    }
    static int number(const rapidjson::Value& object, const char* key) {
        return object.IsObject() && object.HasMember(key) && object[key].IsInt() ? object[key].GetInt() : 0;
    }

    static constexpr long TITLE_WAIT_MS = 20000;  // game time the start-up may take to reach the title

    std::string dump() const { return (_folder / "dump.json").string(); }
    std::string levelsScript() const { return (_folder / "levels.txt").string(); }

    void writeLevelsScript(int stage, const std::string& levelsFile) const {
        std::ofstream out(levelsScript());
        out << "untilscene 1 " << TITLE_WAIT_MS << "\nset stage " << stage << "\n";
        std::ifstream in(levelsFile);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] != '#') {
                out << "set " << line << "\n";
            }
        }
        out << "quit\n";
    }

    std::filesystem::path _folder;
};
