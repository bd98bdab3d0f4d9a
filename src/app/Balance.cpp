/*
 * Measures how mini-games play out by running many seeded matches and turning their results into
 * win shares and match lengths. RunBalance lays the match sets of each chosen game and map end to
 * end in one job list, PlayBalanceMatches spreads that list over forked processes, and
 * SummariseBalance folds each slice of the results into a report line. Workers send their results
 * back as fixed-size records through one pipe each. The job index is the thread through it all: a
 * record carries it, and the slices are cut by it, so runs must stay in job order.
 */
#include "app/Balance.h"

#include <fmt/format.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "framework/ComputerPlayer.h"
#include "framework/MiniGameController.h"
#include "framework/MiniGameDescriptor.h"
#include "framework/PlayerBase.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// What a worker process sends back per match: plain bytes through a pipe (the same program reads
// them, so the layout matches).
struct RunRecord {
    // Position in the job list. Records from different workers arrive in no fixed order, so this
    // is how the parent finds the run to fill.
    uint32_t index = 0;
    uint32_t ended = 0;
    float seconds = 0.0f;
    int32_t scores[core::SEAT_COUNT] = {};
};

// Loops because write may take fewer bytes than asked. An interrupted call is tried again; any
// other error, or a write of zero bytes, gives false with part of the data possibly sent.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A scratch profile per worker. Every profile write is flushed to the disk, and a match writes a
// whole first-run profile: in memory-backed /dev/shm, where there is one, that costs nothing.
fs::path WorkerProfile(int worker) {
    // Taking an error code keeps is_directory from throwing where the folder does not exist; it
    // then counts as not a directory and the system's temporary folder is used.
    std::error_code ec;
    const fs::path shm = "/dev/shm";
    const fs::path root =
        fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0 ? shm : fs::temp_directory_path();
    // The process id keeps two balance runs on one machine apart, and the worker number keeps
    // folders apart within one process.
    return root / fmt::format("partygame-balance-{}-{}", ::getpid(), worker);
}

// Thousands of matches would each repeat the start-up lines: only errors get through.
class QuietLog {
public:
    // Swaps the log sink for the object's lifetime: SetSink hands back the sink it replaces, and
    // the destructor puts that one back. Copying is off because a second object would restore the
    // sink twice.
    QuietLog()
        : previous_(engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
              if (level == engine::LogLevel::Error) fmt::print(stderr, "[error] {}\n", line);
          })) {}
    ~QuietLog() { engine::Log::SetSink(previous_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    engine::Log::Sink previous_;
};

// Takes the vector by value so that sorting leaves the caller's order alone. An even count
// averages the middle two: 10, 20, 30, 60 gives 25. An empty list gives 0.
float Median(std::vector<float> v) {
    if (v.empty()) return 0.0f;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 == 1 ? v[m] : 0.5f * (v[m - 1] + v[m]);
}

// To `scale` steps per unit; dividing last keeps 7.58 printed as 7.58.
double Rounded(double v, double scale) { return std::round(v * scale) / scale; }

// Turns a share from 0 to 1 into a whole percentage: 0.256 becomes "26%".
std::string Percent(double share) { return fmt::format("{:.0f}%", share * 100.0); }

}  // namespace

std::array<bool, core::SEAT_COUNT> BalanceRun::FirstPlaces() const {
    std::array<bool, core::SEAT_COUNT> first{};
    // Without this check the all-zero scores of an unfinished match would tie, and each seat would
    // count as a winner.
    if (!ended) return first;
    // Seats that tie for the best score are all marked: scores 3, 5, 5, 1 mark seats 1 and 2.
    const int best = *std::max_element(scores.begin(), scores.end());
    for (int s = 0; s < core::SEAT_COUNT; ++s)
        first[static_cast<std::size_t>(s)] = scores[static_cast<std::size_t>(s)] == best;
    return first;
}

namespace {

// The seed goes into the game's options here as well as into the match setup, and the profile is
// pointed at a scratch folder so that a player's own profile is not used.
GameOptions ScratchOptions(uint64_t seed, const std::string& profileDir) {
    GameOptions options;
    options.seed = seed;
    options.dataFolder = profileDir;
    options.headless = true;
    return options;
}

// File system errors land in ec and are not reported, so a folder that cannot be emptied or made
// does not throw here.
void EmptyFolder(const std::string& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
}

// One match on a game that has been built and has played no frame yet.
BalanceRun PlayOn(MatchRunner& runner, const MatchSetup& setup, float maxSeconds) {
    // The run starts out as "not ended, at the time limit", so each early return below hands back
    // a complete result for a match that could not be played to its end.
    BalanceRun run;
    run.seconds = maxSeconds;
    if (!runner.Start(setup)) return run;
    // The simple scripted player takes seat 0's controls, as a person's script would.
    std::unique_ptr<framework::ComputerPlayer> simple;
    // This has to come after Start, when the running game and its seats can be asked for, and
    // before RunUntilWin, so that the scripted player decides from the first simulated frame.
    if (setup.simpleSeat0) {
        const framework::MiniGameDescriptor* d = framework::MiniGames::Find(setup.game);
        auto* game = dynamic_cast<framework::MiniGameController*>(runner.gamePlay());
        framework::PlayerBase* seat = game ? game->SeatPlayer(0) : nullptr;
        // Only a seat under computer control has its mind swapped. If the game has no simple
        // player, or seat 0 is missing or controlled otherwise, the match counts as not ended
        // instead of being played with the wrong player.
        if (!d || !d->simplePlayer || !seat || seat->typeControl != framework::TypeControl::AIControl)
            return run;
        simple = d->simplePlayer(*game, 0);
        if (!simple) return run;
        seat->computer = simple.get();
    }
    if (!runner.RunUntilWin(maxSeconds)) return run;
    const std::vector<int> scores = runner.scoreList();
    // The scores are copied into an array of fixed size, so a list of another length must be
    // turned away before the copy. The run is marked as ended only after this check.
    if (scores.size() != core::SEAT_COUNT) return run;
    run.ended = true;
    run.seconds = runner.simulatedSeconds();
    std::copy(scores.begin(), scores.end(), run.scores.begin());
    return run;
}

// Moves a run into the fixed-width layout that crosses the pipe; the lambda take in
// PlayBalanceMatches does the reverse.
RunRecord ToRecord(std::size_t index, const BalanceRun& run) {
    RunRecord rec;
    rec.index = static_cast<uint32_t>(index);
    rec.ended = run.ended ? 1u : 0u;
    rec.seconds = run.seconds;
    for (int s = 0; s < core::SEAT_COUNT; ++s) rec.scores[s] = run.scores[static_cast<std::size_t>(s)];
    return rec;
}

// A worker's matches. Building the whole game is most of what a short match costs, so the worker
// builds it once and plays each match in a forked copy of it: the copy is the game as freshly
// built, and every random stream is seeded when the match starts, so the match plays exactly as
// on a game built for it. A match whose copy cannot be made is played on a game of its own.
bool PlayWorkerJobs(const std::vector<MatchSetup>& jobs, std::size_t first, std::size_t step,
                    float maxSeconds, const std::string& dir, int out) {
    // Guards the read of jobs[first] below; a worker with no job has nothing to send and counts as
    // successful.
    if (first >= jobs.size()) return true;
    EmptyFolder(dir);
    MatchRunner built(ScratchOptions(jobs[first].seed, dir));
    const std::string spare = dir + "-own";
    for (std::size_t i = first; i < jobs.size(); i += step) {
        // A fork copies unwritten stdio buffers too. Emptying them first keeps the same text from
        // being printed by both processes.
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child plays on its own copy of the built game, so nothing the match changes in
            // memory reaches the worker or the next match. Its exit code tells the worker whether
            // the record was written.
            const RunRecord rec = ToRecord(i, PlayOn(built, jobs[i], maxSeconds));
            ::_exit(WriteAll(out, &rec, sizeof rec) ? 0 : 1);
        }
        int status = 0;
        if (pid > 0) {
            // Waiting for each copy before the next fork means one process at a time writes to
            // this worker's pipe, so records cannot mix. The empty body just repeats a wait that a
            // signal interrupted.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            // Exit code 0 means the child has already sent the record, so sending another here
            // would repeat it.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) continue;
            if (!WIFEXITED(status)) {
                // The match brought its copy down: it did not end.
                BalanceRun failed;
                // The parent gets a record even for a crashed match, at the full time limit, so
                // the job is not reported as missing and the remaining jobs are still played.
                failed.seconds = maxSeconds;
                const RunRecord rec = ToRecord(i, failed);
                if (!WriteAll(out, &rec, sizeof rec)) return false;
                continue;
            }
        }
        // No copy (or it could not write): this match is played here on a game of its own.
        const RunRecord rec = ToRecord(i, PlayBalanceMatch(jobs[i], maxSeconds, spare));
        // False here means the pipe no longer takes data, so playing on would produce results
        // nobody receives.
        if (!WriteAll(out, &rec, sizeof rec)) return false;
    }
    std::error_code ec;
    // Only the spare folder is removed here; the caller named the main one and removes it itself.
    fs::remove_all(spare, ec);
    return true;
}

}  // namespace

BalanceRun PlayBalanceMatch(const MatchSetup& setup, float maxSeconds, const std::string& profileDir) {
    // Emptying comes before the game is built, so that it starts without a profile left by an
    // earlier match in the same folder.
    EmptyFolder(profileDir);
    MatchRunner runner(ScratchOptions(setup.seed, profileDir));
    return PlayOn(runner, setup, maxSeconds);
}

std::vector<BalanceRun> PlayBalanceMatches(const std::vector<MatchSetup>& jobs, float maxSeconds,
                                           int workers) {
    std::vector<BalanceRun> runs(jobs.size());
    // A job whose result never arrives keeps these values and so reads as a match that ran to the
    // limit without ending.
    for (BalanceRun& r : runs) r.seconds = maxSeconds;
    // More processes than jobs would leave some idle. An empty job list gives 0 workers, takes the
    // single-process path below and returns an empty list.
    workers = std::min<int>(workers, static_cast<int>(jobs.size()));
    if (workers <= 1) {
        const fs::path dir = WorkerProfile(0);
        for (std::size_t i = 0; i < jobs.size(); ++i)
            runs[i] = PlayBalanceMatch(jobs[i], maxSeconds, dir.string());
        std::error_code ec;
        fs::remove_all(dir, ec);
        return runs;
    }

    // Worker w plays jobs w, w + workers, ...: each match on a fresh Game, so which process plays
    // it changes nothing.
    std::fflush(nullptr);
    std::vector<int> readEnds;
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        // Stopping at the first failure keeps the started workers numbered 0 to k - 1 without
        // gaps, which the catch-up loop further down relies on to tell whose jobs were not played.
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            break;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // The fork also copied the parent's read ends for the earlier workers; this process
            // has no use for them.
            for (int r : readEnds) ::close(r);
            const fs::path dir = WorkerProfile(w);
            const bool ok =
                PlayWorkerJobs(jobs, static_cast<std::size_t>(w), static_cast<std::size_t>(workers),
                               maxSeconds, dir.string(), fds[1]);
            ::close(fds[1]);
            std::error_code ec;
            fs::remove_all(dir, ec);
            // No static destructors or exit handlers of the parent's program in a worker.
            ::_exit(ok ? 0 : 1);
        }
        ::close(fds[1]);
        // The parent has just given up its copy of the write end. If it kept it, read would not
        // report the end of the data when the worker exits, and the poll loop would wait forever.
        // Closing it before the next fork also keeps later workers from inheriting it.
        readEnds.push_back(fds[0]);
        children.push_back(pid);
    }

    // Every worker's results are read as they come: a worker whose pipe filled up while another
    // one was being read would otherwise wait for it.
    std::vector<bool> got(jobs.size(), false);
    // Puts one record into its job's place and notes that the job has a result. An index outside
    // the job list is dropped before it can be used.
    const auto take = [&](const RunRecord& rec) {
        if (rec.index >= jobs.size()) return;
        BalanceRun& r = runs[rec.index];
        r.ended = rec.ended != 0;
        r.seconds = rec.seconds;
        for (int s = 0; s < core::SEAT_COUNT; ++s) r.scores[static_cast<std::size_t>(s)] = rec.scores[s];
        got[rec.index] = true;
    };
    std::vector<pollfd> open;
    for (int fd : readEnds) open.push_back({fd, POLLIN, 0});
    // Bytes of a record that has not fully arrived yet, one buffer per pipe, since a read can stop
    // in the middle of a record.
    std::vector<std::string> pending(open.size());
    while (std::any_of(open.begin(), open.end(), [](const pollfd& p) { return p.fd >= 0; })) {
        // Waits without a time limit. Entries whose descriptor was set to -1 are skipped by poll,
        // so finished pipes can stay in the list and keep their index in step with pending.
        if (::poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t k = 0; k < open.size(); ++k) {
            // Any event leads to a read, not just POLLIN: a hang-up has to be read as well to
            // reach the end of the data and close the pipe.
            if (open[k].fd < 0 || open[k].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(open[k].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            // Zero is the end of the data, reached when the worker and its match copies have
            // closed the write end. A read error closes the pipe as well, so the outer loop can
            // finish.
            if (n <= 0) {
                ::close(open[k].fd);
                open[k].fd = -1;
                continue;
            }
            std::string& bytes = pending[k];
            bytes.append(buffer, static_cast<std::size_t>(n));
            std::size_t at = 0;
            // Takes out the whole records and leaves the rest for the next read. With four seats a
            // record is 28 bytes, so a full buffer of 4096 holds 146 of them (4088 bytes) and 8
            // bytes wait.
            for (; at + sizeof(RunRecord) <= bytes.size(); at += sizeof(RunRecord)) {
                RunRecord rec;
                // Copied instead of cast, because a record may start at an address that is not
                // aligned for its fields.
                std::memcpy(&rec, bytes.data() + at, sizeof rec);
                take(rec);
            }
            bytes.erase(0, at);
        }
    }
    for (const pollfd& p : open)
        if (p.fd >= 0) ::close(p.fd);
    // Collects the ended workers so that they do not linger as zombies. Their exit status is not
    // used: what counts is which records arrived.
    for (pid_t pid : children) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // Jobs of workers that could not be started are played here; a worker that stopped early
    // leaves its remaining jobs as not ended.
    const auto started = static_cast<std::size_t>(children.size());
    if (started < static_cast<std::size_t>(workers)) {
        const fs::path dir = WorkerProfile(workers);
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            // Skips the jobs that belonged to a started worker. With 4 workers wanted and 2
            // started, jobs 0, 1, 4 and 5 are skipped and 2, 3, 6 and 7 are played here.
            if (i % static_cast<std::size_t>(workers) < started) continue;
            runs[i] = PlayBalanceMatch(jobs[i], maxSeconds, dir.string());
            got[i] = true;
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Counts the jobs without a record. A match that was played but reached the time limit did
    // send one and is not counted here.
    const auto missing = std::count(got.begin(), got.end(), false);
    if (missing > 0)
        engine::Log::Error("{} of {} balance matches got no result from their worker; counted as not ended",
                           missing, jobs.size());
    return runs;
}

std::vector<MatchSetup> BalanceJobs(core::GameState game, int map, int people, core::ComputerLevel level,
                                    int runs, uint64_t seed) {
    std::vector<MatchSetup> jobs;
    for (int i = 0; i < runs; ++i) {
        MatchSetup s;
        s.game = game;
        s.map = map;
        s.people = people;
        // Each set built from the same base seed meets the same seeds run by run, so run i of the
        // idle-seat set can be set against run i of the all-computer set.
        s.seed = seed + static_cast<uint64_t>(i);
        s.levels.fill(level);
        jobs.push_back(s);
    }
    return jobs;
}

std::vector<MatchSetup> BalanceVersusJobs(core::GameState game, int map,
                                          std::array<core::ComputerLevel, 2> levels, int runs,
                                          uint64_t seed) {
    // The single level passed here is just a filler: the loop below overwrites it for each seat.
    std::vector<MatchSetup> jobs = BalanceJobs(game, map, 0, levels[0], runs, seed);
    for (std::size_t i = 0; i < jobs.size(); ++i)
        for (std::size_t s = 0; s < core::SEAT_COUNT; ++s) jobs[i].levels[s] = levels[(s + i) % 2];
    return jobs;
}

std::vector<MatchSetup> BalanceSimpleJobs(core::GameState game, int map, int runs, uint64_t seed) {
    // Starts from an all-Easy set, so seats 1 to 3 need no change and the seeds stay the same as
    // in the other sets.
    std::vector<MatchSetup> jobs = BalanceJobs(game, map, 0, core::ComputerLevel::Easy, runs, seed);
    for (MatchSetup& s : jobs) {
        s.simpleSeat0 = true;
        // Seat 0 gets a computer mind of its own to swap (Easy may play inside the game's player).
        s.levels[0] = core::ComputerLevel::Normal;
    }
    return jobs;
}

BalanceLine SummariseBalance(const std::string& game, int map, core::ComputerLevel level,
                             const std::vector<BalanceRun>& allComputer,
                             const std::vector<BalanceRun>& idleSeat,
                             const std::vector<MatchSetup>& versusJobs, const std::vector<BalanceRun>& versus,
                             const std::vector<BalanceRun>& simple) {
    BalanceLine line;
    line.game = game;
    line.map = map;
    line.level = level;
    line.runs = static_cast<int>(allComputer.size());
    std::vector<float> seconds;
    for (const BalanceRun& r : allComputer) {
        line.ended += r.ended ? 1 : 0;
        // Unfinished matches go into the times too, at the limit they carry, so a game that often
        // fails to end shows a high median instead of hiding it.
        seconds.push_back(r.seconds);
        line.maxSeconds = std::max(line.maxSeconds, r.seconds);
        const auto first = r.FirstPlaces();
        // Holds a count until the division below turns it into a share. The four shares can add up
        // to more than 1, since a tie counts for each seat in it, or to less, since an unfinished
        // match has no winner but stays in the divisor.
        for (std::size_t s = 0; s < core::SEAT_COUNT; ++s) line.seatWinShare[s] += first[s] ? 1.0 : 0.0;
    }
    line.medianSeconds = Median(seconds);
    if (!allComputer.empty())
        for (double& share : line.seatWinShare) share /= static_cast<double>(allComputer.size());
    for (const BalanceRun& r : idleSeat) line.idleSeatWinShare += r.FirstPlaces()[0] ? 1.0 : 0.0;
    if (!idleSeat.empty()) line.idleSeatWinShare /= static_cast<double>(idleSeat.size());
    // hasSimple lets the reports tell a game without a scripted player from one whose player won
    // nothing.
    if (!simple.empty()) {
        line.hasSimple = true;
        for (const BalanceRun& r : simple) line.simpleWinShare += r.FirstPlaces()[0] ? 1.0 : 0.0;
        line.simpleWinShare /= static_cast<double>(simple.size());
    }
    // The levels of match i are read from versusJobs[i], so the two lists must match one to one;
    // otherwise the line carries no head-to-head result.
    if (!versusJobs.empty() && versusJobs.size() == versus.size()) {
        line.hasVersus = true;
        // The head-to-head set's levels, as its first match seats them.
        line.versus = {versusJobs[0].levels[0], versusJobs[0].levels[1]};
        for (std::size_t i = 0; i < versus.size(); ++i) {
            const auto first = versus[i].FirstPlaces();
            std::array<bool, 2> won{};
            for (std::size_t s = 0; s < core::SEAT_COUNT; ++s)
                if (first[s]) won[versusJobs[i].levels[s] == line.versus[0] ? 0 : 1] = true;
            for (std::size_t k = 0; k < 2; ++k) line.versusWinShare[k] += won[k] ? 1.0 : 0.0;
        }
        for (double& share : line.versusWinShare) share /= static_cast<double>(versus.size());
    }
    return line;
}

bool RunBalance(const BalanceOptions& o, std::vector<BalanceLine>& lines, std::string& error) {
    lines.clear();
    // Has to come before the lookups below, which search the installed mini-games.
    framework::MiniGames::Install(Game::BuiltMiniGames());
    std::vector<core::GameState> games;
    if (o.game == "all") {
        for (const framework::MiniGameDescriptor* d : Game::BuiltMiniGames()) games.push_back(d->state);
    } else {
        core::GameState state;
        if (!core::GameStateFromName(o.game, state)) {
            error = fmt::format("Unknown game {}", o.game);
            return false;
        }
        if (!framework::MiniGames::Find(state)) {
            error = fmt::format("{} is not part of this build yet", o.game);
            return false;
        }
        games.push_back(state);
    }
    if (o.runs < 1) {
        error = "--runs needs at least one match";
        return false;
    }
    // Winners are told apart by level alone, so with two equal levels each win would go to the
    // first.
    if (o.versus && o.versusLevels[0] == o.versusLevels[1]) {
        error = "--versus needs two different levels";
        return false;
    }

    // The maps, from each game's descriptor (a game with a single arena has one map).
    struct Planned {
        core::GameState game;
        int map;  // from 0
        // Where each set starts in the shared job list; each set present is o.runs long. An absent
        // set gets a start too, equal to that of the next set, so it may be read only when the set
        // exists.
        std::size_t allAt, idleAt, versusAt, simpleAt;
        bool simple;
    };
    std::vector<Planned> plan;
    std::vector<MatchSetup> jobs;
    for (core::GameState g : games) {
        const int maps = framework::MiniGames::Find(g)->playableMaps();
        // A map number that is too high is an error when one game is measured; among several
        // games, those without that map are left out.
        if (o.map > maps) {
            if (games.size() == 1) {
                error = fmt::format("{} has {} map{}", core::GameStateName(g), maps, maps == 1 ? "" : "s");
                return false;
            }
            continue;
        }
        for (int m = 0; m < maps; ++m) {
            if (o.map > 0 && m != o.map - 1) continue;
            // With 100 runs and all four sets, the first map's sets start at 0, 100, 200 and 300,
            // and the next map begins at 400. The three zeros are filled in as the sets are added.
            Planned p{g, m, jobs.size(), 0, 0, 0, framework::MiniGames::Find(g)->simplePlayer != nullptr};
            for (const MatchSetup& s : BalanceJobs(g, m, 0, o.level, o.runs, o.seed)) jobs.push_back(s);
            p.idleAt = jobs.size();
            for (const MatchSetup& s : BalanceJobs(g, m, 1, o.level, o.runs, o.seed)) jobs.push_back(s);
            p.versusAt = jobs.size();
            if (o.versus)
                for (const MatchSetup& s : BalanceVersusJobs(g, m, o.versusLevels, o.runs, o.seed))
                    jobs.push_back(s);
            p.simpleAt = jobs.size();
            if (p.simple)
                for (const MatchSetup& s : BalanceSimpleJobs(g, m, o.runs, o.seed)) jobs.push_back(s);
            plan.push_back(p);
        }
    }

    int workers = o.workers;
    // hardware_concurrency may return 0 when the number is not known, hence the lower bound of 1.
    if (workers <= 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<BalanceRun> runs;
    {
        // Must be in place before the workers are forked, since they inherit the sink. The block
        // ends its life as soon as the matches are done.
        QuietLog quiet;
        runs = PlayBalanceMatches(jobs, o.maxSeconds, workers);
    }
    const auto n = static_cast<std::ptrdiff_t>(o.runs);
    for (const Planned& p : plan) {
        const auto at = [&](std::size_t i) { return runs.begin() + static_cast<std::ptrdiff_t>(i); };
        // Cuts the set back out by its start and length, which works because the runs come back in
        // the order of the jobs.
        const std::vector<BalanceRun> all(at(p.allAt), at(p.allAt) + n);
        const std::vector<BalanceRun> idle(at(p.idleAt), at(p.idleAt) + n);
        std::vector<BalanceRun> versus;
        std::vector<MatchSetup> versusJobs;
        if (o.versus) {
            versus.assign(at(p.versusAt), at(p.versusAt) + n);
            const auto j = jobs.begin() + static_cast<std::ptrdiff_t>(p.versusAt);
            versusJobs.assign(j, j + n);
        }
        std::vector<BalanceRun> simple;
        if (p.simple) simple.assign(at(p.simpleAt), at(p.simpleAt) + n);
        // Maps count from 0 in the setups and from 1 in the report and the options.
        lines.push_back(SummariseBalance(core::GameStateName(p.game), p.map + 1, o.level, all, idle,
                                         versusJobs, versus, simple));
    }
    return true;
}

std::string BalanceTable(const std::vector<BalanceLine>& lines) {
    // The widths here and in the row format below must be changed together, or the columns drift
    // from their headings.
    std::string out = fmt::format("{:<14}{:>4} {:<7}{:>6}{:>7}{:>8}{:>8}{:>7}{:>7}{:>7}{:>7}{:>7}{:>7}  {}\n",
                                  "game", "map", "level", "runs", "ended", "median", "max", "seat0", "seat1",
                                  "seat2", "seat3", "idle", "simple", "versus");
    for (const BalanceLine& l : lines) {
        std::string versus;
        if (l.hasVersus)
            versus = fmt::format("{} {} / {} {}", core::ComputerLevelName(l.versus[0]),
                                 Percent(l.versusWinShare[0]), core::ComputerLevelName(l.versus[1]),
                                 Percent(l.versusWinShare[1]));
        out +=
            fmt::format("{:<14}{:>4} {:<7}{:>6}{:>7}{:>8.1f}{:>8.1f}{:>7}{:>7}{:>7}{:>7}{:>7}{:>7}  {}\n",
                        l.game, l.map, core::ComputerLevelName(l.level), l.runs, l.ended, l.medianSeconds,
                        l.maxSeconds, Percent(l.seatWinShare[0]), Percent(l.seatWinShare[1]),
                        Percent(l.seatWinShare[2]), Percent(l.seatWinShare[3]), Percent(l.idleSeatWinShare),
                        l.hasSimple ? Percent(l.simpleWinShare) : "-", versus);
    }
    return out;
}

std::string BalanceJson(const std::vector<BalanceLine>& lines) {
    // The ordered kind keeps keys in the order they are added; the plain json type would sort them
    // by name.
    nlohmann::ordered_json results = nlohmann::ordered_json::array();
    for (const BalanceLine& l : lines) {
        nlohmann::ordered_json j;
        j["game"] = l.game;
        j["map"] = l.map;
        j["level"] = core::ComputerLevelName(l.level);
        j["runs"] = l.runs;
        j["ended"] = l.ended;
        j["medianSeconds"] = Rounded(l.medianSeconds, 100.0);
        j["maxSeconds"] = Rounded(l.maxSeconds, 100.0);
        nlohmann::ordered_json seats = nlohmann::ordered_json::array();
        // Four decimals of a share are two decimals of a percentage: 1/3 is written as 0.3333.
        for (double s : l.seatWinShare) seats.push_back(Rounded(s, 10000.0));
        j["seatWinShare"] = seats;
        j["idleSeatWinShare"] = Rounded(l.idleSeatWinShare, 10000.0);
        // A missing key, not a zero, tells the reader that this set was not played.
        if (l.hasSimple) j["simpleWinShare"] = Rounded(l.simpleWinShare, 10000.0);
        if (l.hasVersus) {
            j["versus"] = {core::ComputerLevelName(l.versus[0]), core::ComputerLevelName(l.versus[1])};
            j["versusWinShare"] = {Rounded(l.versusWinShare[0], 10000.0),
                                   Rounded(l.versusWinShare[1], 10000.0)};
        }
        results.push_back(std::move(j));
    }
    nlohmann::ordered_json out;
    out["results"] = std::move(results);
    return out.dump();
}

int RunBalanceCommand(const BalanceOptions& options) {
    std::vector<BalanceLine> lines;
    std::string error;
    if (!RunBalance(options, lines, error)) {
        // The message goes to standard error, so a script reading the table or JSON from standard
        // output gets nothing there when the options are refused.
        fmt::print(stderr, "{}\n", error);
        return 2;
    }
    // The JSON text comes without a line end, so one is added; the table already ends each row
    // with one.
    fmt::print("{}", options.json ? BalanceJson(lines) + "\n" : BalanceTable(lines));
    return 0;
}

}  // namespace app
