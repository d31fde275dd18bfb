// TChessBrd: the property readers and the setters that only store, and the game operations that the
// game core answers.
#include "board/ChessBrd_p.h"
#include "board/PropertyNotify.h"

using namespace Zugwerk;

bool TChessBrd::AnimateMoves() const {
    return d->m_animateMoves;
}
void TChessBrd::SetAnimateMoves(bool value) {
    // The guard stays alive until the setter returns, so it outlives the store on the next line
    // and is built from the getter's value before that store.
    const auto notify = NotifyOnChange(
        this, [this] { return AnimateMoves(); }, &TChessBrd::animateMovesChanged);
    d->m_animateMoves = value;
}
int TChessBrd::AnimationDelay() const {
    return d->m_animationDelay;
}
void TChessBrd::SetAnimationDelay(int value) {
    const auto notify = NotifyOnChange(
        this, [this] { return AnimationDelay(); }, &TChessBrd::animationDelayChanged);
    d->m_animationDelay = value;
}
bool TChessBrd::BoardLines() const {
    return d->m_boardLines;
}
const QImage& TChessBrd::BorderBitmap() const {
    return d->m_borderBitmap;
}
QColor TChessBrd::BorderColor() const {
    return d->m_borderColor;
}
CastleSet TChessBrd::CastlingAllowed() const {
    return d->m_game.CastlingAllowed();
}
// The inner block closes the EngineReadsChange guard before ReportGameChanges runs, so the change
// signals are emitted only after the guard's scope has ended. The same order is used by every
// setter that changes the game core.
void TChessBrd::SetCastlingAllowed(CastleSet value) {
    {
        TChessBrdPrivate::EngineReadsChange change(*d);
        d->m_game.SetCastlingAllowed(value);
    }
    d->ReportGameChanges();
}
bool TChessBrd::ComputerPlaysBlack() const {
    return d->m_computerPlaysBlack;
}
bool TChessBrd::ComputerPlaysWhite() const {
    return d->m_computerPlaysWhite;
}
bool TChessBrd::Thinking() const {
    // Without an engine link this reads false, so a board with no engine never reports that it is
    // thinking.
    return d->m_engineLink && d->m_engineLink->Thinking();
}
const TBoardFont& TChessBrd::CoordFont() const {
    return d->m_coordFont;
}
int TChessBrd::CurrentMove() const {
    return d->m_game.CurrentMove();
}
const QImage& TChessBrd::CustomPieceSet() const {
    return d->m_customPieceSet;
}
CoordSet TChessBrd::DisplayCoords() const {
    return d->m_displayCoords;
}
bool TChessBrd::CustomEngine() const {
    return d->m_customEngine;
}
Square TChessBrd::EnPassant() const {
    return d->m_game.EnPassant();
}
void TChessBrd::SetEnPassant(Square value) {
    {
        TChessBrdPrivate::EngineReadsChange change(*d);
        d->m_game.SetEnPassant(value);
    }
    d->ReportGameChanges();
}
const QPen& TChessBrd::LineStyle() const {
    return d->m_lineStyle;
}
bool TChessBrd::Resizable() const {
    return d->m_resizable;
}
void TChessBrd::SetResizable(bool value) {
    const auto notify = NotifyOnChange(
        this, [this] { return Resizable(); }, &TChessBrd::resizableChanged);
    d->m_resizable = value;
}
int TChessBrd::ResizeMinSize() const {
    return d->m_resizeMinSize;
}
int TChessBrd::ResizeMaxSize() const {
    return d->m_resizeMaxSize;
}
int TChessBrd::SearchDepth() const {
    return d->m_searchDepth;
}
int TChessBrd::SizeOfBorder() const {
    return d->m_sizeOfBorder;
}
int TChessBrd::SizeOfSquare() const {
    return d->m_sizeOfSquare;
}
QColor TChessBrd::SquareColorDark() const {
    return d->m_squareColorDark;
}
QColor TChessBrd::SquareColorLight() const {
    return d->m_squareColorLight;
}
const QImage& TChessBrd::SquareDark() const {
    return d->m_squareDark;
}
const QImage& TChessBrd::SquareLight() const {
    return d->m_squareLight;
}
bool TChessBrd::WhiteOnTop() const {
    return d->m_whiteOnTop;
}
bool TChessBrd::WhiteToMove() const {
    return d->m_game.WhiteToMove();
}
void TChessBrd::SetWhiteToMove(bool value) {
    {
        TChessBrdPrivate::EngineReadsChange change(*d);
        d->m_game.SetWhiteToMove(value);
    }
    d->ReportGameChanges();
}
TThreadPriority TChessBrd::ThinkingPriority() const {
    return d->m_thinkingPriority;
}
QString TChessBrd::Version() const {
    // This always yields an empty string; the version text comes from LibraryVersion.
    return QString();
}
QString TChessBrd::LibraryVersion() {
    // Compiled into the library, so it names the library's version, not that of the host's headers.
    return QStringLiteral(ZUGWERK_VERSION_STRING);
}
Qt::CursorShape TChessBrd::DragCursor() const {
    return d->m_dragCursor;
}
void TChessBrd::SetDragCursor(Qt::CursorShape value) {
    const auto notify = NotifyOnChange(
        this, [this] { return DragCursor(); }, &TChessBrd::dragCursorChanged);
    // Only the shapes Qt has; a bitmap cursor needs a picture that a cursor shape cannot carry.
    if (value >= Qt::ArrowCursor && value <= Qt::LastCursor)
        d->m_dragCursor = value;
}
TChessBrd::TDragMode TChessBrd::DragMode() const {
    return d->m_dragMode;
}
void TChessBrd::SetDragMode(TDragMode value) {
    const auto notify = NotifyOnChange(
        this, [this] { return DragMode(); }, &TChessBrd::dragModeChanged);
    // Any other value is ignored and the current mode is kept.
    if (value == dmManual || value == dmAutomatic)
        d->m_dragMode = value;
}
bool TChessBrd::HighlightLastMove() const {
    return d->m_highlightLastMove;
}
QColor TChessBrd::LastMoveColor() const {
    return d->m_lastMoveColor;
}
bool TChessBrd::ShowLegalTargets() const {
    return d->m_showLegalTargets;
}
QColor TChessBrd::LegalTargetColor() const {
    return d->m_legalTargetColor;
}
bool TChessBrd::KeyboardPlay() const {
    return d->m_keyboardPlay;
}

// The reference points into the game core's own array, so it stays valid only as long as the board
// does, and it shows later moves.
const std::array<char, 64>& TChessBrd::Board() const {
    return d->m_game.Board();
}
char TChessBrd::PromotionPiece() const {
    return d->m_game.PromotionPiece();
}
bool TChessBrd::GameEnded() const {
    return d->m_game.GameEnded();
}
bool TChessBrd::IsLegalMove(Square from, Square to) const {
    return d->m_game.IsLegalMove(from, to);
}
// This follows the guarded pattern of the setters, so a promotion reaches the same change signals
// as any other edit of the position.
void TChessBrd::PromotePawn(Square sq) {
    {
        TChessBrdPrivate::EngineReadsChange change(*d);
        d->m_game.PromotePawn(sq);
    }
    d->ReportGameChanges();
}
bool TChessBrd::HasLegalMove() const {
    return d->m_game.HasLegalMove();
}
bool TChessBrd::IsThreefoldRepetition() const {
    return d->m_game.IsThreefoldRepetition();
}
bool TChessBrd::WhiteKingAttackedAfter(Square from, Square to) const {
    return d->m_game.WhiteKingAttackedAfter(from, to);
}
bool TChessBrd::BlackKingAttackedAfter(Square from, Square to) const {
    return d->m_game.BlackKingAttackedAfter(from, to);
}
int TChessBrd::ColorOf(Square sq) const {
    return d->m_game.ColorOf(sq);
}

// The game is reset and the last-move marks are dropped inside one guard, so the reporting that
// follows sees both changes together.
void TChessBrd::NewGame() {
    {
        TChessBrdPrivate::EngineReadsChange change(*d);
        d->m_game.NewGame();
        d->ForgetLastMove();
    }
    // The core does not redraw a new game: the next paint draws the whole board anew.
    d->ScheduleFullPaint();
    d->ReportGameChanges();
}

void TChessBrd::TurnBoard() {
    // This goes through the setter rather than flipping the field, so it takes whatever side
    // effects SetWhiteOnTop has.
    SetWhiteOnTop(!WhiteOnTop());
}

void TChessBrd::BeginLoading() {
    // Only this flag is set here; Loading also reports true while m_formLoading is set, whichever
    // of the two is on.
    d->m_loading = true;
}
bool TChessBrd::Loading() const {
    return d->m_loading || d->m_formLoading;
}

// Each value is compared with the copy taken at the last report, so a call with nothing changed
// emits nothing. For example, after a move that changes the pieces and hands the turn to Black,
// positionChanged and whiteToMoveChanged(false) fire, along with currentMoveChanged if the move
// number moved on. A second call right after fires none of them.
void TChessBrdPrivate::ReportGameChanges() {
    const bool white = m_game.WhiteToMove();
    const int move = m_game.CurrentMove();
    const bool positionChanged = m_reportedBoard != m_game.Board();
    const bool sideChanged = white != m_reportedWhiteToMove;
    const bool moveChanged = move != m_reportedCurrentMove;
    const Square enPassant = m_game.EnPassant();
    const CastleSet castling = m_game.CastlingAllowed();
    const bool enPassantChanged = enPassant != m_reportedEnPassant;
    const bool castlingChanged = castling != m_reportedCastling;
    // All copies are updated before any signal goes out, so a slot that calls back into this
    // method finds no difference and cannot make the same signal fire twice.
    m_reportedBoard = m_game.Board();
    m_reportedWhiteToMove = white;
    m_reportedCurrentMove = move;
    m_reportedEnPassant = enPassant;
    m_reportedCastling = castling;
    if (positionChanged)
        Q_EMIT q->positionChanged();
    if (sideChanged)
        Q_EMIT q->whiteToMoveChanged(white);
    if (moveChanged)
        Q_EMIT q->currentMoveChanged(move);
    if (enPassantChanged)
        Q_EMIT q->enPassantChanged(TChessBrd::EnPassantSquare(ToInt(enPassant)));
    if (castlingChanged)
        Q_EMIT q->castlingAllowedChanged(TChessBrd::CastleFlags::fromInt(castling.Bits()));
}

void TChessBrdPrivate::ReportSizeOfSquare() {
    // Only a size different from the last reported one emits, so repeated layout passes at the
    // same size stay silent.
    if (m_sizeOfSquare == m_reportedSizeOfSquare)
        return;
    m_reportedSizeOfSquare = m_sizeOfSquare;
    Q_EMIT q->sizeOfSquareChanged(m_sizeOfSquare);
}

void TChessBrdPrivate::ReportThinking() {
    // The value is read through the public Thinking, so losing the engine link counts as a change
    // to false and is reported once.
    const bool thinking = q->Thinking();
    if (thinking == m_reportedThinking)
        return;
    m_reportedThinking = thinking;
    Q_EMIT q->thinkingChanged(thinking);
}
