// A game set up from a state through the public writers, reporting to nobody and with an empty
// history, so that the repetition rule of another game's past cannot refuse its moves.
#pragma once

#include "board/rules/ChessGame.h"

namespace Zugwerk {

inline ChessGame ScratchGame(const GameState& state) {
    ChessGame scratch;
    scratch.SetPosition(std::string_view(state.Board.data(), state.Board.size()));
    scratch.SetWhiteToMove(state.WhiteToMove);
    scratch.SetCastlingAllowed(state.Castling);
    scratch.SetEnPassant(state.EnPassant);
    return scratch;
}

} // namespace Zugwerk
