#include "Campaign.h"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "BattleWorker.h"
#include "CampaignPlots.h"
#include "NumberText.h"
#include "SceneManage/SceneManage.h"
#include "Shell.h"
#include "UpgradePolicy.h"
#include "core/GameSaveMapping.h"
#include "data/ItemLevel.h"
#include "vh/platform/FileUtils.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int EXIT_OK = 0;
constexpr int EXIT_NO_RUN = 1;
// In the report's scratch folder: the mark that this program made it.
constexpr const char* RUNS_MARKER = ".volleyhold-balance-runs";
constexpr int EXIT_BAD_INPUT = 2;
// A battle's watchdog: the longest stage lasts a few minutes of game time at 60 frames a second.
constexpr const char* FRAME_LIMIT = "60000";
constexpr long BATTLE_MS = 600000;  // untilend bound, ms of game time
// The bound of each walk through the menus (to the title, and on through the hub to the battle), ms of
// game time: the hub policy's buying takes a few frames a level, a page turn of a level popup 0.3 s.
constexpr long WALK_MS = 120000;
constexpr int LONG_RUN = 10;  // stages from which a progress line is printed
// A stage lost --tries times in a row is tried again after replays of an earlier won stage have earned
// the gold of the next upgrade (at most MAX_REPLAYS replays a round), for at most MAX_ROUNDS rounds.
constexpr int MAX_ROUNDS = 4;
constexpr int MAX_REPLAYS = 8;
constexpr uint32_t REPLAY_SEEDS = 1u << 20;  // replays draw their seeds from here on, apart from tries
constexpr const char* GAME_EXECUTABLE = "volleyhold";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whole or not at all: a kill during the write leaves the file as it was.
bool writeFile(const fs::path& path, const std::string& text) {
    return vh::FileUtils::replaceFile(text, path.string()) == 0;
}

// The game `volleyhold` in the folder of this program (the build folder, or /usr/games); "" when this
// program's own path cannot be read.
fs::path gameExecutable() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path() / GAME_EXECUTABLE;
}

// Runs the game with args in a process of its own, its output to log; true when it exits with 0.
bool runChild(const std::vector<std::string>& args, const fs::path& log) {
    const fs::path exe = gameExecutable();
    if (exe.empty()) {
        return false;
    }
    std::vector<std::string> all = {exe.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int intAt(const rapidjson::Value& object, const char* section, const char* key, int fallback = 0) {
    if (!object.IsObject() || !object.HasMember(section) || !object[section].IsObject()) {
        return fallback;
    }
    const rapidjson::Value& s = object[section];
    if (!s.HasMember(key) || !s[key].IsInt()) {
        return fallback;
    }
    return s[key].GetInt();
}

// The levels a purchase in the hub raises by one: a spell's and an arrow kind's. The research skills an
// arrow level grants with it, the equipped kind and the unlock flags are not purchases of their own.
int purchasedLevels(const rapidjson::Document& dump) {
    int sum = 0;
    if (dump.IsObject() && dump.HasMember("itemLevel") && dump["itemLevel"].IsArray()) {
        const auto& levels = dump["itemLevel"].GetArray();
        for (rapidjson::SizeType i = ItemLevel::FIRST_SPELL;
             i < levels.Size() && i < ItemLevel::FIRST_ARROW_LOCK; ++i) {
            sum += levels[i].IsInt() ? levels[i].GetInt() : 0;
        }
    }
    return sum;
}

struct Battle {
    const BalanceOptions* options;
    BattleWorker* worker;  // plain link: plays the battle; null = a process of the game for it
    fs::path work;         // the scratch folder of this battle: script, dumps, log
    fs::path save;         // the save folder
    int stage;
    int attempt;
    uint32_t seed;
    bool replay = false;  // a won stage played again for gold: the campaign does not advance
    bool shop = true;     // the hub policy buys; off in a sweep, whose levels are fixed
};

std::vector<std::string> commonArgs(const Battle& b) {
    std::vector<std::string> args = {
        "--headless",           "--renderer", "null",          "--lang",   "en",        "--seed",
        std::to_string(b.seed), "--save-dir", b.save.string(), "--frames", FRAME_LIMIT, "--decline-purchases",
        "--decline-social"};
    if (!b.options->resourcesDir.empty()) {
        args.push_back("--resources");
        args.push_back(b.options->resourcesDir);
    }
    return args;
}

// The game's main, as a battle worker runs it. Its saves and dumps are scratch files, emptied by the
// next run: nothing waits for the disk.
int gameMain(int argc, const char* const* argv) {
    vh::FileUtils::setDurableWrites(false);
    return Shell::run(argc, argv);
}

// Runs the game with args for battle b, its output to log; true when it exits with 0.
bool runGame(const Battle& b, const std::vector<std::string>& args, const fs::path& log) {
    return b.worker ? b.worker->play(args, log.string()) == 0 : runChild(args, log);
}

// Plays one battle as a player reaches it: from the title through the menus, by the built-in player's
// touches, to the stage's tile (the newest stage by way of the hub, where the policy buys; a won one
// straight to its battle), then the battle with the built-in player, to its end.
bool playBattle(const Battle& b, CampaignRow& row) {
    std::error_code error;
    fs::create_directories(b.work, error);
    const std::string walk = std::to_string(WALK_MS);
    const std::string script = "untilscene 1 " + walk + "\ndump " + (b.work / "before.json").string() +
                               "\nautoplay stage " + std::to_string(b.stage) + "\n" +
                               (b.shop ? "" : "autoplay shop off\n") + "autoplay spells\nuntilscene 5 " +
                               walk + "\ndump " + (b.work / "hub.json").string() + "\nuntilend " +
                               std::to_string(BATTLE_MS) + "\nframes 2\ndump " +
                               (b.work / "end.json").string() + "\nautoplay off\nquit\n";
    writeFile(b.work / "battle.txt", script);
    std::vector<std::string> args = commonArgs(b);
    args.push_back("--script");
    args.push_back((b.work / "battle.txt").string());
    if (!runGame(b, args, b.work / "battle.log")) {
        return false;
    }
    rapidjson::Document before, hub, end;
    before.Parse(readFile(b.work / "before.json").c_str());
    hub.Parse(readFile(b.work / "hub.json").c_str());
    end.Parse(readFile(b.work / "end.json").c_str());
    // The hub dump is taken where the walk ended: anywhere but in the battle, it lost its way.
    if (!before.IsObject() || !hub.IsObject() || !end.IsObject() || !end.HasMember("end") ||
        !hub.HasMember("scene") || !hub["scene"].IsInt() || hub["scene"].GetInt() != SCENE_MAINGAME) {
        return false;
    }
    row.stage = b.stage;
    row.attempt = b.attempt;
    row.replay = b.replay;
    row.won = end["end"]["shown"].GetBool() && end["end"]["win"].GetBool();
    row.stars = intAt(end, "end", "stars");
    row.kills = intAt(end, "end", "kills");
    row.wallLife = std::max(0, intAt(end, "battle", "wallLife"));
    row.spellsCast = intAt(end, "battle", "spellsCast");
    row.seconds = intAt(end, "battle", "gameTime") / 1000.0;
    const int goldBefore = intAt(before, "param", "gold");
    const int goldHub = intAt(hub, "param", "gold");
    const int goldEnd = intAt(end, "param", "gold");
    const int stoneBefore = intAt(before, "save", "magicStone");
    const int stoneHub = intAt(hub, "save", "magicStone");
    const int stoneEnd = intAt(end, "save", "magicStone");
    row.goldSpent = std::max(0, goldBefore - goldHub);
    row.goldEarned = std::max(0, goldEnd - goldHub);
    row.stonesSpent = std::max(0, stoneBefore - stoneHub);
    row.stonesEarned = std::max(0, stoneEnd - stoneHub);
    row.upgrades = std::max(0, purchasedLevels(hub) - purchasedLevels(before));
    return true;
}

// Writes the stage and the levels into a save folder through the settings store (a script of `set`
// lines, once the title has written a new game's first values), so the battle that follows starts from
// them: the stage is the newest open one.
bool prepareSave(const Battle& b, const std::vector<std::pair<std::string, int>>& levels) {
    std::error_code error;
    fs::create_directories(b.work, error);
    std::string script =
        "untilscene 1 " + std::to_string(WALK_MS) + "\nset stage " + std::to_string(b.stage) + "\n";
    for (const auto& [key, value] : levels) {
        script += "set " + key + " " + std::to_string(value) + "\n";
    }
    script += "quit\n";
    writeFile(b.work / "levels.txt", script);
    std::vector<std::string> args = commonArgs(b);
    args.push_back("--script");
    args.push_back((b.work / "levels.txt").string());
    return runGame(b, args, b.work / "levels.log");
}

class Progress {
  public:
    Progress(const char* mode, int total) : _mode(mode), _total(total), _start(Clock::now()) {}
    void battle(int done, int wins) {
        if (_total < LONG_RUN) {
            return;
        }
        std::fprintf(stderr, "%s: stage %d of %d, %d won, %.1f s\n", _mode, done, _total, wins, elapsed());
    }
    // A stuck stage's round of replays for gold begins.
    void replaying(int stuck, int again, int round) {
        if (_total < LONG_RUN) {
            return;
        }
        std::fprintf(stderr, "%s: stage %d lost, replaying stage %d for gold (round %d of %d), %.1f s\n",
                     _mode, stuck, again, round, MAX_ROUNDS - 1, elapsed());
    }

  private:
    using Clock = std::chrono::steady_clock;
    double elapsed() const { return std::chrono::duration<double>(Clock::now() - _start).count(); }

    const char* _mode;
    int _total;
    Clock::time_point _start;
};

int finish(const BalanceOptions& options, const std::vector<CampaignRow>& rows) {
    fs::path report = options.reportDir;
    std::error_code error;
    fs::create_directories(report, error);
    if (!writeFile(report / "campaign.csv", Campaign::toCsv(rows))) {
        std::fprintf(stderr, "volleyhold-balance: %s/campaign.csv cannot be written\n", report.c_str());
        return EXIT_NO_RUN;
    }
    CampaignPlots::drawAll(rows, report.string(), options.mode == BalanceOptions::Mode::CAMPAIGN);
    return EXIT_OK;
}

fs::path scratchRoot(const BalanceOptions& options) {
    return fs::path(options.reportDir) / "runs";
}

// A run cut short by a battle that could not be played (its line is out): the rows played so far and
// their plots are still written.
int finishCut(const BalanceOptions& options, const std::vector<CampaignRow>& rows) {
    finish(options, rows);
    return EXIT_NO_RUN;
}

// Makes the report folder and an empty scratch folder for the battles in it, marked as this program's,
// so a later run empties only a folder it made; false with the reason in `problem`.
bool prepareReport(const BalanceOptions& options, std::string& problem) {
    const fs::path report = options.reportDir;
    std::error_code error;
    fs::create_directories(report, error);
    std::error_code probe;
    if (!fs::is_directory(report, probe)) {
        problem = "--report " + report.string() + ": cannot create the folder" +
                  (error ? " (" + error.message() + ")" : "");
        return false;
    }
    const fs::path runs = scratchRoot(options);
    if (fs::exists(runs, probe) && !fs::exists(runs / RUNS_MARKER, probe) && !fs::is_empty(runs, probe)) {
        problem = "--report " + report.string() + ": " + runs.string() +
                  " holds files this program did not make; choose another report folder";
        return false;
    }
    fs::remove_all(runs, error);
    fs::create_directories(runs, error);
    if (!writeFile(runs / RUNS_MARKER, "the battles of volleyhold-balance; emptied by its next run\n")) {
        problem = "--report " + report.string() + ": cannot create " + runs.string();
        return false;
    }
    return true;
}

// The serial campaign: one save folder, battles one after another, each from the end of the last.
class CampaignRun {
  public:
    explicit CampaignRun(const BalanceOptions& options)
        : _options(options), _root(scratchRoot(options)), _save(_root / "save") {}

    // The worker that plays every battle; null when each runs in a process of the game.
    BattleWorker* worker() { return _options.processPerBattle ? nullptr : &_worker; }

    // A campaign from a later stage begins from a new game that has reached it.
    bool openStage(int stage) {
        Battle b{&_options, worker(), _root / "start", _save, stage, 0, _options.seed};
        return prepareSave(b, {});
    }

    // Plays `stage` (a replay of a won one when `replay`); false when the battle could not run.
    bool play(int stage, int attempt, bool replay, uint32_t seed) {
        const std::string name = (replay ? "replay" : "stage") + std::to_string(stage) + "-" +
                                 std::to_string(replay ? ++_replays : attempt);
        Battle b{&_options, worker(), _root / name, _save, stage, attempt, seed, replay};
        CampaignRow row;
        if (!playBattle(b, row)) {
            std::fprintf(stderr, "volleyhold-balance: stage %d could not be played (see %s)\n", stage,
                         (b.work / "battle.log").c_str());
            failed = true;
            return false;
        }
        _lastEnd = b.work / "end.json";
        rows.push_back(row);
        return true;
    }

    // Replays the won stage of UpgradePolicy::replayStage until the gold pays the hub policy's next
    // arrow level, at most MAX_REPLAYS times; false when there is nothing to replay or to earn gold for,
    // or a battle could not run (then `failed` is set).
    bool earnGold(int stuck, int round, Progress& progress) {
        const int again = UpgradePolicy::replayStage(rows, stuck);
        const std::string last = readFile(_lastEnd);
        const int wanted = UpgradePolicy::goldWanted(last);
        if (again < 1 || wanted == 0) {
            return false;
        }
        progress.replaying(stuck, again, round);
        int gold = UpgradePolicy::gold(last);
        for (int n = 1; n <= MAX_REPLAYS && gold < wanted; ++n) {
            const uint32_t seed = _options.seed + REPLAY_SEEDS +
                                  static_cast<uint32_t>((stuck * MAX_ROUNDS + round) * MAX_REPLAYS + n);
            if (!play(again, n, true, seed)) {
                return false;
            }
            gold = UpgradePolicy::gold(readFile(_lastEnd));
        }
        return true;
    }

    std::vector<CampaignRow> rows;
    bool failed = false;  // a battle could not run

  private:
    const BalanceOptions& _options;
    fs::path _root;
    fs::path _save;
    fs::path _lastEnd;  // the end dump of the last battle; the hub state the policy reads comes from it
    int _replays = 0;
    BattleWorker _worker{gameMain};
};

int runCampaign(const BalanceOptions& options) {
    CampaignRun run(options);
    Progress progress("campaign", options.rangeLast - options.rangeFirst + 1);
    if (options.rangeFirst > 1 && !run.openStage(options.rangeFirst)) {
        std::fprintf(stderr, "volleyhold-balance: stage %d could not be opened\n", options.rangeFirst);
        return EXIT_NO_RUN;
    }
    int wins = 0;
    for (int stage = options.rangeFirst; stage <= options.rangeLast; ++stage) {
        bool won = false;
        int attempt = 0;
        for (int round = 0; round < MAX_ROUNDS && !won; ++round) {
            if (round > 0 && !run.earnGold(stage, round, progress)) {
                if (run.failed) {
                    return finishCut(options, run.rows);
                }
                break;
            }
            for (int t = 0; t < options.tries && !won; ++t) {
                ++attempt;
                if (!run.play(stage, attempt, false,
                              options.seed + static_cast<uint32_t>(stage * 16 + attempt))) {
                    return finishCut(options, run.rows);
                }
                won = run.rows.back().won;
            }
        }
        wins += won ? 1 : 0;
        progress.battle(stage - options.rangeFirst + 1, wins);
        if (!won) {
            break;  // the next stage stays locked: the campaign ends here
        }
    }
    return finish(options, run.rows);
}

int runSweep(const BalanceOptions& options) {
    std::vector<std::pair<std::string, int>> levels;
    std::string error;
    std::error_code ignored;
    if (!fs::is_regular_file(options.levelsFile, ignored)) {
        std::fprintf(stderr, "volleyhold-balance: --levels %s: no such file\n", options.levelsFile.c_str());
        return EXIT_BAD_INPUT;
    }
    if (!Campaign::parseLevels(readFile(options.levelsFile), levels, error)) {
        std::fprintf(stderr, "volleyhold-balance: %s: %s\n", options.levelsFile.c_str(), error.c_str());
        return EXIT_BAD_INPUT;
    }
    fs::path root = scratchRoot(options);
    const int count = options.rangeLast - options.rangeFirst + 1;
    std::vector<CampaignRow> rows(count);
    std::vector<char> ok(count, 0);
    std::atomic<int> next{0};
    std::mutex lock;
    int done = 0;
    int wins = 0;
    Progress progress("sweep", count);
    // One worker a job, forked before any thread runs.
    const int jobs = std::min(options.jobs, count);
    std::vector<std::unique_ptr<BattleWorker>> workers;
    for (int j = 0; j < jobs && !options.processPerBattle; ++j) {
        workers.push_back(std::make_unique<BattleWorker>(gameMain));
        workers.back()->start();
    }
    auto job = [&](int j) {
        BattleWorker* worker = workers.empty() ? nullptr : workers[j].get();
        for (int i = next++; i < count; i = next++) {
            const int stage = options.rangeFirst + i;
            fs::path work = root / ("stage" + std::to_string(stage));
            Battle b{&options,
                     worker,
                     work,
                     work / "save",
                     stage,
                     1,
                     options.seed + static_cast<uint32_t>(stage * 16 + 1),
                     false,
                     false};
            ok[i] = prepareSave(b, levels) && playBattle(b, rows[i]);
            std::lock_guard<std::mutex> guard(lock);
            ++done;
            wins += rows[i].won ? 1 : 0;
            progress.battle(done, wins);
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) {
        threads.emplace_back(job, j);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // The stages that were played still make their rows and plots.
    std::vector<CampaignRow> played;
    for (int i = 0; i < count; ++i) {
        if (ok[i]) {
            played.push_back(rows[i]);
        } else {
            std::fprintf(stderr, "volleyhold-balance: stage %d could not be played (see %s)\n",
                         options.rangeFirst + i,
                         (root / ("stage" + std::to_string(options.rangeFirst + i))).c_str());
        }
    }
    const int written = finish(options, played);
    return played.size() == rows.size() ? written : EXIT_NO_RUN;
}

}  // namespace

int Campaign::upgradesBought(const std::string& before, const std::string& after) {
    rapidjson::Document a;
    rapidjson::Document b;
    a.Parse(before.c_str());
    b.Parse(after.c_str());
    return std::max(0, purchasedLevels(b) - purchasedLevels(a));
}

int Campaign::run(const BalanceOptions& options) {
    std::error_code ignored;
    if (options.processPerBattle && !fs::is_regular_file(gameExecutable(), ignored)) {
        std::fprintf(stderr, "volleyhold-balance: the game %s is missing: it plays every battle\n",
                     gameExecutable().c_str());
        return EXIT_NO_RUN;
    }
    if (std::string problem; !prepareReport(options, problem)) {
        std::fprintf(stderr, "volleyhold-balance: %s\n", problem.c_str());
        return EXIT_BAD_INPUT;
    }
    return options.mode == BalanceOptions::Mode::SWEEP ? runSweep(options) : runCampaign(options);
}

bool Campaign::parseRange(const std::string& text, int& first, int& last) {
    size_t dots = text.find("..");
    long a = 0;
    long b = 0;
    if (dots == std::string::npos || !NumberText::parseLong(text.substr(0, dots), 1, LAST_STAGE, a) ||
        !NumberText::parseLong(text.substr(dots + 2), 1, LAST_STAGE, b) || a > b) {
        return false;
    }
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

bool Campaign::parseLevels(const std::string& text, std::vector<std::pair<std::string, int>>& levels,
                           std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    levels.clear();
    while (std::getline(lines, line)) {
        ++number;
        if (size_t hash = line.find('#'); hash != std::string::npos) {
            line.resize(hash);
        }
        std::istringstream words(line);
        std::string key, value, extra;
        if (!(words >> key)) {
            continue;
        }
        long n = 0;
        bool known = false;
        for (int id = 0; id < GameSaveMapping::GAME_SAVE_ID_COUNT; ++id) {
            known = known || key == GameSaveMapping::getSaveKey(static_cast<GAME_SAVE_ID>(id));
        }
        if (!known || key == "stage" || key == "gold" || key == "magicStone") {
            // The file may be any file: its words are never repeated back.
            error = "line " + std::to_string(number) +
                    ": expected an upgrade level key (such as arrow0_level or strength; not stage, gold or "
                    "magicStone)";
            return false;
        }
        if (!(words >> value) || (words >> extra) || !NumberText::parseLong(value, 0, MAX_LEVEL_VALUE, n)) {
            error = "line " + std::to_string(number) + ": expected KEY VALUE with VALUE 0.." +
                    std::to_string(MAX_LEVEL_VALUE);
            return false;
        }
        levels.emplace_back(key, static_cast<int>(n));
    }
    return true;
}

std::string Campaign::toCsv(const std::vector<CampaignRow>& rows) {
    std::string csv =
        "stage,try,won,stars,wall_life_left,kills,gold_earned,gold_spent,stones_earned,stones_spent,"
        "battle_seconds,spells_cast,upgrades_bought,replay\n";
    for (const CampaignRow& r : rows) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", r.seconds);
        csv += std::to_string(r.stage) + "," + std::to_string(r.attempt) + "," + (r.won ? "1" : "0") + "," +
               std::to_string(r.stars) + "," + std::to_string(r.wallLife) + "," + std::to_string(r.kills) +
               "," + std::to_string(r.goldEarned) + "," + std::to_string(r.goldSpent) + "," +
               std::to_string(r.stonesEarned) + "," + std::to_string(r.stonesSpent) + "," + seconds + "," +
               std::to_string(r.spellsCast) + "," + std::to_string(r.upgrades) + "," +
               (r.replay ? "1" : "0") + "\n";
    }
    return csv;
}
