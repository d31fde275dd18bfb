#include "tools/zugwerk-engine/UciSession.h"

#include "tools/zugwerk-engine/UciPosition.h"

#include "engine/EngineNotation.h"

#include <algorithm>
#include <cctype>
#include <istream>

namespace {

constexpr std::int64_t MaxMoveOverheadMs = 5000;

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
    if (m_handler.joinable())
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
        command.kind = Command::Kind::Quit;
        Enqueue(std::move(command));
        return false;
    }
    command.line = line;
    Enqueue(std::move(command));
    return true;
}

void UciSession::Finish() {
    Command end;
    end.kind = Command::Kind::EndOfInput;
    Enqueue(std::move(end));
    if (m_handler.joinable())
        m_handler.join();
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
        if (command.kind == Command::Kind::Quit) {
            m_driver.WaitUntilIdle();
            return;
        }
        if (command.kind == Command::Kind::EndOfInput) {
            m_driver.EndOfInput();
            m_driver.WaitUntilIdle();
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
        Say("readyok");
    } else if (name == "uci") {
        Say("id name Zugwerk");
        Say("id author the Zugwerk developers");
        Say("option name Move Overhead type spin default " + std::to_string(DefaultMoveOverheadMs) +
            " min 0 max " + std::to_string(MaxMoveOverheadMs));
        Say("option name Hash type spin default " + std::to_string(DefaultHashMegabytes) + " min 1 max " +
            std::to_string(MaxHashMegabytes));
        Say("option name Clear Hash type button");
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
    if (parsed.limits.perft) {
        // A count, not a search: answered before anything read after it, as scripts expect.
        if (*parsed.limits.perft == 0)
            return;
        job.perftDepth = *parsed.limits.perft;
        m_driver.Start(std::move(job));
        m_driver.WaitUntilIdle();
        return;
    }
    job.budget = BudgetFor(parsed.limits, m_position.whiteToMove, m_moveOverheadMs);
    m_driver.Start(std::move(job));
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
    std::string folded;
    for (char c : name)
        folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (folded == "clear hash") {
        m_driver.ClearHash();
        return;
    }
    if (folded == "hash") {
        const std::optional<std::int64_t> mb = ParseCount(value);
        if (!mb) {
            Say("info string Hash needs a number of megabytes");
            return;
        }
        m_driver.SetHashSize(static_cast<int>(std::clamp<std::int64_t>(*mb, 1, MaxHashMegabytes)));
        return;
    }
    if (folded != "move overhead") {
        Say("info string unknown option: " + name);
        return;
    }
    const std::optional<std::int64_t> ms = ParseCount(value);
    if (!ms) {
        Say("info string Move Overhead needs a number of milliseconds");
        return;
    }
    m_moveOverheadMs = std::clamp<std::int64_t>(*ms, 0, MaxMoveOverheadMs);
    if (m_moveOverheadMs != *ms)
        Say("info string Move Overhead limited to " + std::to_string(m_moveOverheadMs));
}
