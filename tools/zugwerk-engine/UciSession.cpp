#include "tools/zugwerk-engine/UciSession.h"

#include "tools/zugwerk-engine/UciPosition.h"

#include "gamesearch/EngineNotation.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <istream>

namespace {

constexpr std::int64_t MaxMoveOverheadMs = 5000;
constexpr int MaxMultiPv = 64;
// How long "quit" lets a running count go on: a short one answers, an endless one does not hold the
// program.
constexpr auto QuitCountGrace = std::chrono::seconds(3);

std::string Lowered(const std::string& text) {
    std::string folded;
    for (char c : text)
        folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// Reads one line without its end, keeping no more than `limit` + 1 of its characters, so that endless
// input without a line break cannot fill the memory. False at the end of the input.
bool ReadLine(std::istream& in, std::string& line, size_t limit) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (int c; (c = buffer->sbumpc()) != std::char_traits<char>::eof();) {
        if (c == '\n')
            return true;
        any = true;
        if (line.size() <= limit)
            line.push_back(static_cast<char>(c));
    }
    return any;
}

} // namespace

UciSession::UciSession(std::ostream& out)
    : m_ownOutput(std::make_unique<UciOutput>(out)), m_ownClock(std::make_unique<SteadyUciClock>()),
      m_out(*m_ownOutput), m_clock(*m_ownClock), m_scratch(std::make_unique<ChessEngine>()),
      m_position(StartPosition()), m_driver(m_out, m_clock) {
    m_handler = std::thread([this] { Handle(); });
}

UciSession::UciSession(UciOutput& output, UciClock& clock)
    : m_out(output), m_clock(clock), m_scratch(std::make_unique<ChessEngine>()), m_position(StartPosition()),
      m_driver(m_out, m_clock) {
    m_handler = std::thread([this] { Handle(); });
}

UciSession::~UciSession() {
    Receive("quit");
    JoinHandler();
}

void UciSession::JoinHandler() {
    if (!m_handler.joinable())
        return;
    std::unique_lock lock(m_mutex);
    if (m_quitSeq != 0 && !m_handlerEnded.wait_for(lock, QuitCountGrace, [&] { return m_handlerDone; })) {
        const std::uint64_t seq = m_quitSeq;
        lock.unlock();
        m_driver.StopThrough(seq, true);
    } else {
        lock.unlock();
    }
    m_handler.join();
}

void UciSession::Run(std::istream& in) {
    for (std::string line; ReadLine(in, line, MaxLineLength);)
        if (!Receive(line))
            break;
    Finish();
}

bool UciSession::Receive(const std::string& line) {
    Command command;
    command.receivedMs = m_clock.NowMs();
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return false;
        command.seq = ++m_seq;
    }
    if (line.size() > MaxLineLength) {
        command.kind = Command::Kind::TooLong;
        Enqueue(std::move(command));
        return true;
    }
    const std::vector<std::string> words = SplitWords(line);
    const std::string first = words.empty() ? std::string() : words[0];
    // Acted on at once, in the order read: every search asked for before them ends now. "quit" lets a
    // count finish, so a script's "go perft" gets its answer.
    if (first == "stop") {
        m_driver.StopThrough(command.seq, true);
        return true;
    }
    if (first == "quit") {
        m_driver.StopThrough(command.seq, false);
        m_driver.Quitting();
        {
            std::lock_guard lock(m_mutex);
            m_quitSeq = command.seq;
        }
        command.kind = Command::Kind::Quit;
        Enqueue(std::move(command));
        return false;
    }
    command.line = line;
    Enqueue(std::move(command));
    return true;
}

void UciSession::Finish() {
    // Told at once, not in turn: the handler may be waiting for an analysis to end before it can start a
    // "go" read after it, and only the end of input can end that analysis now.
    m_driver.InputEnded();
    Command end;
    end.kind = Command::Kind::EndOfInput;
    Enqueue(std::move(end));
    JoinHandler();
}

void UciSession::Enqueue(Command command) {
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return;
        if (command.kind == Command::Kind::Quit || command.kind == Command::Kind::EndOfInput)
            m_closed = true;
        m_queue.push_back(std::move(command));
    }
    m_queued.notify_all();
}

void UciSession::Handle() {
    for (;;) {
        Command command;
        {
            std::unique_lock lock(m_mutex);
            m_queued.wait(lock, [&] { return !m_queue.empty(); });
            command = std::move(m_queue.front());
            m_queue.pop_front();
        }
        if (command.kind == Command::Kind::Quit || command.kind == Command::Kind::EndOfInput) {
            if (command.kind == Command::Kind::EndOfInput)
                m_driver.EndOfInput();
            m_driver.WaitUntilIdle();
            std::lock_guard lock(m_mutex);
            m_handlerDone = true;
            m_handlerEnded.notify_all();
            return;
        }
        Answer(command);
    }
}

void UciSession::Answer(const Command& command) {
    if (command.kind == Command::Kind::TooLong) {
        Say("info string command line too long, ignored");
        return;
    }
    const std::vector<std::string> words = SplitWords(command.line);
    if (words.empty())
        return;
    const std::string& name = words[0];
    if (name == "isready") {
        // Ready means ready to search: a table the GUI has just sized or emptied is made first.
        if (m_driver.WaitForTable())
            Say("readyok");
    } else if (name == "uci") {
        Say("id name Zugwerk");
        Say("id author the Zugwerk developers");
        Options();
        Say("uciok");
    } else if (name == "ucinewgame") {
        m_driver.NewGame();
        m_position = StartPosition();
        m_history = GameHistory{};
    } else if (name == "position") {
        PositionResult result = ReadPosition(*m_scratch, words);
        for (const std::string& note : result.notes)
            Say("info string " + note);
        if (result.position) {
            m_position = *result.position;
            m_history = std::move(result.history);
        }
    } else if (name == "go") {
        Go(command, words);
    } else if (name == "setoption") {
        SetOption(words);
    } else if (name == "ponderhit") {
        m_driver.PonderHit();
    } else if (name == "debug" || name == "register") {
        // Nothing to switch on and nothing to register.
    } else {
        Say("info string unknown command: " + name);
    }
}

void UciSession::Go(const Command& command, const std::vector<std::string>& words) {
    const ParsedGo parsed = ParseGo(words);
    for (const std::string& note : parsed.notes)
        Say("info string " + note);
    SearchJob job;
    job.seq = command.seq;
    job.position = m_position;
    job.history = m_history;
    job.limits = parsed.limits;
    job.startMs = command.receivedMs;
    job.moveOverheadMs = m_moveOverheadMs;
    job.multiPv = m_multiPv;
    job.strength = m_limitStrength ? StrengthForElo(m_elo) : StrengthForSkill(m_skill);
    if (parsed.limits.perft) {
        // A count, not a search: answered before anything read after it, as scripts expect.
        job.perftDepth = *parsed.limits.perft;
        m_driver.Start(std::move(job));
        m_driver.WaitUntilIdle();
        return;
    }
    job.budget = BudgetFor(parsed.limits, m_position.whiteToMove, m_moveOverheadMs);
    m_driver.Start(std::move(job));
}

void UciSession::Options() {
    Say("option name Move Overhead type spin default " + std::to_string(DefaultMoveOverheadMs) +
        " min 0 max " + std::to_string(MaxMoveOverheadMs));
    Say("option name Ponder type check default false");
    Say("option name Hash type spin default " + std::to_string(DefaultHashMegabytes) + " min 1 max " +
        std::to_string(MaxHashMegabytes));
    Say("option name Clear Hash type button");
    Say("option name MultiPV type spin default 1 min 1 max " + std::to_string(MaxMultiPv));
    Say("option name UCI_LimitStrength type check default false");
    Say("option name UCI_Elo type spin default " + std::to_string(MaxUciElo) + " min " +
        std::to_string(MinUciElo) + " max " + std::to_string(MaxUciElo));
    Say("option name Skill Level type spin default " + std::to_string(MaxSkillLevel) + " min " +
        std::to_string(MinSkillLevel) + " max " + std::to_string(MaxSkillLevel));
}

void UciSession::SetOption(const std::vector<std::string>& words) {
    // setoption name <name, maybe several words> [value <value>]
    size_t at = 1;
    if (at >= words.size() || words[at] != "name") {
        Say("info string setoption needs: setoption name <name> value <value>");
        return;
    }
    std::string name;
    for (++at; at < words.size() && words[at] != "value"; ++at)
        name += (name.empty() ? "" : " ") + words[at];
    std::string value;
    for (++at; at < words.size(); ++at)
        value += (value.empty() ? "" : " ") + words[at];
    const std::string folded = Lowered(name);
    // A spin value held within its range, with a note when it was not there; nothing for a non-number.
    auto spin = [&](std::int64_t low, std::int64_t high) -> std::optional<std::int64_t> {
        const std::optional<std::int64_t> number = ParseCount(value);
        if (!number) {
            Say("info string " + name + " needs a number");
            return std::nullopt;
        }
        const std::int64_t held = std::clamp(*number, low, high);
        if (held != *number)
            Say("info string " + name + " limited to " + std::to_string(held));
        return held;
    };
    auto check = [&]() -> std::optional<bool> {
        const std::string v = Lowered(value);
        if (v == "true" || v == "false")
            return v == "true";
        Say("info string " + name + " needs true or false");
        return std::nullopt;
    };
    if (folded == "move overhead") {
        if (const auto ms = spin(0, MaxMoveOverheadMs))
            m_moveOverheadMs = *ms;
    } else if (folded == "ponder") {
        // The GUI decides when to ponder; the engine names its ponder move either way.
        check();
    } else if (folded == "hash") {
        if (const auto megabytes = spin(1, MaxHashMegabytes))
            m_driver.SetHashSize(static_cast<int>(*megabytes));
    } else if (folded == "clear hash") {
        m_driver.ClearHash();
    } else if (folded == "multipv") {
        if (const auto lines = spin(1, MaxMultiPv))
            m_multiPv = static_cast<int>(*lines);
    } else if (folded == "uci_limitstrength") {
        if (const auto on = check())
            m_limitStrength = *on;
    } else if (folded == "uci_elo") {
        if (const auto elo = spin(MinUciElo, MaxUciElo))
            m_elo = static_cast<int>(*elo);
    } else if (folded == "skill level") {
        if (const auto skill = spin(MinSkillLevel, MaxSkillLevel)) {
            m_skill = static_cast<int>(*skill);
            if (const std::string level = SpielstaerkeName(m_skill); !level.empty())
                Say("info string Skill Level " + std::to_string(m_skill) + ": Spielstärke " + level);
        }
    } else {
        Say("info string unknown option: " + name);
    }
}
