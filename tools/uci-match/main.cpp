// uci-match: plays a UCI engine against an opponent (by default a second copy of itself) at a time
// control, as a GUI would: "position … moves …" and "go wtime … btime … winc … binc …" before every move,
// pondering off, the referee's own clock running from "go" to "bestmove". The engine under test takes
// White and Black in turn from each opening. Reports its score, the Elo difference with its error, time
// losses, illegal or missing replies, draws by repetition (and how many of them came where the engine
// under test had last evaluated its position above +2), and the depth it reached.
//
//   uci-match [--engine PROGRAM] [--opponent PROGRAM] [--elo N] [--games N] [--time SECONDS]
//             [--inc SECONDS] [--max-plies N] [--positions FILE] [--opponent-option NAME=VALUE]...
//             [--engine-option NAME=VALUE]...
//
// --opponent stockfish finds the program in PATH or /usr/games. --elo limits the opponent's strength
// (UCI_LimitStrength, UCI_Elo). --positions reads start positions, one FEN a line, instead of the
// built-in openings; each is played once with the engine under test as the side to move (endings to win).
// --opponent-option sets one of the opponent's UCI options (on a busy machine: Move Overhead=200), and
// --engine-option one of the engine's under test (UCI_LimitStrength=true with UCI_Elo=1400 measures a
// level against the opponent's).
#include "tools/uci-match/EngineProcess.h"
#include "tools/uci-match/MatchGame.h"
#include "tools/uci-match/MatchScore.h"

#include "gamesearch/EngineNotation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Short openings so that the games differ; each is played with the tested engine on either side.
const char* const Openings[] = {
    "",          "e2e4 e7e5", "d2d4 d7d5",           "c2c4 e7e5",           "e2e4 c7c5",
    "g1f3 d7d5", "e2e4 e7e6", "d2d4 g8f6",           "e2e4 c7c6",           "b1c3 d7d5",
    "e2e4 d7d6", "d2d4 f7f5", "c2c4 c7c5",           "e2e4 g7g6",           "g1f3 g8f6",
    "f2f4 d7d5", "d2d4 e7e6", "e2e4 e7e5 g1f3 b8c6", "d2d4 d7d5 c2c4 e7e6", "e2e4 c7c5 g1f3 d7d6"};

struct Settings {
    std::string engine = ZW_ENGINE_PROGRAM;
    std::string opponent; // empty: the engine itself
    int elo = 0;          // 0: the opponent at full strength
    int games = 10;
    double timeSeconds = 10;
    double incrementSeconds = 0.1;
    size_t maxPlies = 400;
    std::vector<std::string> positions;       // FENs; empty: the built-in openings
    std::vector<std::string> opponentOptions; // "setoption …" lines for the opponent
    std::vector<std::string> engineOptions;   // and for the engine under test
};

struct Totals {
    MatchScore score;                                                         // the tested engine's
    int timeLosses[2] = {0, 0}, illegalMoves[2] = {0, 0}, silent[2] = {0, 0}; // [0] tested, [1] opponent
    int repetitionDraws = 0, repetitionDrawsAhead = 0;
    long long depthSum = 0, movesSearched = 0;
    int minDepth = 1000, maxDepth = 0;
    long long longestMoveMs = 0;
    long long leastClockLeftMs = 1LL << 40;
};

std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return name;
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::istringstream dirs(path + ":/usr/games");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0)
            return dir + "/" + name;
    return name;
}

bool WaitFor(EngineProcess& engine, const std::string& reply, milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        auto line = engine.ReadLine(std::chrono::duration_cast<milliseconds>(end - Clock::now()));
        if (line && *line == reply)
            return true;
    }
    return false;
}

std::unique_ptr<EngineProcess> StartEngine(const std::string& program,
                                           const std::vector<std::string>& options) {
    auto engine = std::make_unique<EngineProcess>(program);
    engine->Send("uci");
    if (!WaitFor(*engine, "uciok", milliseconds(30000)))
        throw std::runtime_error("no uciok from " + program);
    for (const std::string& option : options)
        engine->Send(option);
    engine->Send("ucinewgame");
    engine->Send("isready");
    if (!WaitFor(*engine, "readyok", milliseconds(30000)))
        throw std::runtime_error("no readyok from " + program);
    return engine;
}

// The depth of an "info depth N score …" line, or 0.
int DepthOf(const std::string& line) {
    if (line.rfind("info depth ", 0) != 0 || line.find(" score ") == std::string::npos)
        return 0;
    return std::atoi(line.c_str() + 11);
}

// The score of an info line in centipawns from the mover's side (a mate counts as ±100 pawns), if any.
std::optional<int> ScoreOf(const std::string& line) {
    const size_t at = line.find(" score ");
    if (line.rfind("info ", 0) != 0 || at == std::string::npos)
        return std::nullopt;
    std::istringstream words(line.substr(at + 7));
    std::string kind;
    int value = 0;
    if (!(words >> kind >> value))
        return std::nullopt;
    if (kind == "mate")
        return value > 0 ? 10000 : -10000;
    return kind == "cp" ? std::optional<int>(value) : std::nullopt;
}

void PlayGame(const Settings& s, int number, Totals& totals) {
    std::vector<std::string> opponentOptions = {"setoption name Ponder value false"};
    opponentOptions.insert(opponentOptions.end(), s.opponentOptions.begin(), s.opponentOptions.end());
    if (s.elo > 0) {
        opponentOptions.push_back("setoption name UCI_LimitStrength value true");
        opponentOptions.push_back("setoption name UCI_Elo value " + std::to_string(s.elo));
    }
    std::unique_ptr<MatchGame> game;
    int testedSide = 0; // 0 White, 1 Black
    if (!s.positions.empty()) {
        std::string error;
        const auto start = ParseFen(s.positions[number % s.positions.size()], error);
        if (!start)
            throw std::runtime_error("bad position " + s.positions[number % s.positions.size()] + ": " +
                                     error);
        game = std::make_unique<MatchGame>(*start);
        testedSide = start->whiteToMove ? 0 : 1;
    } else {
        game = std::make_unique<MatchGame>();
        testedSide = number % 2;
        const std::string opening = Openings[(number / 2) % std::size(Openings)];
        for (size_t at = 0; at < opening.size();) {
            const size_t end = std::min(opening.find(' ', at), opening.size());
            game->Play(opening.substr(at, end - at));
            at = end + 1;
        }
    }
    const std::string opponent = s.opponent.empty() ? s.engine : FindProgram(s.opponent);
    std::unique_ptr<EngineProcess> tested = StartEngine(s.engine, s.engineOptions);
    std::unique_ptr<EngineProcess> other = StartEngine(opponent, opponentOptions);
    EngineProcess* engines[2] = {testedSide == 0 ? tested.get() : other.get(),
                                 testedSide == 0 ? other.get() : tested.get()};

    const long long increment = static_cast<long long>(s.incrementSeconds * 1000);
    long long clock[2] = {static_cast<long long>(s.timeSeconds * 1000),
                          static_cast<long long>(s.timeSeconds * 1000)};
    long long gameDepthSum = 0, gameMoves = 0;
    int testedScore = 0; // its last evaluation, from its own side
    std::string result, reason;
    for (;;) {
        if (auto outcome = game->Outcome()) {
            std::tie(result, reason) = *outcome;
            break;
        }
        if (game->Plies() >= s.maxPlies) {
            result = "1/2-1/2", reason = "adjudicated after " + std::to_string(s.maxPlies) + " plies";
            break;
        }
        const int side = game->WhiteToMove() ? 0 : 1;
        const bool isTested = side == testedSide;
        EngineProcess& engine = *engines[side];
        engine.Send(game->PositionCommand());
        engine.Send("go wtime " + std::to_string(clock[0]) + " btime " + std::to_string(clock[1]) + " winc " +
                    std::to_string(increment) + " binc " + std::to_string(increment));
        const auto start = Clock::now();
        // The referee waits past the clock's end, to tell a late reply from none.
        const auto deadline = start + milliseconds(clock[side] + 5000);
        std::string move;
        int depth = 0;
        while (Clock::now() < deadline) {
            auto line = engine.ReadLine(std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
            if (!line)
                break;
            if (line->rfind("bestmove ", 0) == 0) {
                move = line->substr(9, line->find(' ', 9) - 9);
                break;
            }
            depth = std::max(depth, DepthOf(*line));
            if (isTested)
                if (auto score = ScoreOf(*line))
                    testedScore = *score;
        }
        const long long used = std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
        const char* who = isTested ? "the tested engine" : "the opponent";
        const int whom = isTested ? 0 : 1;
        const char* loses = side == 0 ? "0-1" : "1-0";
        if (isTested)
            totals.longestMoveMs = std::max(totals.longestMoveMs, used);
        if (move.empty()) {
            ++totals.silent[whom];
            result = loses, reason = std::string(who) + " gave no move";
            break;
        }
        clock[side] -= used;
        if (clock[side] < 0) {
            ++totals.timeLosses[whom];
            result = loses, reason = std::string(who) + " lost on time";
            break;
        }
        if (isTested)
            totals.leastClockLeftMs = std::min(totals.leastClockLeftMs, clock[side]);
        clock[side] += increment;
        if (!game->Play(move)) {
            ++totals.illegalMoves[whom];
            result = loses, reason = std::string(who) + " played the illegal move " + move;
            break;
        }
        if (isTested) {
            gameDepthSum += depth;
            ++gameMoves;
            totals.minDepth = std::min(totals.minDepth, depth);
            totals.maxDepth = std::max(totals.maxDepth, depth);
        }
    }
    tested->Send("quit");
    other->Send("quit");
    totals.depthSum += gameDepthSum;
    totals.movesSearched += gameMoves;
    const bool testedWon = result == (testedSide == 0 ? "1-0" : "0-1");
    const bool draw = result == "1/2-1/2";
    (testedWon ? totals.score.wins : draw ? totals.score.draws : totals.score.losses)++;
    if (reason == "threefold repetition") {
        ++totals.repetitionDraws;
        if (testedScore > 200)
            ++totals.repetitionDrawsAhead;
    }
    std::printf("game %d: tested engine %s, %s (%s), %zu plies, its last score %+d, average depth %.2f, "
                "clocks left %.1f s / %.1f s\n",
                number + 1, testedSide == 0 ? "White" : "Black", result.c_str(), reason.c_str(),
                game->Plies(), testedScore,
                gameMoves ? static_cast<double>(gameDepthSum) / static_cast<double>(gameMoves) : 0.0,
                static_cast<double>(clock[0]) / 1000, static_cast<double>(clock[1]) / 1000);
    std::fflush(stdout);
}

std::vector<std::string> ReadPositions(const std::string& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file);
    std::vector<std::string> fens;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            fens.push_back(line);
    return fens;
}

} // namespace

int main(int argc, char** argv) {
    Settings s;
    try {
        for (int i = 1; i + 1 < argc; i += 2) {
            const std::string option = argv[i], value = argv[i + 1];
            if (option == "--engine")
                s.engine = value;
            else if (option == "--opponent")
                s.opponent = value;
            else if (option == "--elo")
                s.elo = std::max(0, std::atoi(value.c_str()));
            else if (option == "--games")
                s.games = std::max(1, std::atoi(value.c_str()));
            else if (option == "--time")
                s.timeSeconds = std::atof(value.c_str());
            else if (option == "--inc")
                s.incrementSeconds = std::atof(value.c_str());
            else if (option == "--max-plies")
                s.maxPlies = static_cast<size_t>(std::max(1, std::atoi(value.c_str())));
            else if ((option == "--opponent-option" || option == "--engine-option") &&
                     value.find('=') != std::string::npos)
                (option == "--engine-option" ? s.engineOptions : s.opponentOptions)
                    .push_back("setoption name " + value.substr(0, value.find('=')) + " value " +
                               value.substr(value.find('=') + 1));
            else if (option == "--positions")
                s.positions = ReadPositions(value);
            else {
                std::fprintf(stderr, "unknown option %s\n", option.c_str());
                return 2;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    std::printf("%s against %s%s, %d games at %g s + %g s\n", s.engine.c_str(),
                s.opponent.empty() ? "itself" : s.opponent.c_str(),
                s.elo > 0 ? (" at UCI_Elo " + std::to_string(s.elo)).c_str() : "", s.games, s.timeSeconds,
                s.incrementSeconds);
    Totals totals;
    try {
        for (int game = 0; game < s.games; ++game)
            PlayGame(s, game, totals);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const MatchScore& m = totals.score;
    std::printf("score of the tested engine: +%d =%d -%d, %.1f %% of %d games\n", m.wins, m.draws, m.losses,
                100 * m.Fraction(), m.Games());
    std::printf("Elo difference %+.0f +/- %.0f (95 %%)\n", m.EloDifference(), m.EloError());
    std::printf(
        "time losses: tested %d, opponent %d; illegal moves: tested %d, opponent %d; no reply: tested %d, "
        "opponent %d\n",
        totals.timeLosses[0], totals.timeLosses[1], totals.illegalMoves[0], totals.illegalMoves[1],
        totals.silent[0], totals.silent[1]);
    std::printf("draws by repetition: %d, of them %d where the tested engine last scored above +2\n",
                totals.repetitionDraws, totals.repetitionDrawsAhead);
    std::printf("tested engine's average depth %.2f over %lld moves (least %d, most %d)\n",
                totals.movesSearched
                    ? static_cast<double>(totals.depthSum) / static_cast<double>(totals.movesSearched)
                    : 0.0,
                totals.movesSearched, totals.movesSearched ? totals.minDepth : 0, totals.maxDepth);
    std::printf("longest move %lld ms, least time left after a move %lld ms\n", totals.longestMoveMs,
                totals.movesSearched ? totals.leastClockLeftMs : 0);
    const int faults = totals.timeLosses[0] + totals.illegalMoves[0] + totals.silent[0];
    return faults == 0 ? 0 : 1;
}
