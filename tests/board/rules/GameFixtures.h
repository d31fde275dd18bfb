// Helpers of the board tests: positions written as FEN placement, and a listener that records.
#pragma once

#include "board/rules/ChessGame.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Zugwerk;

// The 64-letter position string of a FEN placement field ("8/8/8/4k3/..."), a8 first.
inline std::string Placement(const std::string& fen) {
    std::string out;
    for (char c : fen) {
        if (c == '/')
            continue;
        if (c >= '1' && c <= '8')
            out.append(std::size_t(c - '0'), ' ');
        else
            out.push_back(c);
    }
    return out;
}

inline Square Sq(const char* name) {
    return SquareNamed(name);
}

// Castling rights written as in FEN: "KQkq", "Kq", "-".
inline CastleSet Rights(const char* fen) {
    CastleSet rights;
    for (const char* c = fen; *c; ++c) {
        switch (*c) {
        case 'K':
            rights.Include(CanStillCastle::WhiteKingSide);
            break;
        case 'Q':
            rights.Include(CanStillCastle::WhiteQueenSide);
            break;
        case 'k':
            rights.Include(CanStillCastle::BlackKingSide);
            break;
        case 'q':
            rights.Include(CanStillCastle::BlackQueenSide);
            break;
        default:
            break;
        }
    }
    return rights;
}

// Records every call of the game core as text, in order. Events are bound unless listed in unbound;
// hook runs after an event has been recorded (to re-enter the game from a handler).
class RecordingListener : public GameListener {
public:
    std::vector<std::string> log;
    std::set<GameEvent> unbound;
    bool recordDrawing = false;
    char promoteTo = 0; // a promotion handler that sets this letter, when not 0
    std::function<void(GameEvent)> hook;

    // Only the events, without redraws and engine stops.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& s : log) {
            const bool drawing = s.rfind("DrawSquare", 0) == 0 || s.rfind("DrawPiece", 0) == 0 ||
                                 s == "DrawBoardLines" || s.rfind("AnimateMove", 0) == 0;
            if (!drawing && s != "StopThinking" && s != "RepaintAll")
                out.push_back(s);
        }
        return out;
    }

    void StopThinking() override { log.push_back("StopThinking"); }
    void DrawSquare(Square s) override { Drawing("DrawSquare(" + SquareName(s) + ")"); }
    void DrawPiece(Square s, char c) override {
        Drawing("DrawPiece(" + SquareName(s) + "," + std::string(1, c) + ")");
    }
    void DrawBoardLines() override { Drawing("DrawBoardLines"); }
    void AnimateMove(Square f, Square t) override { Drawing("AnimateMove(" + Pair(f, t) + ")"); }
    void RepaintAll() override { log.push_back("RepaintAll"); }

    bool HasHandler(GameEvent e) const override { return !unbound.contains(e); }
    void FireLegalMove(Square f, Square t) override { Move(GameEvent::LegalMove, "LegalMove", f, t); }
    void FireCapture(Square f, Square t, char c) override {
        Record(GameEvent::Capture, "Capture(" + Pair(f, t) + "," + std::string(1, c) + ")");
    }
    void FirePromotion(Square f, Square t, char& piece) override {
        if (promoteTo)
            piece = promoteTo;
        Record(GameEvent::Promotion, "Promotion(" + Pair(f, t) + ")");
    }
    void FireCastle(Square f, Square t) override { Move(GameEvent::Castle, "Castle", f, t); }
    void FireCheck(Square f, Square t) override { Move(GameEvent::Check, "Check", f, t); }
    void FireMate(Square f, Square t) override { Move(GameEvent::Mate, "Mate", f, t); }
    void FireStaleMate(Square f, Square t) override { Move(GameEvent::StaleMate, "StaleMate", f, t); }
    void FireNoMatingMaterial() override { Record(GameEvent::NoMatingMaterial, "NoMatingMaterial"); }
    void FireThreefoldPosition() override { Record(GameEvent::ThreefoldPosition, "ThreefoldPosition"); }
    void FireDraw() override { Record(GameEvent::Draw, "Draw"); }
    void FirePaint() override { Record(GameEvent::Paint, "Paint"); }

private:
    static std::string Pair(Square f, Square t) { return SquareName(f) + "," + SquareName(t); }
    void Drawing(std::string s) {
        if (recordDrawing)
            log.push_back(std::move(s));
    }
    void Move(GameEvent e, const char* name, Square f, Square t) {
        Record(e, std::string(name) + "(" + Pair(f, t) + ")");
    }
    void Record(GameEvent e, std::string s) {
        log.push_back(std::move(s));
        if (hook)
            hook(e);
    }
};
