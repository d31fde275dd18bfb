/// @file
/// TChessBrd: a chess board control that holds one game, checks and makes moves, draws itself with
/// colours or tiled textures, a border, coordinates and pieces cut from a piece-set picture, and can
/// let an engine play. This header is the control's whole public face: its published properties, its
/// events (each also a Qt signal) and the operations a host calls. Everything else lives in the private
/// class, so the library can change inside without breaking programs built against it.
#pragma once

#include <zugwerk/board/BoardEvents.h>
#include <zugwerk/board/BoardInputEvents.h>
#include <zugwerk/board/EngineLink.h>
#include <zugwerk/board/ThreadPriority.h>
#include <zugwerk/board/rules/Square.h>
#include <zugwerk/board/zugwerk_board_export.h>
#include <zugwerk/board/zugwerk_version.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class TChessBrdPrivate;

namespace Zugwerk {

/// A font together with the colour its text is drawn in.
struct TBoardFont {
    QFont Font;   ///< The font; a size in pixels or points.
    QColor Color; ///< The colour the text is drawn in.
};

} // namespace Zugwerk

/// The chess board control: one game under the complete rules, drawn with its border, coordinates and
/// pieces, played by dragging, by keys or by an engine.
///
/// Sizes in layouts: inside a Qt layout (the parent widget's layout manages the board) the board takes
/// the largest square that fits the rectangle the layout gives it, centred there, and never draws
/// outside that rectangle; it offers a size hint, a minimum size and height-for-width. Placed by
/// geometry (no layout manages it) it squares itself from the mean of its width and height at each
/// full paint, as it always has.
///
/// Every property that changes has a NOTIFY signal, fired once per change of its value. The board's
/// own texts (accessible names, spoken reports) are German, or English where QLocale() at the board's
/// construction names a language other than German (the C locale keeps German).
class ZUGWERK_BOARD_EXPORT TChessBrd : public QWidget {
    Q_OBJECT
    /// Moves slide from square to square before they are made; on by default. See AnimateMoves().
    Q_PROPERTY(bool AnimateMoves READ AnimateMoves WRITE SetAnimateMoves NOTIFY animateMovesChanged)
    /// The shortest time of one step of a sliding move, in milliseconds; 0 by default. See AnimationDelay().
    Q_PROPERTY(int AnimationDelay READ AnimationDelay WRITE SetAnimationDelay NOTIFY animationDelayChanged)
    /// Lines between the squares in LineStyle; off by default. See BoardLines().
    Q_PROPERTY(bool BoardLines READ BoardLines WRITE SetBoardLines NOTIFY boardLinesChanged)
    /// The texture tiled over the border; none by default (BorderColor shows). See BorderBitmap().
    Q_PROPERTY(
        QPixmap BorderBitmap READ BorderBitmapPixmap WRITE SetBorderBitmapPixmap NOTIFY borderBitmapChanged)
    /// The colour of the border where no BorderBitmap is set; black by default.
    Q_PROPERTY(QColor BorderColor READ BorderColor WRITE SetBorderColor NOTIFY borderColorChanged)
    /// The castling rights still open; changes as kings and rooks move. See CastlingAllowed().
    Q_PROPERTY(CastleFlags CastlingAllowed READ CastlingAllowedFlags WRITE SetCastlingAllowedFlags NOTIFY
                   castlingAllowedChanged)
    /// The engine plays Black; off by default.
    Q_PROPERTY(bool ComputerPlaysBlack READ ComputerPlaysBlack WRITE SetComputerPlaysBlack NOTIFY
                   computerPlaysBlackChanged)
    /// The engine plays White; off by default.
    Q_PROPERTY(bool ComputerPlaysWhite READ ComputerPlaysWhite WRITE SetComputerPlaysWhite NOTIFY
                   computerPlaysWhiteChanged)
    /// The built-in engine is searching (read only).
    Q_PROPERTY(bool Thinking READ Thinking NOTIFY thinkingChanged DESIGNABLE false STORED false)
    /// The font of the coordinate labels (7-point Arial by default). See CoordFont().
    Q_PROPERTY(QFont CoordFont READ CoordFontQt WRITE SetCoordFontQt NOTIFY coordFontChanged)
    /// The colour of the coordinate labels; white by default.
    Q_PROPERTY(QColor CoordFontColor READ CoordFontColor WRITE SetCoordFontColor NOTIFY coordFontChanged)
    /// The coordinate font's size in pixels; 0 while it is given in points.
    Q_PROPERTY(
        int CoordFontPixelSize READ CoordFontPixelSize WRITE SetCoordFontPixelSize NOTIFY coordFontChanged)
    /// The number of the full move being played, from 1 (read only).
    Q_PROPERTY(int CurrentMove READ CurrentMove NOTIFY currentMoveChanged DESIGNABLE false STORED false)
    /// The host's piece-set picture; none by default (the built-in set). See SetCustomPieceSet().
    Q_PROPERTY(QPixmap CustomPieceSet READ CustomPieceSetPixmap WRITE SetCustomPieceSetPixmap NOTIFY
                   customPieceSetChanged)
    /// The sides of the border that carry coordinates; none by default.
    Q_PROPERTY(CoordFlags DisplayCoords READ DisplayCoordsFlags WRITE SetDisplayCoordsFlags NOTIFY
                   displayCoordsChanged)
    /// The host's engine (OnCalculateMove) plays instead of the built-in one; off by default.
    Q_PROPERTY(bool CustomEngine READ CustomEngine WRITE SetCustomEngine NOTIFY customEngineChanged)
    /// The square a pawn may take en passant on now, or None; changes with every move. See EnPassant().
    Q_PROPERTY(
        EnPassantSquare EnPassant READ EnPassantSquareQt WRITE SetEnPassantSquareQt NOTIFY enPassantChanged)
    /// The pen of the lines between the squares (BoardLines).
    Q_PROPERTY(QPen LineStyle READ LineStyle WRITE SetLineStyle NOTIFY lineStyleChanged
                   DESIGNABLE false STORED false)
    /// The colour of LineStyle.
    Q_PROPERTY(QColor LineStyleColor READ LineStyleColor WRITE SetLineStyleColor NOTIFY lineStyleChanged)
    /// The width of LineStyle in pixels.
    Q_PROPERTY(int LineStyleWidth READ LineStyleWidth WRITE SetLineStyleWidth NOTIFY lineStyleChanged)
    /// The dash pattern of LineStyle (Qt::NoPen to Qt::DashDotDotLine).
    Q_PROPERTY(Qt::PenStyle LineStylePattern READ LineStylePattern WRITE SetLineStylePatternQt NOTIFY
                   lineStyleChanged)
    /// The position as 64 letters, a8 first. See Position().
    Q_PROPERTY(QString Position READ Position WRITE SetPosition NOTIFY positionChanged)
    /// The user may resize the board with the mouse at its bottom-right corner; off by default.
    Q_PROPERTY(bool Resizable READ Resizable WRITE SetResizable NOTIFY resizableChanged)
    /// The smallest side, in pixels, the mouse can make the board; 100 by default.
    Q_PROPERTY(int ResizeMinSize READ ResizeMinSize WRITE SetResizeMinSize NOTIFY resizeMinSizeChanged)
    /// The largest side, in pixels, the mouse can make the board; 1000 by default.
    Q_PROPERTY(int ResizeMaxSize READ ResizeMaxSize WRITE SetResizeMaxSize NOTIFY resizeMaxSizeChanged)
    /// How many half-moves the built-in engine looks ahead, 1 to 8; 1 by default.
    Q_PROPERTY(int SearchDepth READ SearchDepth WRITE SetSearchDepth NOTIFY searchDepthChanged)
    /// The width of the border around the squares, in pixels; 24 by default.
    Q_PROPERTY(int SizeOfBorder READ SizeOfBorder WRITE SetSizeOfBorder NOTIFY sizeOfBorderChanged)
    /// The side of one square in pixels; 40 by default, then set by the board's size. See SizeOfSquare().
    Q_PROPERTY(int SizeOfSquare READ SizeOfSquare WRITE SetSizeOfSquare NOTIFY sizeOfSquareChanged)
    /// The colour of the dark squares where no SquareDark texture is set; grey (128, 128, 128) by default.
    Q_PROPERTY(
        QColor SquareColorDark READ SquareColorDark WRITE SetSquareColorDark NOTIFY squareColorDarkChanged)
    /// The colour of the light squares where no SquareLight texture is set; grey (192, 192, 192) by default.
    Q_PROPERTY(QColor SquareColorLight READ SquareColorLight WRITE SetSquareColorLight NOTIFY
                   squareColorLightChanged)
    /// The texture tiled over the dark squares; none by default.
    Q_PROPERTY(QPixmap SquareDark READ SquareDarkPixmap WRITE SetSquareDarkPixmap NOTIFY squareDarkChanged)
    /// The texture tiled over the light squares; none by default.
    Q_PROPERTY(
        QPixmap SquareLight READ SquareLightPixmap WRITE SetSquareLightPixmap NOTIFY squareLightChanged)
    /// Black's first rank at the bottom; off by default.
    Q_PROPERTY(bool WhiteOnTop READ WhiteOnTop WRITE SetWhiteOnTop NOTIFY whiteOnTopChanged)
    /// White is to move; changes with every move. See SetWhiteToMove().
    Q_PROPERTY(bool WhiteToMove READ WhiteToMove WRITE SetWhiteToMove NOTIFY whiteToMoveChanged)
    /// The scheduling priority of the built-in engine's thread; tpNormal by default.
    Q_PROPERTY(ThreadPriority ThinkingPriority READ ThinkingPriorityQt WRITE SetThinkingPriorityQt NOTIFY
                   thinkingPriorityChanged)
    /// Always empty (read only).
    Q_PROPERTY(QString Version READ Version CONSTANT DESIGNABLE false STORED false)
    /// The pointer's shape over a square that takes a dragged piece. See DragCursor().
    Q_PROPERTY(Qt::CursorShape DragCursor READ DragCursor WRITE SetDragCursorQt NOTIFY dragCursorChanged)
    /// When a press on a piece starts a drag; dmManual by default. See TDragMode.
    Q_PROPERTY(TDragMode DragMode READ DragMode WRITE SetDragMode NOTIFY dragModeChanged)

    // Move hints and keyboard play. The hints are off by default, so the board looks as without them.
    /// The last move's two squares tinted in LastMoveColor; off by default.
    Q_PROPERTY(bool HighlightLastMove READ HighlightLastMove WRITE SetHighlightLastMove NOTIFY
                   highlightLastMoveChanged)
    /// The tint of HighlightLastMove; translucent yellow by default.
    Q_PROPERTY(QColor LastMoveColor READ LastMoveColor WRITE SetLastMoveColor NOTIFY lastMoveColorChanged)
    /// Dots on the legal targets of the piece being dragged or picked up; off by default.
    Q_PROPERTY(
        bool ShowLegalTargets READ ShowLegalTargets WRITE SetShowLegalTargets NOTIFY showLegalTargetsChanged)
    /// The colour of ShowLegalTargets' dots; translucent dark grey by default.
    Q_PROPERTY(QColor LegalTargetColor READ LegalTargetColor WRITE SetLegalTargetColor NOTIFY
                   legalTargetColorChanged)
    /// The board takes the keyboard focus and plays by keys; on by default. See SetKeyboardPlay().
    Q_PROPERTY(bool KeyboardPlay READ KeyboardPlay WRITE SetKeyboardPlay NOTIFY keyboardPlayChanged)
    // Pieces that grow and shrink with the squares; off by default, so the board draws as specified.
    /// Pieces grow and shrink with the squares; off by default. See SetScalePieces().
    Q_PROPERTY(
        bool ScalePieces READ ScalePieces WRITE SetScalePieces NOTIFY scalePiecesChanged DESIGNABLE true)

public:
    /// The Qt forms of the board's sets, square and priority, bit for bit and value for value the same as
    /// Zugwerk::CastleSet, Zugwerk::CoordSet, Zugwerk::Square and TThreadPriority. Each holds any int, so a
    /// value a form or a host converts that the property does not take arrives intact at the setter, which
    /// ignores it.
    enum CastleFlag : int {
        WhiteKingSide = 1,  ///< White may still castle short.
        WhiteQueenSide = 2, ///< White may still castle long.
        BlackKingSide = 4,  ///< Black may still castle short.
        BlackQueenSide = 8  ///< Black may still castle long.
    };
    /// The castling rights as a set of CastleFlag values (the type of the CastlingAllowed property).
    Q_DECLARE_FLAGS(CastleFlags, CastleFlag)
    Q_FLAG(CastleFlags)
    /// The sides of the border that carry coordinates (the Qt form of Zugwerk::CoordSet).
    enum CoordFlag : int {
        West = 1,  ///< Ranks on the left.
        North = 2, ///< Files at the top.
        East = 4,  ///< Ranks on the right.
        South = 8  ///< Files at the bottom.
    };
    /// The labelled sides as a set of CoordFlag values (the type of the DisplayCoords property).
    Q_DECLARE_FLAGS(CoordFlags, CoordFlag)
    Q_FLAG(CoordFlags)
    /// The values EnPassant takes: the Zugwerk::Square numbers of a6..h6 and a3..h3 (None is read only:
    /// writing it is ignored).
    // clang-format off
    enum EnPassantSquare : int {
        None = 0, ///< No en-passant capture is possible.
        A6 = 17, B6, C6, D6, E6, F6, G6, H6,
        A3 = 41, B3, C3, D3, E3, F3, G3, H3,
    };
    // clang-format on
    Q_ENUM(EnPassantSquare)
    /// The Qt form of TThreadPriority, value for value.
    enum ThreadPriority : int { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };
    Q_ENUM(ThreadPriority)
    /// When a press on a piece begins a drag.
    enum TDragMode : int {
        dmManual,   ///< Once the pointer has moved past the drag threshold with the button held.
        dmAutomatic ///< At the press itself.
    };
    Q_ENUM(TDragMode)

    /// A board with the initial position, White to move, 8 squares of 40 pixels and a border of 24, and the
    /// built-in engine linked (playing neither side). It loads the library's texts in the language of
    /// QLocale() (see the README). Created inside a window that is not shown yet it is loading
    /// (Loading()) until it is first shown or painted.
    explicit TChessBrd(QWidget* parent = nullptr);
    /// Stops the engine and waits for it before the game goes.
    ~TChessBrd() override;

    // --- Properties, in their declaration (and loading) order ----------------------------------
    // Pictures, pens and fonts are copied; the board keeps no reference to the caller's object.
    // Appearance setters redraw at once once the board has been painted. Every setter emits the
    // property's NOTIFY signal once when the value it reads back changed, never for a value that stays.

    /// The largest side of a square in pixels: larger values are kept at it.
    static constexpr int MaxSquareSize = 1024;
    /// The widest border in pixels: larger values are kept at it.
    static constexpr int MaxBorderSize = 1024;

    ///@{
    /// Whether a move slides its piece across the board before it is made; on by default.
    bool AnimateMoves() const;
    void SetAnimateMoves(bool value);
    ///@}
    ///@{
    /// Milliseconds each one-pixel step of a sliding move lasts at least; 0 (as fast as it draws) by default.
    int AnimationDelay() const;
    void SetAnimationDelay(int value);
    ///@}
    ///@{
    /// Whether lines in LineStyle are drawn between the squares; off by default.
    bool BoardLines() const;
    void SetBoardLines(bool value);
    ///@}
    ///@{
    /// The texture tiled over the border; a null image (the default) shows BorderColor.
    const QImage& BorderBitmap() const;
    void SetBorderBitmap(const QImage& value);
    ///@}
    ///@{
    /// The border's colour where no BorderBitmap is set; black by default.
    QColor BorderColor() const;
    void SetBorderColor(const QColor& value);
    ///@}
    /// The castling rights still open: all four in a new game; a king's or rook's move drops them.
    Zugwerk::CastleSet CastlingAllowed() const;
    /// Sets the castling rights as they are; does not stop the engine.
    void SetCastlingAllowed(Zugwerk::CastleSet value);
    ///@{
    /// Whether the engine plays Black; off by default. Writing stops the engine and starts it again.
    bool ComputerPlaysBlack() const;
    void SetComputerPlaysBlack(bool value);
    ///@}
    ///@{
    /// Whether the engine plays White; off by default. Writing stops the engine and starts it again.
    bool ComputerPlaysWhite() const;
    void SetComputerPlaysWhite(bool value);
    ///@}
    /// True while the built-in engine is searching (thinkingChanged tells when that changes).
    bool Thinking() const;
    ///@{
    /// The font and colour of the coordinate labels; 7-point Arial in white by default.
    const Zugwerk::TBoardFont& CoordFont() const;
    void SetCoordFont(const Zugwerk::TBoardFont& value);
    ///@}
    /// The number of the full move being played: 1 in a new game, one more after each Black move.
    int CurrentMove() const;
    /// The host's piece-set picture; a null image (the default) when the built-in set is in use.
    const QImage& CustomPieceSet() const;
    /// Sets the piece set: a picture of three columns by two rows of cells. A picture of the wrong shape
    /// is ignored and the current set stays; a null picture returns to the built-in set.
    void SetCustomPieceSet(const QImage& value);
    ///@{
    /// The sides of the border that carry coordinate labels; none by default.
    Zugwerk::CoordSet DisplayCoords() const;
    void SetDisplayCoords(Zugwerk::CoordSet value);
    ///@}
    /// Whether the host's engine (OnCalculateMove) plays the computer's sides; off by default.
    bool CustomEngine() const;
    /// True: the host's engine plays the computer's sides and the built-in one is silent from this call
    /// on (a search under way ends without its move).
    void SetCustomEngine(bool value);
    /// The square a pawn may take en passant on in the next move, or Zugwerk::Square::None; set by every
    /// double step and cleared by the next move.
    Zugwerk::Square EnPassant() const;
    /// Takes only a6..h6 and a3..h3; any other value is ignored.
    void SetEnPassant(Zugwerk::Square value);
    ///@{
    /// The pen of the lines between the squares (BoardLines); LineStyleColor, LineStyleWidth and
    /// LineStylePattern are its parts as properties.
    const QPen& LineStyle() const;
    void SetLineStyle(const QPen& value);
    ///@}
    /// The position as 64 letters, a8 first: "PNBRQK" White, "pnbrqk" Black, a blank for an empty square.
    QString Position() const;
    /// Sets the pieces from 64 letters as Position() gives them ("init" or "newgame", in any case, give the
    /// initial position); an unknown letter leaves its square empty, characters outside Latin-1 count as
    /// unknown letters.
    void SetPosition(const QString& value);
    ///@{
    /// Whether the user may resize the board by dragging its bottom-right corner; off by default.
    bool Resizable() const;
    void SetResizable(bool value);
    ///@}
    /// The smallest side, in pixels, the mouse can give the board; 100 by default.
    int ResizeMinSize() const;
    /// Kept at most ResizeMaxSize.
    void SetResizeMinSize(int value);
    /// The largest side, in pixels, the mouse can give the board; 1000 by default.
    int ResizeMaxSize() const;
    /// Kept at least ResizeMinSize.
    void SetResizeMaxSize(int value);
    /// How many half-moves the built-in engine looks ahead; 1 by default.
    int SearchDepth() const;
    /// Kept within 1..8.
    void SetSearchDepth(int value);
    /// The width of the border around the squares in pixels; 24 by default.
    int SizeOfBorder() const;
    /// Kept within 0..MaxBorderSize. Also moves the square area and sets the width (not the height) to fit.
    void SetSizeOfBorder(int value);
    /// The side of one square in pixels: 40 at construction, then what the board's size gives at each full
    /// paint or resize (sizeOfSquareChanged tells when it changes).
    int SizeOfSquare() const;
    /// Kept within 1..MaxSquareSize. Sets the width (not the height) to fit; the next paint makes the
    /// board square again.
    void SetSizeOfSquare(int value);
    ///@{
    /// The colour of the dark squares where no SquareDark texture is set; (128, 128, 128) by default.
    QColor SquareColorDark() const;
    void SetSquareColorDark(const QColor& value);
    ///@}
    ///@{
    /// The colour of the light squares where no SquareLight texture is set; (192, 192, 192) by default.
    QColor SquareColorLight() const;
    void SetSquareColorLight(const QColor& value);
    ///@}
    ///@{
    /// The texture tiled over the dark squares; a null image (the default) shows SquareColorDark.
    const QImage& SquareDark() const;
    void SetSquareDark(const QImage& value);
    ///@}
    ///@{
    /// The texture tiled over the light squares; a null image (the default) shows SquareColorLight.
    const QImage& SquareLight() const;
    void SetSquareLight(const QImage& value);
    ///@}
    ///@{
    /// Whether White's first rank is at the top (the board seen from Black); off by default.
    bool WhiteOnTop() const;
    void SetWhiteOnTop(bool value);
    ///@}
    /// Whether White is to move: true in a new game, toggled by every move.
    bool WhiteToMove() const;
    /// Stops the engine first; nothing is repainted.
    void SetWhiteToMove(bool value);
    ///@{
    /// The scheduling priority of the built-in engine's thread; tpNormal by default. Applies at once,
    /// also in the middle of a search.
    TThreadPriority ThinkingPriority() const;
    void SetThinkingPriority(TThreadPriority value);
    ///@}
    /// Always empty.
    QString Version() const;
    /// The version of the library the program runs with, as ZUGWERK_VERSION_STRING of the headers it
    /// was built from gives it ("1.0"); a host compares the two to see which library it got.
    static QString LibraryVersion();
    /// The pointer's shape while a dragged piece is over a square that takes it; elsewhere during the
    /// drag the pointer shows that no drop is possible. Qt::DragMoveCursor at construction.
    Qt::CursorShape DragCursor() const;
    /// A value that is no Qt cursor shape is ignored.
    void SetDragCursor(Qt::CursorShape value);
    ///@{
    /// When a press on a piece begins a drag; dmManual by default. A value that is no TDragMode is ignored.
    TDragMode DragMode() const;
    void SetDragMode(TDragMode value);
    ///@}
    // Move hints and keyboard play. The keyboard cursor shows only once keys are used on the focused
    // board, and the hints are off by default, so a mouse user sees the board as without them.
    ///@{
    /// Whether the two squares of the last move made on this board are tinted with LastMoveColor; off by
    /// default.
    bool HighlightLastMove() const;
    void SetHighlightLastMove(bool value);
    ///@}
    ///@{
    /// The tint of HighlightLastMove; translucent yellow (255, 214, 0, 110) by default.
    QColor LastMoveColor() const;
    void SetLastMoveColor(const QColor& value);
    ///@}
    ///@{
    /// Whether dots in LegalTargetColor mark the legal targets of the piece being dragged or picked up;
    /// off by default.
    bool ShowLegalTargets() const;
    void SetShowLegalTargets(bool value);
    ///@}
    ///@{
    /// The colour of the ShowLegalTargets dots; translucent grey (30, 30, 30, 110) by default.
    QColor LegalTargetColor() const;
    void SetLegalTargetColor(const QColor& value);
    ///@}
    /// Whether the pieces grow and shrink with the squares; off by default.
    bool ScalePieces() const;
    /// On, every piece is drawn at 0.9 of the square, centred, in drawing, dragging and animation alike,
    /// and the coordinates grow with the square; a built-in set comes from its vector source, sharp at
    /// any size and device pixel ratio, any other set is scaled smoothly. Off (the default), pieces keep
    /// the size of the set's cells.
    void SetScalePieces(bool value);
    /// Whether the board takes the keyboard focus and plays by keys (arrows, Space, Enter, typed moves);
    /// on by default.
    bool KeyboardPlay() const;
    /// Off: the board takes no focus and no keys, and a piece picked up by keys is put back.
    void SetKeyboardPlay(bool value);

    // --- Events: fire only when bound; the board itself is the sender ---------------------------
    // Each also exists as a Qt signal (below), emitted right after the event in the same order. A
    // handler may use the whole public interface, also replace or remove the engine link. A host that
    // deletes the board from a handler must use deleteLater: the board is still inside the call.
    // Adding an event changes the class's size: it is a change of the binary interface.

    /// A move took a piece: from, to and the letter of the piece taken.
    TCaptureEvent OnCapture;
    /// A move castled: the king's from and to squares.
    TMoveEvent OnCastle;
    /// A move gave check.
    TMoveEvent OnCheck;
    /// The game ended in a draw (stalemate, insufficient material or threefold repetition).
    TNotifyEvent OnDraw;
    /// A move was refused: the square the piece came from.
    TOneSquareEvent OnIllegalMove;
    /// A move was made: its from and to squares.
    TMoveEvent OnLegalMove;
    /// A move gave mate; the game has ended.
    TMoveEvent OnMate;
    /// Neither side can mate any more; the game has ended.
    TNotifyEvent OnNoMatingMaterial;
    /// A repaint of the board begins, before anything is drawn.
    TNotifyEvent OnPaint;
    /// A pawn reached the last rank; the handler may change the piece it becomes.
    TPromotionEvent OnPromotion;
    /// A move left the side to move without a legal move and not in check; the game has ended.
    TMoveEvent OnStaleMate;
    /// With CustomEngine on, the host's engine is asked for a move; it answers in the two squares.
    TThinkEvent OnCalculateMove;
    /// The host's engine answered with a move that is not legal (its two squares).
    TMoveEvent OnCalculationFailed;
    /// The same position arose for the third time; the game has ended.
    TNotifyEvent OnThreefoldPosition;
    /// A mouse button went down on the board (coordinates in board pixels).
    TMouseEvent OnMouseDown;
    /// The pointer moved over the board.
    TMouseMoveEvent OnMouseMove;
    /// A mouse button was released on the board.
    TMouseEvent OnMouseUp;
    /// The board was clicked.
    TNotifyEvent OnClick;
    /// The board was double-clicked.
    TNotifyEvent OnDblClick;
    /// A drag of a piece begins.
    TStartDragEvent OnStartDrag;
    /// A drag is over the board; the handler decides whether it may be dropped.
    TDragOverEvent OnDragOver;
    /// Something was dropped on the board.
    TDragDropEvent OnDragDrop;
    /// A drag that began on the board ended, dropped or cancelled.
    TEndDragEvent OnEndDrag;

    // --- The game ------------------------------------------------------------------------------
    /// The 64 letters of the position, a8 first ("PNBRQK" White, "pnbrqk" Black, blank empty).
    const std::array<char, 64>& Board() const;
    /// The letter of the piece a promotion makes by default (after OnPromotion changed it, its choice).
    char PromotionPiece() const;
    /// True after mate, stalemate, insufficient material or threefold repetition, until NewGame or a new
    /// position.
    bool GameEnded() const;
    /// Whether the side to move may move the piece on `from` to `to` now.
    bool IsLegalMove(Zugwerk::Square from, Zugwerk::Square to) const;
    /// Makes the move when it is legal (sliding it first with AnimateMoves) and fires its events in
    /// order; a refused move fires OnIllegalMove. Returns whether the move was made. Does not touch the
    /// engine: see MovePiece.
    bool PerformMove(Zugwerk::Square from, Zugwerk::Square to);
    /// The same with the piece a promotion makes named (n, b, r or q; 0 names none).
    bool PerformMove(Zugwerk::Square from, Zugwerk::Square to, char promotion);
    /// A move from outside the engines (the user's drop): stop the engine, perform the move, start the
    /// engine; the result of PerformMove.
    bool MovePiece(Zugwerk::Square from, Zugwerk::Square to);
    /// The same with the piece a promotion makes named, as a typed "e7e8n" does.
    bool MovePiece(Zugwerk::Square from, Zugwerk::Square to, char promotion);
    /// Puts PromotionPiece() on `sq` in White's colour on rank 8, in Black's on rank 1, and redraws the
    /// square; elsewhere it changes nothing.
    void PromotePawn(Zugwerk::Square sq);
    /// Whether the side to move has any legal move.
    bool HasLegalMove() const;
    /// Whether the current position has now arisen three times.
    bool IsThreefoldRepetition() const;
    /// Whether White's king would stand in check after the piece on `from` went to `to`.
    bool WhiteKingAttackedAfter(Zugwerk::Square from, Zugwerk::Square to) const;
    /// Whether Black's king would stand in check after the piece on `from` went to `to`.
    bool BlackKingAttackedAfter(Zugwerk::Square from, Zugwerk::Square to) const;
    /// 1 for a White piece, 0 for a Black piece, -1 for an empty square or no square.
    int ColorOf(Zugwerk::Square sq) const;

    // --- Drawing -------------------------------------------------------------------------------
    /// The full repaint: paint event first, piece images before the first paint, the board made
    /// square (see the note above the class), then border, squares and pieces. Does nothing while
    /// loading.
    void Paint();
    /// Draws the border (texture or colour, with its coordinates) into the board's picture.
    void DrawBorder();
    /// Draws all 64 squares without pieces.
    void DrawSquares();
    /// Draws one square without its piece.
    void DrawSquare(Zugwerk::Square sq);
    /// Draws one piece image centred on a square, over what is there; a letter without an image draws
    /// nothing.
    void DrawPiece(Zugwerk::Square sq, char letter);
    /// Draws the lines between the squares in LineStyle.
    void DrawBoardLines();
    /// Draws every piece of the position on its square.
    void DrawPieces();
    /// The top-left pixel of a square in control coordinates.
    QPoint SquareToPoint(Zugwerk::Square sq) const;
    /// The square under a point in control pixels; Zugwerk::Square::None on the frame or outside.
    Zugwerk::Square SquareFromPoint(int x, int y) const;

    // --- Loading -------------------------------------------------------------------------------
    /// Begins applying stored settings: until EndLoading, setters only store and Paint does nothing.
    /// A board created inside a window that is not shown yet, as a .ui form or a host builds one, is
    /// loading as well until it is first shown or painted: a form's properties then take effect
    /// together, and the engine does not start half-way through them.
    void BeginLoading();
    /// Ends loading and redraws with every setting in place.
    void EndLoading();
    /// Whether the board is loading (BeginLoading, or created in a window not shown yet).
    bool Loading() const;

    // --- Engine link ---------------------------------------------------------------------------
    /// Stops the engine and waits until it no longer reads the board; called before anything it reads
    /// changes.
    void StopThinking();
    /// Lets the engine in use work (not while loading).
    void StartThinking();
    /// Replaces the link to the engines; null leaves the board without any engine (as inside Qt
    /// Designer). The board is created with its built-in engine linked.
    void SetEngineLink(std::unique_ptr<Zugwerk::BoardEngineLink> link);

    // --- Qt layouts ----------------------------------------------------------------------------
    /// The board as created: squares of 40 pixels in the current border.
    QSize sizeHint() const override;
    /// Squares of 8 pixels (a piece's outline still shows) in the current border.
    QSize minimumSizeHint() const override;
    /// True: the board wants to be as high as it is wide.
    bool hasHeightForWidth() const override;
    /// The height for a width: the same.
    int heightForWidth(int width) const override;

public Q_SLOTS:
    /// A new game: the initial position, White to move, shown at the next paint.
    void NewGame();
    /// Turns the board round (WhiteOnTop toggled).
    void TurnBoard();

Q_SIGNALS:
    // The events as signals, with the same arguments after the sender (sender() gives the board), each
    // emitted right after its On... event.
    /// After OnLegalMove.
    void legalMove(Zugwerk::Square from, Zugwerk::Square to);
    /// After OnCapture.
    void capture(Zugwerk::Square from, Zugwerk::Square to, char capturedPiece);
    /// After OnPromotion: the piece the pawn becomes, after OnPromotion had its say.
    void promotion(Zugwerk::Square from, Zugwerk::Square to, char newPiece);
    /// After OnCastle.
    void castle(Zugwerk::Square kingFrom, Zugwerk::Square kingTo);
    /// After OnCheck.
    void check(Zugwerk::Square from, Zugwerk::Square to);
    /// After OnMate.
    void mate(Zugwerk::Square from, Zugwerk::Square to);
    /// After OnStaleMate.
    void staleMate(Zugwerk::Square from, Zugwerk::Square to);
    /// After OnNoMatingMaterial.
    void noMatingMaterial();
    /// After OnThreefoldPosition.
    void threefoldPosition();
    /// After OnDraw.
    void draw();
    /// After OnIllegalMove.
    void illegalMove(Zugwerk::Square square);
    /// After OnPaint.
    void paint();
    /// The host's engine is being asked for a move (after OnCalculateMove answered).
    void calculateMove(Zugwerk::Square from, Zugwerk::Square to);
    /// After OnCalculationFailed.
    void calculationFailed(Zugwerk::Square from, Zugwerk::Square to);
    /// After OnMouseDown.
    void mouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x,
                   int y);
    /// After OnMouseMove.
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    /// After OnMouseUp.
    void mouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x,
                 int y);
    /// After OnClick.
    void clicked();
    /// After OnDblClick.
    void doubleClicked();
    /// After OnStartDrag.
    void startDrag();
    /// After OnDragOver: accepted is the answer after OnDragOver had its say.
    void dragOver(QObject* source, int x, int y, TDragState state, bool accepted);
    /// After OnDragDrop.
    void dragDrop(QObject* source, int x, int y);
    /// After OnEndDrag.
    void endDrag(QObject* target, int x, int y);

    // The NOTIFY signals: each fires once for every change of its property's value, with the new value
    // where it has a parameter, whatever made the change (the host, a move, a new game, a resize).
    /// Position changed: a move, a new game, SetPosition or PromotePawn.
    void positionChanged();
    /// WhiteToMove changed.
    void whiteToMoveChanged(bool whiteToMove);
    /// CurrentMove changed.
    void currentMoveChanged(int currentMove);
    /// Thinking changed: the built-in engine began or ended a search.
    void thinkingChanged(bool thinking);
    /// EnPassant changed: a double step, the move after it, a new game, a new position or SetEnPassant.
    void enPassantChanged(TChessBrd::EnPassantSquare enPassant);
    /// CastlingAllowed changed: a king's or rook's move, a new game or SetCastlingAllowed.
    void castlingAllowedChanged(TChessBrd::CastleFlags castlingAllowed);
    /// SizeOfSquare changed: SetSizeOfSquare, or a full paint or resize that gave the board another size.
    void sizeOfSquareChanged(int sizeOfSquare);
    /// AnimateMoves changed.
    void animateMovesChanged(bool animateMoves);
    /// AnimationDelay changed.
    void animationDelayChanged(int animationDelay);
    /// BoardLines changed.
    void boardLinesChanged(bool boardLines);
    /// BorderBitmap changed (to a picture with other pixels).
    void borderBitmapChanged();
    /// BorderColor changed.
    void borderColorChanged(const QColor& borderColor);
    /// ComputerPlaysBlack changed.
    void computerPlaysBlackChanged(bool computerPlaysBlack);
    /// ComputerPlaysWhite changed.
    void computerPlaysWhiteChanged(bool computerPlaysWhite);
    /// CoordFont, CoordFontColor or CoordFontPixelSize changed (once for a change of several).
    void coordFontChanged();
    /// CustomPieceSet changed.
    void customPieceSetChanged();
    /// DisplayCoords changed.
    void displayCoordsChanged(TChessBrd::CoordFlags displayCoords);
    /// CustomEngine changed.
    void customEngineChanged(bool customEngine);
    /// LineStyle, and with it LineStyleColor, LineStyleWidth or LineStylePattern, changed.
    void lineStyleChanged();
    /// Resizable changed.
    void resizableChanged(bool resizable);
    /// ResizeMinSize changed.
    void resizeMinSizeChanged(int resizeMinSize);
    /// ResizeMaxSize changed.
    void resizeMaxSizeChanged(int resizeMaxSize);
    /// SearchDepth changed.
    void searchDepthChanged(int searchDepth);
    /// SizeOfBorder changed.
    void sizeOfBorderChanged(int sizeOfBorder);
    /// SquareColorDark changed.
    void squareColorDarkChanged(const QColor& squareColorDark);
    /// SquareColorLight changed.
    void squareColorLightChanged(const QColor& squareColorLight);
    /// SquareDark changed.
    void squareDarkChanged();
    /// SquareLight changed.
    void squareLightChanged();
    /// WhiteOnTop changed (also by TurnBoard).
    void whiteOnTopChanged(bool whiteOnTop);
    /// ThinkingPriority changed.
    void thinkingPriorityChanged(TChessBrd::ThreadPriority thinkingPriority);
    /// DragCursor changed.
    void dragCursorChanged(Qt::CursorShape dragCursor);
    /// DragMode changed.
    void dragModeChanged(TChessBrd::TDragMode dragMode);
    /// HighlightLastMove changed.
    void highlightLastMoveChanged(bool highlightLastMove);
    /// LastMoveColor changed.
    void lastMoveColorChanged(const QColor& lastMoveColor);
    /// ShowLegalTargets changed.
    void showLegalTargetsChanged(bool showLegalTargets);
    /// LegalTargetColor changed.
    void legalTargetColorChanged(const QColor& legalTargetColor);
    /// KeyboardPlay changed.
    void keyboardPlayChanged(bool keyboardPlay);
    /// ScalePieces changed.
    void scalePiecesChanged(bool scalePieces);

protected:
    /// Every event the control handles is followed by a check whether the host's engine is to move.
    bool event(QEvent* event) override;
    /// Every repaint starts with the paint event (OnPaint); the board's picture is drawn in full first
    /// when a change asked for that, then shown.
    void paintEvent(QPaintEvent* event) override;
    /// A new size is drawn in full at the next paint.
    void resizeEvent(QResizeEvent* event) override;
    /// Mouse input: dragging pieces, resizing at the corner (Resizable) and the mouse events.
    void mousePressEvent(QMouseEvent* event) override;
    /// Fires OnDblClick (left button).
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    /// Mouse input: dragging pieces, resizing at the corner (Resizable) and the mouse events.
    void mouseMoveEvent(QMouseEvent* event) override;
    /// Mouse input: dragging pieces, resizing at the corner (Resizable) and the mouse events.
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// Escape during a drag, wherever the keyboard focus is.
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// A drag does not outlive the window's activation: it is cancelled.
    void changeEvent(QEvent* event) override;
    /// A drag does not outlive the board's visibility: it is cancelled.
    void hideEvent(QHideEvent* event) override;
    /// Keyboard play: the cursor keys, Space and Enter, typed moves and the reader's commands.
    void keyPressEvent(QKeyEvent* event) override;
    /// The keyboard cursor shows when the focus came by keys (Tab, a shortcut), not by a click.
    void focusInEvent(QFocusEvent* event) override;
    /// A piece picked up by keys goes back and a half-typed move is dropped, without events.
    void focusOutEvent(QFocusEvent* event) override;
    /// The first show ends the loading of a board created in a hidden window.
    void showEvent(QShowEvent* event) override;

private:
    // The Qt forms of the properties (ChessBrdQtProperties.cpp).
    QPixmap BorderBitmapPixmap() const;
    void SetBorderBitmapPixmap(const QPixmap& value);
    CastleFlags CastlingAllowedFlags() const;
    void SetCastlingAllowedFlags(CastleFlags value);
    QFont CoordFontQt() const;
    // What the font leaves unset (a .ui font without a size) stays as it is.
    void SetCoordFontQt(const QFont& value);
    QColor CoordFontColor() const;
    void SetCoordFontColor(const QColor& value);
    // 0 when the font's size is given in points.
    int CoordFontPixelSize() const;
    void SetCoordFontPixelSize(int value);
    QPixmap CustomPieceSetPixmap() const;
    void SetCustomPieceSetPixmap(const QPixmap& value);
    CoordFlags DisplayCoordsFlags() const;
    void SetDisplayCoordsFlags(CoordFlags value);
    EnPassantSquare EnPassantSquareQt() const;
    void SetEnPassantSquareQt(EnPassantSquare value);
    QColor LineStyleColor() const;
    void SetLineStyleColor(const QColor& value);
    int LineStyleWidth() const;
    void SetLineStyleWidth(int value);
    Qt::PenStyle LineStylePattern() const;
    void SetLineStylePattern(Qt::PenStyle value);
    // A form's value arrives as the bytes of the enumeration, which may hold a number that is no value of
    // it: these read the number before it is taken as the type, and refuse what Qt does not name.
    void SetLineStylePatternQt(const Qt::PenStyle& value);
    void SetDragCursorQt(const Qt::CursorShape& value);
    QPixmap SquareDarkPixmap() const;
    void SetSquareDarkPixmap(const QPixmap& value);
    QPixmap SquareLightPixmap() const;
    void SetSquareLightPixmap(const QPixmap& value);
    ThreadPriority ThinkingPriorityQt() const;
    void SetThinkingPriorityQt(ThreadPriority value);

    friend class TChessBrdPrivate;
    std::unique_ptr<TChessBrdPrivate> const d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TChessBrd::CastleFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(TChessBrd::CoordFlags)
