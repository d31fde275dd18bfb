// TChessBrd: sliding a piece image from square to square.
#include "board/ChessBrd.h"

void TChessBrd::AnimateMove(Square, Square, int) {}
