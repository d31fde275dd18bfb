// How the game stands at its current position, and the result PGN writes for it.
#include "board/rules/ChessGame.h"
#include "board/rules/Material.h"
#include "board/rules/ScratchGame.h"

namespace Zugwerk {

GameEnd ChessGame::HowGameEnded() const {
    // Mate and stalemate are asked of a scratch game: after a threefold repetition this game refuses
    // every move, which must not read as a mate.
    const ChessGame scratch = ScratchGame(State());
    const bool inCheck = m_whiteToMove ? WhiteKingAttackedAfter(Square::None, Square::None)
                                       : BlackKingAttackedAfter(Square::None, Square::None);
    if (!scratch.HasLegalMove())
        return inCheck ? GameEnd::Mate : GameEnd::StaleMate;
    if (IsThreefoldRepetition())
        return GameEnd::ThreefoldRepetition;
    if (LacksMatingMaterial(m_board))
        return GameEnd::NoMatingMaterial;
    return GameEnd::None;
}

std::string ChessGame::ResultToken() const {
    switch (HowGameEnded()) {
    case GameEnd::None:
        return "*";
    case GameEnd::Mate:
        return m_whiteToMove ? "0-1" : "1-0";
    default:
        return "1/2-1/2";
    }
}

} // namespace Zugwerk
