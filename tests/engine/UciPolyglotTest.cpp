// The engine program behind polyglot (the Debian package), driven as xboard drives it with pondering
// on: polyglot must see the Ponder option and the ponder move, send "go ponder", answer a predicted
// reply with "ponderhit" and a surprise with "stop" and a new search, and get a legal move each time.
#include "UciTestSession.h"

#include "tools/uci-match/EngineProcess.h"
#include "tools/zugwerk-engine/UciCommands.h"
#include "tools/zugwerk-engine/UciPosition.h"

#include "gamesearch/EngineNotation.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string FindPolyglot() {
    for (const char* path : {"/usr/games/polyglot", "/usr/bin/polyglot"})
        if (access(path, X_OK) == 0)
            return path;
    return {};
}

class PolyglotGame {
public:
    PolyglotGame() {
        const std::string polyglot = FindPolyglot();
        if (polyglot.empty())
            throw std::runtime_error("polyglot is not installed (Debian package polyglot)");
        char folder[] = "/tmp/zw-polyglot-XXXXXX";
        if (!mkdtemp(folder))
            throw std::runtime_error("no temporary folder");
        m_folder = folder;
        m_log = m_folder / "polyglot.log";
        std::ofstream(m_folder / "engine.ini")
            << "[PolyGlot]\nEngineCommand = " << ZW_ENGINE_PROGRAM << "\nEngineDir = " << m_folder.string()
            << "\nLog = true\nLogFile = " << m_log.string() << "\nSettingsDir = " << m_folder.string()
            << "\n[Engine]\n";
        // The child-process helper starts a program without arguments: a script hands polyglot its file,
        // from the temporary folder, since polyglot opens a log of its own there before it reads the file.
        const fs::path script = m_folder / "polyglot.sh";
        std::ofstream(script) << "#!/bin/sh\ncd '" << m_folder.string() << "' || exit 1\nexec '" << polyglot
                              << "' '" << (m_folder / "engine.ini").string() << "'\n";
        chmod(script.c_str(), 0755);
        m_gui = std::make_unique<EngineProcess>(script.string());
    }
    ~PolyglotGame() {
        m_gui.reset();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    void Send(const std::string& line) { ASSERT_TRUE(m_gui->Send(line)) << line; }
    // The next line of polyglot's that starts with `prefix`, or "" after the time limit.
    std::string WaitFor(const std::string& prefix, std::chrono::seconds limit = 60s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            const auto line = m_gui->ReadLine(1s);
            if (line && StartsWith(*line, prefix))
                return *line;
        }
        return {};
    }
    // What polyglot sent the engine so far ("Adapter->Engine: …" in its log), without the prefix.
    std::vector<std::string> ToEngine() {
        std::ifstream in(m_log);
        std::vector<std::string> lines;
        const std::string tag = "Adapter->Engine: ";
        for (std::string line; std::getline(in, line);)
            if (const size_t at = line.find(tag); at != std::string::npos)
                lines.push_back(line.substr(at + tag.size()));
        return lines;
    }
    // Waits until polyglot has sent `count` commands that start with `prefix` and contain `part`.
    bool WaitToEngine(const std::string& prefix, const std::string& part, size_t count) {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end) {
            size_t seen = 0;
            for (const std::string& line : ToEngine())
                seen += StartsWith(line, prefix) && line.find(part) != std::string::npos;
            if (seen >= count)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

private:
    fs::path m_folder, m_log;
    std::unique_ptr<EngineProcess> m_gui;
};

// The moves of the last "position … moves …" polyglot sent before the last "go … ponder".
std::vector<std::string> PonderedLine(const std::vector<std::string>& toEngine) {
    std::vector<std::string> moves;
    for (const std::string& line : toEngine) {
        if (StartsWith(line, "position ")) {
            const std::vector<std::string> words = SplitWords(line);
            const auto at = std::find(words.begin(), words.end(), "moves");
            moves.assign(at == words.end() ? words.end() : at + 1, words.end());
        } else if (StartsWith(line, "go ") && line.find(" ponder") != std::string::npos) {
            return moves;
        }
    }
    return {};
}

// Whether `move` is legal after `moves` from the start position.
bool LegalAfter(const std::vector<std::string>& moves, const std::string& move) {
    auto scratch = std::make_unique<ChessEngine>();
    std::string command = "position startpos moves";
    for (const std::string& m : moves)
        command += ' ' + m;
    const PositionResult position = ReadPosition(*scratch, SplitWords(command));
    if (!position.position || !position.notes.empty())
        return false;
    scratch->LoadPosition(*position.position);
    return FindLegalMove(*scratch, move).has_value();
}

// A legal move after `moves` other than `avoid`.
std::string AnotherMove(const std::vector<std::string>& moves, const std::string& avoid) {
    for (const char* candidate :
         {"a7a6", "h7h6", "a7a5", "h7h5", "b8c6", "g8f6", "a2a3", "h2h3", "b1c3", "g1f3"})
        if (candidate != avoid && LegalAfter(moves, candidate))
            return candidate;
    return {};
}

TEST(UciPolyglot, PondersAsXboardDrivesIt) {
    PolyglotGame gui;
    gui.Send("xboard");
    gui.Send("protover 2");
    ASSERT_FALSE(gui.WaitFor("feature done=1").empty());
    // The engine plays Black with pondering on ("hard"), 30 s each.
    for (const char* line :
         {"new", "hard", "post", "level 0 0:30 0", "time 3000", "otim 3000", "usermove e2e4"})
        gui.Send(line);
    std::vector<std::string> game = {"e2e4"};
    const std::string first = gui.WaitFor("move ");
    ASSERT_FALSE(first.empty());
    game.push_back(first.substr(5));
    ASSERT_TRUE(LegalAfter({"e2e4"}, game.back())) << first;

    // Step 1. Polyglot ponders on the reply the engine named, and the GUI plays exactly that reply.
    ASSERT_TRUE(gui.WaitToEngine("go ", " ponder", 1));
    std::vector<std::string> pondered = PonderedLine(gui.ToEngine());
    ASSERT_EQ(pondered.size(), 3u);
    const std::string predicted = pondered.back();
    ASSERT_TRUE(LegalAfter(game, predicted)) << predicted;
    gui.Send("time 2900");
    gui.Send("otim 2900");
    gui.Send("usermove " + predicted);
    game.push_back(predicted);
    const std::string second = gui.WaitFor("move ");
    ASSERT_FALSE(second.empty());
    EXPECT_TRUE(LegalAfter(game, second.substr(5))) << second;
    game.push_back(second.substr(5));
    EXPECT_TRUE(gui.WaitToEngine("ponderhit", "", 1));

    // Step 2. A reply the engine did not expect: the ponder search is stopped, a new one gives the move.
    ASSERT_TRUE(gui.WaitToEngine("go ", " ponder", 2));
    pondered = PonderedLine(gui.ToEngine());
    ASSERT_FALSE(pondered.empty());
    const std::string surprise = AnotherMove(game, pondered.back());
    ASSERT_FALSE(surprise.empty());
    gui.Send("time 2800");
    gui.Send("otim 2800");
    gui.Send("usermove " + surprise);
    game.push_back(surprise);
    const std::string third = gui.WaitFor("move ");
    ASSERT_FALSE(third.empty());
    EXPECT_TRUE(LegalAfter(game, third.substr(5))) << third;
    EXPECT_TRUE(gui.WaitToEngine("stop", "", 1));
    gui.Send("quit");
}

} // namespace
