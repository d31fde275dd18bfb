#include "tools/zugwerk-engine/UciSession.h"

#include "engine/EngineNotation.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

// Longest command line taken; a longer one is refused rather than parsed.
constexpr size_t MaxLineLength = 1 << 16;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// A whole decimal number that fits an int, else nothing.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string ScoreText(int score) {
    // Mate scores lie within the ply range of the window's ends.
    if (score >= EngineInfinity - EngineMaxPly)
        return "mate " + std::to_string((EngineInfinity - score + 1) / 2);
    if (score <= -EngineInfinity + EngineMaxPly)
        return "mate -" + std::to_string((EngineInfinity + score) / 2);
    return "cp " + std::to_string(score);
}

} // namespace

UciSession::UciSession(std::ostream& out)
    : m_out(out), m_engine(std::make_unique<ChessEngine>()), m_position(StartPosition()) {}

UciSession::~UciSession() {
    StopWorker();
}

void UciSession::Run(std::istream& in) {
    for (std::string line; std::getline(in, line);)
        if (!HandleLine(line))
            return;
    WaitForWorker();
}

void UciSession::Say(const std::string& line) {
    std::lock_guard lock(m_outMutex);
    m_out << line << '\n';
    m_out.flush();
}

bool UciSession::HandleLine(const std::string& line) {
    if (line.size() > MaxLineLength) {
        Say("info string command line too long, ignored");
        return true;
    }
    const std::vector<std::string> words = Words(line);
    if (words.empty())
        return true;
    const std::string& command = words[0];
    // Answered at once, even while a search runs.
    if (command == "isready") {
        Say("readyok");
        return true;
    }
    if (command == "stop") {
        StopWorker();
        return true;
    }
    if (command == "quit") {
        StopWorker();
        return false;
    }
    // Everything else works on the engine, which a running search owns until it ends.
    WaitForWorker();
    if (command == "uci") {
        Say("id name Zugwerk");
        Say("id author the Zugwerk developers");
        Say("uciok");
    } else if (command == "ucinewgame") {
        m_engine = std::make_unique<ChessEngine>();
        m_position = StartPosition();
    } else if (command == "position") {
        Position(words);
    } else if (command == "go") {
        Go(words);
    } else if (command == "debug" || command == "setoption" || command == "register" ||
               command == "ponderhit") {
        // Nothing to set: the engine has no options.
    } else {
        Say("info string unknown command: " + command);
    }
    return true;
}

void UciSession::Position(const std::vector<std::string>& words) {
    size_t at = 1;
    BoardPosition position;
    if (at < words.size() && words[at] == "startpos") {
        position = StartPosition();
        ++at;
    } else if (at < words.size() && words[at] == "fen") {
        std::string fen;
        for (++at; at < words.size() && words[at] != "moves"; ++at)
            fen += words[at] + ' ';
        std::string error;
        auto parsed = ParseFen(fen, error);
        if (!parsed) {
            Say("info string bad FEN: " + error);
            return;
        }
        position = *parsed;
    } else {
        Say("info string position needs startpos or fen");
        return;
    }
    if (at < words.size() && words[at] != "moves") {
        Say("info string unexpected word in position command: " + words[at]);
        return;
    }
    // Each move is made and the result loaded again as a new root, so a long game never runs into the
    // engine's ply limit.
    for (++at; at < words.size(); ++at) {
        m_engine->LoadPosition(position);
        auto move = FindLegalMove(*m_engine, words[at]);
        if (!move) {
            Say("info string illegal or malformed move: " + words[at]);
            return;
        }
        m_engine->DoMove(*move);
        position = m_engine->CurrentPosition();
    }
    m_position = position;
}

void UciSession::Go(const std::vector<std::string>& words) {
    if (words.size() >= 2 && words[1] == "perft") {
        auto depth = words.size() == 3 ? Number(words[2]) : std::nullopt;
        if (!depth || *depth < 1 || *depth > MaxPerftDepth) {
            Say("info string go perft needs a depth from 1 to " + std::to_string(MaxPerftDepth));
            return;
        }
        StartPerft(*depth);
        return;
    }
    // Time controls and the like are not supported: without a depth the search uses a fixed one.
    int depth = DefaultSearchDepth;
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] != "depth")
            continue;
        auto value = i + 1 < words.size() ? Number(words[i + 1]) : std::nullopt;
        if (!value) {
            Say("info string go depth needs a number from 1 to " + std::to_string(MaxSearchDepth));
            return;
        }
        depth = *value;
        if (depth < 1 || depth > MaxSearchDepth) {
            depth = depth < 1 ? 1 : MaxSearchDepth;
            Say("info string depth limited to " + std::to_string(depth));
        }
    }
    StartSearch(depth);
}

bool UciSession::HasLegalMove() {
    m_engine->LoadPosition(m_position);
    m_engine->GenerateMoves();
    for (int i = m_engine->MoveListStart[0]; i < m_engine->MoveListEnd[0]; ++i) {
        if (m_engine->DoMove(m_engine->MoveStack[i].move)) {
            m_engine->UndoMove();
            return true;
        }
    }
    return false;
}

void UciSession::StartSearch(int depth) {
    // Mate or stalemate: the search would find nothing and leave an older line in place.
    if (!HasLegalMove()) {
        Say("info depth 0 score " +
            std::string(m_engine->KingInCheck(m_engine->Position().SideToMove) ? "mate 0" : "cp 0"));
        Say("bestmove 0000");
        return;
    }
    m_engine->StopRequested = false;
    m_worker = std::thread([this, depth, position = m_position] {
        ChessEngine& engine = *m_engine;
        EngineMove best = 0;
        engine.OnIterationDone = [&](ChessEngine& e, int done, int score) {
            best = e.PrincipalVariation[0][0];
            std::string line = "info depth " + std::to_string(done) + " score " + ScoreText(score) +
                               " nodes " + std::to_string(e.Nodes()) + " pv";
            for (int j = 0; j < e.PvLength[0]; ++j)
                line += ' ' + MoveToUci(e.PrincipalVariation[0][j]);
            Say(line);
        };
        engine.FindBestMove(position, depth);
        engine.OnIterationDone = nullptr;
        // Stopped before the first iteration ended: any legal move beats none.
        if (best == 0) {
            engine.GenerateMoves();
            for (int i = engine.MoveListStart[0]; i < engine.MoveListEnd[0] && best == 0; ++i)
                if (engine.DoMove(engine.MoveStack[i].move)) {
                    engine.UndoMove();
                    best = engine.MoveStack[i].move;
                }
        }
        Say("bestmove " + MoveToUci(best));
    });
}

void UciSession::StartPerft(int depth) {
    m_engine->StopRequested = false;
    m_engine->LoadPosition(m_position);
    m_worker = std::thread([this, depth] {
        ChessEngine& engine = *m_engine;
        engine.GenerateMoves();
        std::uint64_t total = 0;
        for (int i = engine.MoveListStart[0]; i < engine.MoveListEnd[0]; ++i) {
            const EngineMove m = engine.MoveStack[i].move;
            if (!engine.DoMove(m))
                continue;
            const std::uint64_t count = engine.Perft(depth - 1);
            engine.UndoMove();
            if (engine.StopRequested) {
                Say("info string perft stopped");
                return;
            }
            total += count;
            Say(MoveToUci(m) + ": " + std::to_string(count));
        }
        Say("");
        Say("Nodes searched: " + std::to_string(total));
    });
}

void UciSession::StopWorker() {
    if (!m_worker.joinable())
        return;
    m_engine->StopRequested = true;
    m_worker.join();
}

void UciSession::WaitForWorker() {
    if (m_worker.joinable())
        m_worker.join();
}
