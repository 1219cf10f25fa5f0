// stage_balance [--seeds 10] [--jobs 8] [--write] [--campaign] [--shots DIR] [--assets DIR]
//               [STAGE_NUMBER | FIRST-LAST ...]
// Plays each named stage (every stage of the stage list when none is named)
// over the seeds with the casual bot, the expert bot and with nothing done,
// and prints one table of the scores, the stars per seed and the checks every
// shipped stage must pass. With --write it sets each stage file's borders from
// the measured scores (see balance.h for the rule) and says what it changed.
// Under the table it lists the achievements that touch play can earn and the
// first play that earned each; --campaign adds one whole game by touches, from
// the title to the ending, for those that only a whole game earns.
//
// With --shots DIR it plays nothing to its end: it draws each named stage's
// field as play begins into DIR/NNN-Name.png (640 x 360), the pictures of a
// contact sheet of the stages' opening fields.
//
// Every play runs in a process of its own, forked from this one before it
// has made any engine, at most --jobs (up to 8) at a time.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "balance.h"
#include "engine/content/database.h"
#include "engine/content/node.h"
#include "framework/achievement/achievement_service.h"
#include "framework/field/data/stage_data.h"
#include "runner.h"

namespace {

namespace fs = std::filesystem;
namespace H = CorvatApp::Harvest;

enum class Way { Casual, Expert, Idle, Campaign, Shot };
// The ways that make up each stage's row in the table. A campaign or a shot is asked for by its
// own option and never comes from this loop.
constexpr Way kWays[] = {Way::Casual, Way::Expert, Way::Idle};
constexpr int kMaxJobs = 8;

// The casual and expert names are more than labels: Script puts them after "bot", so the script
// parser has to know them as they are spelled here.
const char* WayName(Way w) {
  switch (w) {
    case Way::Casual: return "casual";
    case Way::Expert: return "expert";
    case Way::Idle: return "idle";
    case Way::Campaign: return "campaign";
    case Way::Shot: return "shot";
  }
  return "";
}

// One play, both as asked for and as it turned out. The forked process works on its own copy, so
// nothing it sets here reaches the parent; the results come back through a JSON file that RunPlays
// reads into the lower fields.
struct Play {
  int stage = 0;
  Way way = Way::Idle;
  int seed = 0;
  // Filled when the play has ended.
  bool ok = false;
  int score = 0;
  // Filled whenever the result holds borders, even when the play itself failed.
  std::optional<balance::Borders> compiledBorders;
  std::vector<std::string> achievements;
  std::string shotPath;
  std::string log;
};

// A file that can't be opened reads as empty text. Callers count on that: main takes an empty
// stage list as missing, and RunPlays takes an empty result as a failed play.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The runner's commands for one play. Stage 7 played casually gives "until scene Title", "stage
// 7", "until mode Playing", "bot casual", "until mode Result", one a line; an idle play is the
// same without the bot line.
std::string Script(const Play& p) {
  if (p.way == Way::Campaign) return "until scene Title\ncampaign 100\n";
  if (p.way == Way::Shot)
    return fmt::format("until scene Title\nstage {}\nuntil mode Playing\nshot {}\n", p.stage, p.shotPath);
  std::string script = fmt::format("until scene Title\nstage {}\nuntil mode Playing\n", p.stage);
  if (p.way != Way::Idle) script += fmt::format("bot {}\n", WayName(p.way));
  return script + "until mode Result\n";
}

// In the forked process: plays, writes the result as JSON and ends.
[[noreturn]] void PlayInChild(const Play& p, const std::string& logPath, const std::string& resultPath) {
  // Opened without O_CREAT, since RunPlays has made the file before the fork. If it can't be
  // opened, the output stays on the parent's streams.
  const int log = ::open(logPath.c_str(), O_WRONLY | O_TRUNC);
  if (log >= 0) {
    ::dup2(log, 1);
    ::dup2(log, 2);
    ::close(log);
  }
  // Stands for failure until Run has returned its own status.
  int status = 1;
  nlohmann::json result;
  // mkdtemp writes the directory's name into this array and returns a pointer to it, or null on
  // failure, so the array has to live as long as `saves` is used.
  char pattern[] = "/tmp/stage-balance-saves-XXXXXX";
  const char* saves = ::mkdtemp(pattern);
  // The runner lives inside this block, so it is destroyed before its saves directory is removed
  // below. An exception ends here too and becomes status 1, so that the result is still written
  // and the directory still removed.
  try {
    playtest::Options options;
    options.seed = static_cast<std::uint64_t>(p.seed);
    if (p.way == Way::Shot) {
      options.width = 640;
      options.height = 360;
    }
    if (saves) {
      options.savesDir = saves;
      options.temporarySaves = true;
    }
    playtest::Runner runner(options);
    status = runner.Run(playtest::ParseScript(Script(p)));
    const nlohmann::json state = nlohmann::json::parse(runner.StateJson());
    // Without a score in the state this is null, which the parent accepts only from a campaign or
    // a shot.
    result["score"] = state.value("score", nlohmann::json(nullptr));
    // Achievements live for the run only, so they are read before the game goes.
    result["achievements"] = nlohmann::json::array();
    if (auto* service = CorvatApp::AchievementService::Instance()) {
      for (int id = 0; id < CorvatApp::kAchievementCount; ++id) {
        const auto a = static_cast<CorvatApp::AchievementID>(id);
        if (service->IsUnlocked(a)) result["achievements"].push_back(std::string(CorvatApp::AchievementName(a)));
      }
    }
    // The borders the game plays with, to tell a stale build from the files.
    if (const auto* list = engine::ContentDatabase::Current().Load<H::StageDataList>("Stages/StageDataList")) {
      // Stage numbers count from 1 and the list from 0. A campaign has stage 0, so it reports no
      // borders.
      if (p.stage >= 1 && p.stage <= static_cast<int>(list->stageList.size()) && list->stageList[p.stage - 1]) {
        const auto& b = list->stageList[p.stage - 1]->borderScore;
        result["borders"] = {b[0], b[1], b[2]};
      }
    }
  } catch (const std::exception& e) {
    // By now stderr is the play's log, which the parent prints for a failed play.
    std::fprintf(stderr, "stage_balance: %s\n", e.what());
    status = 1;
  }
  result["status"] = status;
  // The temporary stream closes at the end of this statement. A named one would still hold its
  // text at _exit, which runs no destructors.
  std::ofstream(resultPath) << result.dump();
  // _exit doesn't flush stdio either, so without these two calls the end of the log could be lost.
  std::fflush(stdout);
  std::fflush(stderr);
  if (saves) fs::remove_all(saves);
  ::_exit(status == 0 ? 0 : 1);
}

// Runs every play, at most `jobs` at a time; true when all of them ran to their end.
bool RunPlays(std::vector<Play>& plays, int jobs) {
  // The process id in the name keeps two runs at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / fmt::format("stage-balance-{}", ::getpid());
  fs::create_directories(dir);
  // From a child's process id to its index in `plays`. Children end in any order, and this brings
  // each result back to its own play.
  std::map<pid_t, std::size_t> running;
  std::size_t next = 0, done = 0;
  bool allOk = true;
  auto paths = [&](std::size_t i) {
    return std::pair{(dir / fmt::format("{}.log", i)).string(), (dir / fmt::format("{}.json", i)).string()};
  };
  // A fork copies unwritten stdio buffers, and a child that flushes them would print the parent's
  // text a second time.
  std::fflush(stdout);
  std::fflush(stderr);
  while (done < plays.size()) {
    // Fills the free places, then waits below for one child to end. With 20 plays and 8 jobs,
    // eight start at once and each end lets one more begin.
    while (next < plays.size() && static_cast<int>(running.size()) < jobs) {
      const auto [logPath, resultPath] = paths(next);
      // Makes the log file, empty, for the child to open.
      std::ofstream(logPath).flush();
      const pid_t pid = ::fork();
      if (pid < 0) {
        std::perror("stage_balance: fork");
        return false;
      }
      // The child never returns from this call, so everything after it runs in the parent alone.
      if (pid == 0) PlayInChild(plays[next], logPath, resultPath);
      running[pid] = next++;
    }
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) break;
    auto it = running.find(pid);
    if (it == running.end()) continue;
    Play& p = plays[it->second];
    const auto [logPath, resultPath] = paths(it->second);
    running.erase(it);
    ++done;
    p.log = ReadFile(logPath);
    const std::string text = ReadFile(resultPath);
    // With exceptions off, empty or broken text gives a discarded value instead of a throw. It is
    // no object, so the play counts as failed.
    const nlohmann::json result = nlohmann::json::parse(text, nullptr, false);
    // A campaign ends on the title, where there is no score.
    p.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && result.is_object() &&
           (p.way == Way::Campaign || p.way == Way::Shot || result["score"].is_number());
    // `result` is const, and indexing a const object by a missing key is undefined. p.ok has to be
    // tested first: a child that exits with 0 has written both the score and the achievements.
    if (p.ok && result["score"].is_number()) p.score = result["score"].get<int>();
    if (p.ok && result["achievements"].is_array())
      for (const auto& a : result["achievements"])
        p.achievements.push_back(a.get<std::string>());
    if (result.is_object() && result.contains("borders") && result["borders"].is_array())
      p.compiledBorders = balance::Borders{result["borders"][0].get<int>(), result["borders"][1].get<int>(),
                                           result["borders"][2].get<int>()};
    if (!p.ok) {
      allOk = false;
      std::fprintf(stderr, "stage %d, %s, seed %d did not play to its end:\n%s\n", p.stage, WayName(p.way), p.seed,
                   p.log.c_str());
    }
    // The carriage return rewrites one progress line, on stderr so that the table on stdout stays
    // whole.
    std::fprintf(stderr, "\r%zu of %zu plays", done, plays.size());
  }
  std::fprintf(stderr, "\n");
  fs::remove_all(dir);
  return allOk;
}

// One digit a play, in seed order: stars of 3, 2 and 0 give "320". Failed plays have no score, so
// their row's string is shorter.
std::string StarString(const std::vector<int>& stars) {
  std::string s;
  for (int v : stars)
    s += static_cast<char>('0' + v);
  return s;
}

// Returns the exit status for a bad command line, 2, apart from the 1 of a failed play or check.
int Usage() {
  std::fprintf(stderr,
               "usage: stage_balance [--seeds 10] [--jobs 8] [--write] [--campaign] [--shots DIR] [--assets DIR] "
               "[STAGE_NUMBER | FIRST-LAST ...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 10, jobs = kMaxJobs;
  bool write = false, campaign = false;
  fs::path assets = fs::path(SPROUT_SOURCE_DIR) / "assets";
  fs::path shots;
  std::vector<int> numbers;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves `i` past it, so the loop doesn't read it again as a stage
    // number. At the end of the line it gives an empty string, which --seeds, --jobs and --shots
    // refuse.
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--seeds") {
      // atoi gives 0 for text that doesn't start with a number, so "--seeds abc" ends in the usage
      // text.
      seeds = std::atoi(value().c_str());
      if (seeds < 1) return Usage();
    } else if (a == "--jobs") {
      jobs = std::atoi(value().c_str());
      if (jobs < 1) return Usage();
      jobs = std::min(jobs, kMaxJobs);
    } else if (a == "--write") {
      write = true;
    } else if (a == "--campaign") {
      campaign = true;
    } else if (a == "--shots") {
      shots = value();
      if (shots.empty()) return Usage();
    } else if (a == "--assets") {
      assets = value();
    } else {
      int first = 0, last = 0;
      // Catches anything after the number, as sscanf then converts one item more. "3-7" converts
      // two items and is taken; "3-7x" converts three and is refused. "7-3" fails the order test,
      // then reads as 7 with a tail of '-', and is refused too.
      char tail = 0;
      if (std::sscanf(a.c_str(), "%d-%d%c", &first, &last, &tail) == 2 && first >= 1 && last >= first) {
        for (int n = first; n <= last; ++n)
          numbers.push_back(n);
      } else if (std::sscanf(a.c_str(), "%d%c", &first, &tail) == 1 && first >= 1) {
        numbers.push_back(first);
      } else {
        return Usage();
      }
    }
  }
  const std::vector<std::string> list = balance::ReadStageList(ReadFile(assets / "Stages/StageDataList.asset.yaml"));
  if (list.empty()) {
    std::fprintf(stderr, "stage_balance: no stage list under %s\n", assets.c_str());
    return 2;
  }
  if (numbers.empty())
    for (int n = 1; n <= static_cast<int>(list.size()); ++n)
      numbers.push_back(n);
  // Checked before anything is played, because the code below indexes the list with n - 1.
  for (int n : numbers) {
    if (n > static_cast<int>(list.size())) {
      std::fprintf(stderr, "stage_balance: there is no stage %d (the list holds %zu)\n", n, list.size());
      return 2;
    }
  }

  if (!shots.empty()) {
    std::error_code ec;
    fs::create_directories(shots, ec);
    std::vector<Play> plays;
    for (int n : numbers) {
      Play p;
      p.stage = n;
      p.way = Way::Shot;
      // A shot takes one seed only, so --seeds changes nothing here.
      p.seed = 1;
      // The number is padded to three digits so that the files sort in stage order: entry 7,
      // "Stages/FarmField07", becomes 007-FarmField07.png.
      p.shotPath =
          fs::absolute(shots / fmt::format("{:03d}-{}.png", n,
                                           fs::path(list[static_cast<std::size_t>(n - 1)]).filename().string()))
              .string();
      plays.push_back(p);
    }
    const bool ok = RunPlays(plays, jobs);
    for (const Play& p : plays)
      std::printf("%s%s\n", p.shotPath.c_str(), p.ok ? "" : " (not drawn)");
    return ok ? 0 : 1;
  }

  // Ordered by stage, way and seed. RunPlays keeps this order whichever play ends first, so the
  // star strings follow the seeds and the achievement lists don't depend on timing.
  std::vector<Play> plays;
  for (int n : numbers)
    for (Way w : kWays)
      for (int s = 1; s <= seeds; ++s) {
        Play p;
        p.stage = n;
        p.way = w;
        p.seed = s;
        plays.push_back(p);
      }
  if (campaign) {
    // First, so that the long play runs beside the short ones.
    Play p;
    // The stage stays 0, so no row of the table takes in this play; it counts only for the
    // achievements and the exit status.
    p.way = Way::Campaign;
    p.seed = 1;
    plays.insert(plays.begin(), p);
  }
  const bool allPlayed = RunPlays(plays, jobs);

  std::printf("%5s  %-24s %4s  %-17s | %-7s %-*s | %-7s %-*s | %-5s %-*s | %s\n", "stage", "name", "time", "borders",
              "casual", seeds, "stars", "expert", seeds, "stars", "idle", seeds, "stars", "checks");
  int laterStages = 0, laterCasualThree = 0, failedStages = 0, stagesWithThreeStars = 0;
  std::vector<std::string> changes;
  // The files already dealt with under --write. A file enters at its first stage whose plays all
  // ended well, even if its borders are then left as they were.
  std::set<fs::path> written;
  for (int n : numbers) {
    const std::string& asset = list[static_cast<std::size_t>(n - 1)];
    const fs::path file = assets / (asset + ".stage.yaml");
    const std::string text = ReadFile(file);
    const balance::StageFileInfo info = balance::ReadStageFile(text);
    // Holds scores of finished plays only. Indexing a way that has none adds an empty Scores,
    // which the calls below are then given.
    std::map<Way, balance::Scores> scores;
    std::optional<balance::Borders> compiled;
    bool played = true;
    for (const Play& p : plays) {
      if (p.stage != n) continue;
      // One failed play is enough to keep --write from setting this stage's borders, since they
      // would rest on fewer seeds.
      played &= p.ok;
      if (p.ok) scores[p.way].bySeed.push_back(p.score);
      if (p.compiledBorders) compiled = p.compiledBorders;
    }
    // The file's borders come first, then those the build reported, then zeros.
    balance::Borders borders = info.borders.value_or(compiled.value_or(balance::Borders{0, 0, 0}));
    // A file that several stage numbers share is set once, from the first of them.
    if (write && played && !written.insert(file).second) {
      changes.push_back(
          fmt::format("stage {} {}: left as set for an earlier stage of this file", n, file.filename().string()));
    } else if (write && played && info.bordersSetByHand) {
      changes.push_back(fmt::format("stage {} {}: borders set by hand, left as they are", n, file.filename().string()));
    } else if (write && played) {
      const balance::Borders measured =
          balance::MeasuredBorders(scores[Way::Casual], scores[Way::Expert], scores[Way::Idle]);
      // Borders that already match are left alone and not listed as a change. A file whose borders
      // couldn't be read goes on to the rewrite, which reports the missing line.
      if (measured != borders || !info.borders) {
        if (auto rewritten = balance::RewriteBorders(text, measured, balance::MeasuredBordersComment(seeds))) {
          std::ofstream(file) << *rewritten;
          changes.push_back(fmt::format("stage {} {}: [{}, {}, {}] -> [{}, {}, {}]", n, file.filename().string(),
                                        borders[0], borders[1], borders[2], measured[0], measured[1], measured[2]));
          // The stars and checks of this row now count against the new borders, using the scores
          // already played.
          borders = measured;
        } else {
          changes.push_back(fmt::format("stage {} {}: no 'borderScore: [a, b, c]' line to set", n, file.string()));
        }
      }
    } else if (compiled && info.borders && *compiled != *info.borders) {
      std::fprintf(stderr, "stage %d: the build plays borders [%d, %d, %d], the file says [%d, %d, %d]: rebuild\n", n,
                   (*compiled)[0], (*compiled)[1], (*compiled)[2], (*info.borders)[0], (*info.borders)[1],
                   (*info.borders)[2]);
    }
    const balance::StageCheck check =
        balance::Check(scores[Way::Casual], scores[Way::Expert], scores[Way::Idle], borders);
    std::string checks;
    if (!played) checks += " plays-failed";
    if (!check.casualOneStar) checks += " casual<1star";
    if (!check.expertThreeStars) checks += " expert<3stars";
    if (!check.idleNoStar) checks += " idle-star";
    if (checks.empty()) checks = " ok";
    // The first ten stages don't count toward the limit on easy three-star stages.
    if (n > 10) {
      ++laterStages;
      laterCasualThree += check.casualThreeStarsMostly;
    }
    // Adds 0 or 1, so a stage that fails several checks counts once.
    failedStages += !played || !check.Passed();
    const std::vector<int> expertStars = balance::Stars(scores[Way::Expert], borders);
    // A single expert seed with three stars is enough here, while the expert check asks for half
    // of them.
    stagesWithThreeStars += std::count(expertStars.begin(), expertStars.end(), 3) > 0;
    // Names are cut at 24 characters, and each star column is as wide as the number of seeds,
    // which keeps the columns in line.
    std::printf("%5d  %-24.24s %4d  %-17s | %7.0f %-*s | %7.0f %-*s | %5.0f %-*s |%s%s\n", n, info.name.c_str(),
                info.limitTime, fmt::format("{}/{}/{}", borders[0], borders[1], borders[2]).c_str(),
                scores[Way::Casual].Median(), seeds, StarString(balance::Stars(scores[Way::Casual], borders)).c_str(),
                scores[Way::Expert].Median(), seeds, StarString(balance::Stars(scores[Way::Expert], borders)).c_str(),
                scores[Way::Idle].Median(), seeds, StarString(balance::Stars(scores[Way::Idle], borders)).c_str(),
                checks.c_str(), check.casualThreeStarsMostly ? " (casual 3 stars)" : "");
  }
  // Multiplied out so that no integer division rounds: 4 of 12 gives 12 <= 12 and passes, 5 of 12
  // gives 15 and fails. With no later stage, 0 <= 0 passes.
  const bool laterOk = 3 * laterCasualThree <= laterStages;
  std::printf(
      "casual bot with three stars on half its seeds or more, after stage 10: %d of %d stages (at most a third): %s\n",
      laterCasualThree, laterStages, laterOk ? "ok" : "too many");
  std::printf("stages failing a check: %d of %zu\n", failedStages, numbers.size());

  // From an achievement to the plays that earned it. The lists follow the order of `plays`, so a
  // campaign, when there is one, comes first.
  std::map<std::string, std::vector<std::string>> earnedIn;
  for (const Play& p : plays) {
    const std::string label = p.way == Way::Campaign
                                  ? "the campaign"
                                  : fmt::format("stage {} ({}, seed {})", p.stage, WayName(p.way), p.seed);
    for (const std::string& a : p.achievements)
      earnedIn[a].push_back(label);
  }
  // The set drops numbers named twice, so only a run that covers every stage of the list can claim
  // three stars everywhere.
  const bool wholeList = std::set<int>(numbers.begin(), numbers.end()).size() == list.size();
  const balance::AchievementReport report =
      balance::ReportAchievements(earnedIn, wholeList && stagesWithThreeStars == static_cast<int>(list.size()));
  std::printf("achievements that touch play earns%s:\n", campaign ? "" : " (without --campaign: none of a whole game)");
  for (const std::string& line : report.lines)
    std::printf("%s\n", line.c_str());
  std::printf("achievements earned: %d of %d\n", report.earned, report.total);
  for (const std::string& c : changes)
    std::printf("set %s\n", c.c_str());
  if (!changes.empty()) std::printf("rebuild for the game to play the new borders\n");
  // 0 only when all plays ended well, no stage failed a check and the easy later stages stay
  // within a third. Missing achievements don't change it.
  return allPlayed && failedStages == 0 && laterOk ? 0 : 1;
}
