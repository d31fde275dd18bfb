// TChessBrd: a chess board control that holds one game, checks and makes moves, draws itself with
// colours or tiled textures, a border, coordinates and pieces cut from a piece-set picture, and can
// let an engine play. The rules live in ChessGame; this widget draws and reports.
#pragma once

#include "board/BoardEvents.h"
#include "board/BoardInputEvents.h"
#include "board/EngineLink.h"
#include "board/rules/ChessGame.h"
#include "board/rules/Square.h"
#include "engine/BoardChange.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class MoveAnnouncement;

// A font together with the colour its text is drawn in.
struct TBoardFont {
    QFont Font;
    QColor Color;
};

class TChessBrd : public QWidget {
    Q_OBJECT
    // The published properties in their declaration order, which is the order a .ui file stores and
    // applies them. Where the board's own type is not Qt's, the property goes through a Qt form of the
    // getter and setter (ChessBrdQtProperties.cpp): the sets as flags, the square and the priority as
    // enumerations, pictures as pixmaps. A Qt font has no colour and a .ui font no pixel height, and a
    // .ui file cannot hold a pen, so those parts are properties of their own next to the whole value.
    Q_PROPERTY(bool AnimateMoves READ AnimateMoves WRITE SetAnimateMoves)
    Q_PROPERTY(int AnimationDelay READ AnimationDelay WRITE SetAnimationDelay)
    Q_PROPERTY(bool BoardLines READ BoardLines WRITE SetBoardLines)
    Q_PROPERTY(QPixmap BorderBitmap READ BorderBitmapPixmap WRITE SetBorderBitmapPixmap)
    Q_PROPERTY(QColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(CastleFlags CastlingAllowed READ CastlingAllowedFlags WRITE SetCastlingAllowedFlags)
    Q_PROPERTY(bool ComputerPlaysBlack READ ComputerPlaysBlack WRITE SetComputerPlaysBlack)
    Q_PROPERTY(bool ComputerPlaysWhite READ ComputerPlaysWhite WRITE SetComputerPlaysWhite)
    Q_PROPERTY(bool Thinking READ Thinking WRITE SetThinking)
    Q_PROPERTY(QFont CoordFont READ CoordFontQt WRITE SetCoordFontQt)
    Q_PROPERTY(QColor CoordFontColor READ CoordFontColor WRITE SetCoordFontColor)
    Q_PROPERTY(int CoordFontPixelSize READ CoordFontPixelSize WRITE SetCoordFontPixelSize)
    Q_PROPERTY(int CurrentMove READ CurrentMove WRITE SetCurrentMove)
    Q_PROPERTY(QPixmap CustomPieceSet READ CustomPieceSetPixmap WRITE SetCustomPieceSetPixmap)
    Q_PROPERTY(CoordFlags DisplayCoords READ DisplayCoordsFlags WRITE SetDisplayCoordsFlags)
    Q_PROPERTY(bool CustomEngine READ CustomEngine WRITE SetCustomEngine)
    Q_PROPERTY(EnPassantSquare EnPassant READ EnPassantSquareQt WRITE SetEnPassantSquareQt)
    Q_PROPERTY(QPen LineStyle READ LineStyle WRITE SetLineStyle DESIGNABLE false STORED false)
    Q_PROPERTY(QColor LineStyleColor READ LineStyleColor WRITE SetLineStyleColor)
    Q_PROPERTY(int LineStyleWidth READ LineStyleWidth WRITE SetLineStyleWidth)
    Q_PROPERTY(Qt::PenStyle LineStylePattern READ LineStylePattern WRITE SetLineStylePattern)
    Q_PROPERTY(QString Position READ Position WRITE SetPosition)
    Q_PROPERTY(bool Resizable READ Resizable WRITE SetResizable)
    Q_PROPERTY(int ResizeMinSize READ ResizeMinSize WRITE SetResizeMinSize)
    Q_PROPERTY(int ResizeMaxSize READ ResizeMaxSize WRITE SetResizeMaxSize)
    Q_PROPERTY(int SearchDepth READ SearchDepth WRITE SetSearchDepth)
    Q_PROPERTY(int SizeOfBorder READ SizeOfBorder WRITE SetSizeOfBorder)
    Q_PROPERTY(int SizeOfSquare READ SizeOfSquare WRITE SetSizeOfSquare)
    Q_PROPERTY(QColor SquareColorDark READ SquareColorDark WRITE SetSquareColorDark)
    Q_PROPERTY(QColor SquareColorLight READ SquareColorLight WRITE SetSquareColorLight)
    Q_PROPERTY(QPixmap SquareDark READ SquareDarkPixmap WRITE SetSquareDarkPixmap)
    Q_PROPERTY(QPixmap SquareLight READ SquareLightPixmap WRITE SetSquareLightPixmap)
    Q_PROPERTY(bool WhiteOnTop READ WhiteOnTop WRITE SetWhiteOnTop)
    Q_PROPERTY(bool WhiteToMove READ WhiteToMove WRITE SetWhiteToMove)
    Q_PROPERTY(ThreadPriority ThinkingPriority READ ThinkingPriorityQt WRITE SetThinkingPriorityQt)
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)
    Q_PROPERTY(Qt::CursorShape DragCursor READ DragCursor WRITE SetDragCursor)
    Q_PROPERTY(TDragMode DragMode READ DragMode WRITE SetDragMode)

    // Move hints and keyboard play. The hints are off by default, so the board looks as without them.
    Q_PROPERTY(bool HighlightLastMove READ HighlightLastMove WRITE SetHighlightLastMove)
    Q_PROPERTY(QColor LastMoveColor READ LastMoveColor WRITE SetLastMoveColor)
    Q_PROPERTY(bool ShowLegalTargets READ ShowLegalTargets WRITE SetShowLegalTargets)
    Q_PROPERTY(QColor LegalTargetColor READ LegalTargetColor WRITE SetLegalTargetColor)
    Q_PROPERTY(bool KeyboardPlay READ KeyboardPlay WRITE SetKeyboardPlay)

public:
    // The Qt forms of the board's sets, square and priority, bit for bit and value for value the same.
    // Each holds any int, so a value a form or a host converts that the property does not take arrives
    // intact at the setter, which ignores it.
    enum CastleFlag : int { WhiteKingSide = 1, WhiteQueenSide = 2, BlackKingSide = 4, BlackQueenSide = 8 };
    Q_DECLARE_FLAGS(CastleFlags, CastleFlag)
    Q_FLAG(CastleFlags)
    enum CoordFlag : int { West = 1, North = 2, East = 4, South = 8 };
    Q_DECLARE_FLAGS(CoordFlags, CoordFlag)
    Q_FLAG(CoordFlags)
    // The values EnPassant takes (None is read only: writing it is ignored).
    // clang-format off
    enum EnPassantSquare : int {
        None = 0,
        A6 = 17, B6, C6, D6, E6, F6, G6, H6,
        A3 = 41, B3, C3, D3, E3, F3, G3, H3,
    };
    // clang-format on
    Q_ENUM(EnPassantSquare)
    enum ThreadPriority : int { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };
    Q_ENUM(ThreadPriority)
    // Manual: a press on a piece begins a drag once the pointer has moved past the drag threshold.
    // Automatic: the drag is under way from the press on.
    enum TDragMode : int { dmManual, dmAutomatic };
    Q_ENUM(TDragMode)

    explicit TChessBrd(QWidget* parent = nullptr);
    ~TChessBrd() override;

    // --- Properties, in their declaration (and loading) order ----------------------------------
    // Pictures, pens and fonts are copied; the board keeps no reference to the caller's object.
    // Appearance setters redraw at once once the board has been painted.

    bool AnimateMoves() const { return m_game.AnimateMoves(); }
    void SetAnimateMoves(bool value) { m_game.SetAnimateMoves(value); }
    int AnimationDelay() const { return m_game.AnimationDelay(); }
    void SetAnimationDelay(int value) { m_game.SetAnimationDelay(value); }
    bool BoardLines() const { return m_boardLines; }
    void SetBoardLines(bool value);
    const QImage& BorderBitmap() const { return m_borderBitmap; }
    void SetBorderBitmap(const QImage& value);
    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor& value);
    CastleSet CastlingAllowed() const { return m_game.CastlingAllowed(); }
    // Does not stop the engine.
    void SetCastlingAllowed(CastleSet value) {
        EngineReadsChange change(*this);
        m_game.SetCastlingAllowed(value);
    }
    bool ComputerPlaysBlack() const { return m_computerPlaysBlack; }
    void SetComputerPlaysBlack(bool value);
    bool ComputerPlaysWhite() const { return m_computerPlaysWhite; }
    void SetComputerPlaysWhite(bool value);
    // The built-in engine is searching; writing is ignored.
    bool Thinking() const { return m_engineLink && m_engineLink->Thinking(); }
    void SetThinking(bool) {}
    const TBoardFont& CoordFont() const { return m_coordFont; }
    void SetCoordFont(const TBoardFont& value);
    // Full-move number; writing is ignored.
    int CurrentMove() const { return m_game.CurrentMove(); }
    void SetCurrentMove(int) {}
    const QImage& CustomPieceSet() const { return m_customPieceSet; }
    // A picture of the wrong shape is ignored and the current set stays; a null picture returns to
    // the built-in set.
    void SetCustomPieceSet(const QImage& value);
    CoordSet DisplayCoords() const { return m_displayCoords; }
    void SetDisplayCoords(CoordSet value);
    bool CustomEngine() const { return m_customEngine; }
    void SetCustomEngine(bool value) { m_customEngine = value; }
    Square EnPassant() const { return m_game.EnPassant(); }
    // Takes only a6..h6 and a3..h3.
    void SetEnPassant(Square value) {
        EngineReadsChange change(*this);
        m_game.SetEnPassant(value);
    }
    const QPen& LineStyle() const { return m_lineStyle; }
    void SetLineStyle(const QPen& value);
    // The 64 letters of the board, a8 first.
    QString Position() const;
    // Characters outside Latin-1 count as unknown letters (their squares stay empty).
    void SetPosition(const QString& value);
    bool Resizable() const { return m_resizable; }
    void SetResizable(bool value) { m_resizable = value; }
    int ResizeMinSize() const { return m_resizeMinSize; }
    // Kept at most ResizeMaxSize.
    void SetResizeMinSize(int value);
    int ResizeMaxSize() const { return m_resizeMaxSize; }
    // Kept at least ResizeMinSize.
    void SetResizeMaxSize(int value);
    int SearchDepth() const { return m_searchDepth; }
    // Kept within 1..8.
    void SetSearchDepth(int value);
    int SizeOfBorder() const { return m_sizeOfBorder; }
    // Also moves the square area and sets the width (not the height) to fit.
    void SetSizeOfBorder(int value);
    int SizeOfSquare() const { return m_sizeOfSquare; }
    // Sets the width (not the height) to fit; the next paint makes the board square again.
    void SetSizeOfSquare(int value);
    QColor SquareColorDark() const { return m_squareColorDark; }
    void SetSquareColorDark(const QColor& value);
    QColor SquareColorLight() const { return m_squareColorLight; }
    void SetSquareColorLight(const QColor& value);
    const QImage& SquareDark() const { return m_squareDark; }
    void SetSquareDark(const QImage& value);
    const QImage& SquareLight() const { return m_squareLight; }
    void SetSquareLight(const QImage& value);
    bool WhiteOnTop() const { return m_whiteOnTop; }
    void SetWhiteOnTop(bool value);
    bool WhiteToMove() const { return m_game.WhiteToMove(); }
    // Stops the engine first; nothing is repainted.
    void SetWhiteToMove(bool value) {
        EngineReadsChange change(*this);
        m_game.SetWhiteToMove(value);
    }
    TThreadPriority ThinkingPriority() const { return m_thinkingPriority; }
    void SetThinkingPriority(TThreadPriority value);
    // Always empty; writing is ignored.
    QString Version() const { return QString(); }
    void SetVersion(const QString&) {}
    // The pointer's shape while a dragged piece is over a square that takes it; elsewhere during the
    // drag the pointer shows that no drop is possible. Qt::DragMoveCursor at construction.
    Qt::CursorShape DragCursor() const { return m_dragCursor; }
    void SetDragCursor(Qt::CursorShape value) { m_dragCursor = value; }
    TDragMode DragMode() const { return m_dragMode; }
    void SetDragMode(TDragMode value) {
        if (value == dmManual || value == dmAutomatic)
            m_dragMode = value;
    }

    // --- Events: fire only when bound; the board itself is the sender ---------------------------
    // A handler may use the whole public interface, also replace or remove the engine link. A host that
    // deletes the board from a handler must use deleteLater: the board is still inside the call.
    TCaptureEvent OnCapture;
    TMoveEvent OnCastle;
    TMoveEvent OnCheck;
    TNotifyEvent OnDraw;
    TOneSquareEvent OnIllegalMove;
    TMoveEvent OnLegalMove;
    TMoveEvent OnMate;
    TNotifyEvent OnNoMatingMaterial;
    TNotifyEvent OnPaint;
    TPromotionEvent OnPromotion;
    TMoveEvent OnStaleMate;
    TThinkEvent OnCalculateMove;
    TMoveEvent OnCalculationFailed;
    TNotifyEvent OnThreefoldPosition;

    // --- The game ------------------------------------------------------------------------------
    const ChessGame::BoardArray& Board() const { return m_game.Board(); }
    const ChessGame& Game() const { return m_game; }
    char PromotionPiece() const { return m_game.PromotionPiece(); }
    bool GameEnded() const { return m_game.GameEnded(); }
    const std::vector<MoveInfo>& History() const { return m_game.History(); }
    void NewGame() {
        EngineReadsChange change(*this);
        m_game.NewGame();
        ForgetLastMove();
    }
    bool IsLegalMove(Square from, Square to) const { return m_game.IsLegalMove(from, to); }
    bool PerformMove(Square from, Square to);
    // The same with the piece a promotion makes named (n, b, r or q; 0 names none): see ChessGame.
    bool PerformMove(Square from, Square to, char promotion);
    void PromotePawn(Square sq) {
        EngineReadsChange change(*this);
        m_game.PromotePawn(sq);
    }
    bool HasLegalMove() const { return m_game.HasLegalMove(); }
    bool IsThreefoldRepetition() const { return m_game.IsThreefoldRepetition(); }
    bool WhiteKingAttackedAfter(Square from, Square to) const {
        return m_game.WhiteKingAttackedAfter(from, to);
    }
    bool BlackKingAttackedAfter(Square from, Square to) const {
        return m_game.BlackKingAttackedAfter(from, to);
    }
    int ColorOf(Square sq) const { return m_game.ColorOf(sq); }

    // --- Drawing -------------------------------------------------------------------------------
    // The full repaint: paint event first, piece images before the first paint, the board made
    // square from the mean of width and height, then border, squares and pieces. Does nothing while
    // loading.
    void Paint();
    void DrawBorder();
    void DrawSquares();
    // One square without its piece.
    void DrawSquare(Square sq);
    // One piece image centred on a square, over what is there; a letter without an image draws nothing.
    void DrawPiece(Square sq, char letter);
    void DrawBoardLines();
    void DrawPieces();
    bool IsLightSquare(Square sq) const;
    // Top-left pixel of a square on screen.
    void SquareToPoint(Square sq, int& x, int& y) const;
    QPoint SquareToPoint(Square sq) const;
    // Index of the letter's image in the piece images, or -1.
    int PieceImageIndex(char letter) const;
    void BuildPieceImages();
    static bool IsValidPieceSet(const QImage& picture);
    static bool IsUsableBitmap(const QImage& picture) {
        return !picture.isNull() && picture.width() > 0 && picture.height() > 0;
    }
    int PieceSize() const { return m_pieceSize; }
    int BoardLeft() const { return m_sizeOfBorder; }
    int BoardTop() const { return m_sizeOfBorder; }
    // Where the coordinate text of screen row or column i (0..7) on a side has its top-left corner.
    QPoint CoordTextOrigin(::DisplayCoords side, int i) const;
    // The drawn picture of the board, the size of the control in logical pixels, made at the
    // control's device pixel ratio.
    const QPixmap& Canvas() const { return m_canvas; }
    const std::vector<QPixmap>& PieceImages() const { return m_pieceImages; }
    bool FirstPaintDone() const { return m_firstPaintDone; }

    // Applying stored settings: between the two calls setters only store and Paint does nothing.
    // A board created inside a window that is not shown yet, as a .ui form or a host builds one, is
    // loading as well until it is first shown or painted: a form's properties then take effect
    // together, and the engine does not start half-way through them.
    void BeginLoading() { m_loading = true; }
    void EndLoading();
    bool Loading() const { return m_loading || m_formLoading; }

    // --- Engine link ---------------------------------------------------------------------------
    // Stops the engine before anything it reads changes; marks the link paused.
    void StopThinking();
    // Lets the engine in use work (not while loading).
    void StartThinking();
    // The poll timer's check whether the host's engine is to move.
    void PollEngine();
    // Set until a move comes from outside the engines.
    bool EnginePaused() const { return m_enginePaused; }
    void SetEngineLink(std::unique_ptr<BoardEngineLink> link);
    const QTimer& PollTimer() const { return m_pollTimer; }
    // A move from outside the engines (the user's drop): stop the engine, perform the move, clear
    // EnginePaused, start the engine; the result of PerformMove.
    bool MovePiece(Square from, Square to);
    // The same with the piece a promotion makes named, as a typed "e7e8n" does.
    bool MovePiece(Square from, Square to, char promotion);
    // The built-in engine's completion call, on this thread while the engine thread waits for it.
    void ThinkingDone();
    // The built-in engine's thread; null with another link or none.
    TChessThread* EngineThread() const { return m_engineLink ? m_engineLink->EngineThread() : nullptr; }

    // Slides the image of the piece on `from` to `to`, one pixel per frame along the longer axis (a
    // knight along its row, then its column), each frame lasting more than delayMs when that is
    // positive. The move itself is then drawn by move making.
    void AnimateMove(Square from, Square to, int delayMs);
    void AnimateLine(int x1, int y1, int x2, int y2, int delayMs);
    void AnimateHorizontal(int xa, int xb, int y, int delayMs);
    void AnimateVertical(int ya, int yb, int x, int delayMs);
    // Moves the floating image to (x, y) in its host's coordinates and shows it at once.
    void AnimationFrame(int x, int y, int delayMs);
    // The square a piece was picked up from and the square it was dropped on, kept after the drag:
    // that move is not animated when it is made.
    Square DragSquare() const { return m_game.DragSquare(); }
    void SetDragSquare(Square sq) { m_game.SetDragSquare(sq); }
    Square DropSquare() const { return m_game.DropSquare(); }
    void SetDropSquare(Square sq) { m_game.SetDropSquare(sq); }
    // Frames shown since construction.
    long long AnimationFrameCount() const { return m_animationFrames; }

    // The floating piece image over the parent window (over the board itself without a parent). At
    // most one exists. Positions are in the board's own coordinates.
    void ShowFloatingImage(int imageIndex, QPoint boardPos);
    void MoveFloatingImage(QPoint boardPos);
    void HideFloatingImage();
    bool FloatingImageShown() const { return m_floatingImage != nullptr; }

    // --- Mouse, drag-and-drop and resizing (ChessBrdInput.cpp, ChessBrdDragDrop.cpp, ChessBrdResize.cpp)
    // The square under a point in control pixels; None on the frame or outside.
    Square SquareFromPoint(int x, int y) const;
    // A mouse resize is in progress (left button held since the pointer was in the corner zone).
    bool Resizing() const { return m_resizing; }
    // The control's own cursor, remembered while the resize cursor is shown.
    const QCursor& SavedCursor() const { return m_savedCursor; }
    // A press on a piece has begun a drag that has not ended yet (pending or under way).
    bool Dragging() const { return m_dragPhase != DragPhase::Idle; }
    // The drag-and-drop calls the board receives. DragOver answers whether a drop at (x, y) would
    // be taken: only this board's own drag, not while the engine thinks, and only on a legal target
    // or back on the source square. DragDrop makes the move through MovePiece or puts the piece
    // back; DragCanceled puts it back and reports OnIllegalMove. Only the drag code calls them.
    void DragOver(QObject* source, int x, int y, TDragState state, bool& accept);
    void DragDrop(QObject* source, int x, int y);
    void DragCanceled();

    // --- Keyboard play, screen readers and move hints (ChessBrdKeyboard.cpp, ChessBrdHints.cpp,
    // BoardAccessibility.cpp). The keyboard cursor shows only once keys are used on the focused board,
    // and the hints are off by default, so a mouse user sees the board as without them.
    bool KeyboardPlay() const { return m_keyboardPlay; }
    // Off: the board takes no focus and no keys.
    void SetKeyboardPlay(bool value);
    // The keyboard cursor's square (a1 at first); it stays on its square when the board turns.
    Square CursorSquare() const { return m_cursor; }
    void SetCursorSquare(Square sq);
    // The cursor is drawn: the board has the focus and a key was used on it since the last click.
    bool CursorShown() const;
    // The piece picked up with Space or Enter, still on its square; None when there is none.
    Square PickedUpSquare() const { return m_pickedUp; }
    // The letters of a move being typed ("e7e8"), until Enter commits them.
    const QString& TypedMove() const { return m_typed; }
    bool HighlightLastMove() const { return m_highlightLastMove; }
    // The two squares of the last move made on this board, tinted with LastMoveColor.
    void SetHighlightLastMove(bool value);
    QColor LastMoveColor() const { return m_lastMoveColor; }
    void SetLastMoveColor(const QColor& value);
    bool ShowLegalTargets() const { return m_showLegalTargets; }
    // Dots in LegalTargetColor on the legal targets of the piece being dragged or picked up.
    void SetShowLegalTargets(bool value);
    QColor LegalTargetColor() const { return m_legalTargetColor; }
    void SetLegalTargetColor(const QColor& value);
    // The squares marked as legal targets now, a8 first; empty with the hint off or no piece in hand.
    std::vector<Square> MarkedTargets() const;
    // The last move made on this board; None after a new game or a new position.
    Square LastMoveFrom() const { return m_lastMoveFrom; }
    Square LastMoveTo() const { return m_lastMoveTo; }
    // The last spoken report: of a move ("Weiß: Springer g1 nach f3, Schach"), a piece picked up or a
    // move refused. It is also the board's accessible description.
    const QString& Announcement() const { return m_announcement; }
    // Screen column and row (0..7, from the left and the top) of a square, as SquareToPoint places it.
    QPoint ScreenCell(Square sq) const;
    // The square at a screen column and row; None outside 0..7.
    Square SquareAtScreen(int column, int row) const;

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TStartDragEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Escape during a drag, wherever the keyboard focus is.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A drag does not outlive the window's activation or the board's visibility: it is cancelled.
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The Qt forms of the properties (ChessBrdQtProperties.cpp).
    QPixmap BorderBitmapPixmap() const { return QPixmap::fromImage(m_borderBitmap); }
    void SetBorderBitmapPixmap(const QPixmap& value) { SetBorderBitmap(value.toImage()); }
    CastleFlags CastlingAllowedFlags() const { return CastleFlags::fromInt(CastlingAllowed().Bits()); }
    void SetCastlingAllowedFlags(CastleFlags value);
    QFont CoordFontQt() const { return m_coordFont.Font; }
    // What the font leaves unset (a .ui font without a size) stays as it is.
    void SetCoordFontQt(const QFont& value) {
        SetCoordFont({value.resolve(m_coordFont.Font), m_coordFont.Color});
    }
    QColor CoordFontColor() const { return m_coordFont.Color; }
    void SetCoordFontColor(const QColor& value) { SetCoordFont({m_coordFont.Font, value}); }
    // 0 when the font's size is given in points.
    int CoordFontPixelSize() const { return std::max(m_coordFont.Font.pixelSize(), 0); }
    void SetCoordFontPixelSize(int value);
    QPixmap CustomPieceSetPixmap() const { return QPixmap::fromImage(m_customPieceSet); }
    void SetCustomPieceSetPixmap(const QPixmap& value) { SetCustomPieceSet(value.toImage()); }
    CoordFlags DisplayCoordsFlags() const { return CoordFlags::fromInt(m_displayCoords.Bits()); }
    void SetDisplayCoordsFlags(CoordFlags value);
    EnPassantSquare EnPassantSquareQt() const { return EnPassantSquare(ToInt(EnPassant())); }
    void SetEnPassantSquareQt(EnPassantSquare value) { SetEnPassant(ToSquare(int(value))); }
    QColor LineStyleColor() const { return m_lineStyle.color(); }
    void SetLineStyleColor(const QColor& value);
    int LineStyleWidth() const { return m_lineStyle.width(); }
    void SetLineStyleWidth(int value);
    Qt::PenStyle LineStylePattern() const { return m_lineStyle.style(); }
    void SetLineStylePattern(Qt::PenStyle value);
    QPixmap SquareDarkPixmap() const { return QPixmap::fromImage(m_squareDark); }
    void SetSquareDarkPixmap(const QPixmap& value) { SetSquareDark(value.toImage()); }
    QPixmap SquareLightPixmap() const { return QPixmap::fromImage(m_squareLight); }
    void SetSquareLightPixmap(const QPixmap& value) { SetSquareLight(value.toImage()); }
    ThreadPriority ThinkingPriorityQt() const { return ThreadPriority(m_thinkingPriority); }
    void SetThinkingPriorityQt(ThreadPriority value);

    // The pointer during a drag: the drag cursor over a square that takes the piece, the no-drop
    // cursor elsewhere; the board's own cursor comes back when the drag ends (ChessBrdDragOptions.cpp).
    void ShowDragCursor(bool accepted);
    void EndDragCursor();
    Qt::CursorShape m_dragCursor = Qt::DragMoveCursor;
    TDragMode m_dragMode = dmManual;
    bool m_dragCursorShown = false;
    std::optional<QCursor> m_cursorBeforeDrag; // none when the board had no cursor of its own

    enum class DragPhase { Idle, Pending, Active };
    void Press(QMouseEvent* event);
    // The pointer moved during a drag; the release ends it.
    void DragMoved(QMouseEvent* event);
    // Asks the control under the pointer whether it takes the piece (an active drag).
    void DragOverAt(QPoint pos);
    void DragReleased(QMouseEvent* event);
    void EndDrag(QObject* target, QPoint pos);
    // Ends a drag in progress without a drop (Escape, or the pointer lost to another window).
    void CancelDrag();
    // The resize part of a pointer movement.
    void ResizeMouseMove(int x, int y, Qt::MouseButtons buttons);

    // Keyboard play (ChessBrdKeyboard.cpp). Each returns whether the key was the board's.
    bool CursorKey(int key);
    bool TypedKey(const QString& text);
    void SpaceOrEnter();
    void CommitTypedMove();
    // A move given by keys: made through MovePiece when a drop there would be accepted, else reported
    // as a cancelled drag is.
    void KeyboardMove(Square from, Square to, char promotion);
    void PickUp(Square sq);
    // The piece picked up goes back; `cancelled` reports it with OnIllegalMove.
    void PutBack(bool cancelled);
    // The mouse takes over: the cursor hides and goes to the pressed square, a piece in hand goes back.
    void MouseTookOver(Square pressed);
    void SetTypedMove(const QString& text);
    // The area of the keyboard marks on one square, repainted.
    void UpdateMarks(Square sq);
    // Hints and marks (ChessBrdHints.cpp)
    void PaintSquareHints(QPainter& p, Square sq, const QRect& r) const;
    void PaintKeyboardMarks(QPainter& p) const;
    // Marks the legal targets of the piece on `from` (None: none), redrawing the squares that change.
    void MarkTargetsOf(Square from);
    void RedrawSquareAndPiece(Square sq);
    void MoveMade(Square from, Square to, const QString& announcement);
    void ForgetLastMove();
    // Screen readers (BoardAccessibility.cpp)
    void Announce(const QString& text);
    void NotifyCursorFocus();

    bool m_keyboardPlay = true;
    Square m_cursor = Square::A1;
    bool m_keyboardUsed = false; // since the last click: the cursor shows only for keyboard users
    Square m_pickedUp = Square::None;
    QString m_typed;
    bool m_highlightLastMove = false;
    QColor m_lastMoveColor{255, 214, 0, 110};
    bool m_showLegalTargets = false;
    QColor m_legalTargetColor{30, 30, 30, 110};
    Square m_lastMoveFrom = Square::None, m_lastMoveTo = Square::None;
    Square m_targetsOf = Square::None;
    std::array<bool, 64> m_targets{};         // by square - 1
    MoveAnnouncement* m_announcing = nullptr; // of the move being made
    QString m_announcement;

    DragPhase m_dragPhase = DragPhase::Idle;
    QPoint m_pressPos;          // where the pending drag began, for the threshold
    bool m_pointerOver = false; // the last drag-over call was over the board, not its leave call
    bool m_resizing = false;
    QCursor m_savedCursor;

protected:
    // Every event the control handles is followed by PollEngine.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Listener;
    class EngineConnection;

    // The link to the built-in engine and the host's engine (ChessBrdEngineLink.cpp).
    std::unique_ptr<BoardEngineLink> MakeEngineLink();
    // Brackets a change of what an engine thread reads (see BoardEngineLink::BeginBoardChange). The board
    // counts the open brackets and passes each end to the link installed when it ends, so a handler may
    // replace the link in the middle of a change.
    using EngineReadsChange = BoardChangeBracket<TChessBrd>;
    friend class BoardChangeBracket<TChessBrd>;
    void BeginBoardChange();
    void EndBoardChange(bool affectsSearch);
    int m_openBoardChanges = 0;

    // Redraw after an appearance change: at once when the board has a picture to draw on.
    void Redraw();
    // Shows a changed part of the canvas: at the next paint, unless a paint event that covers it is
    // under way and shows it anyway (so a host drawing in OnPaint does not start an endless repaint).
    void UpdateArea(const QRect& area);
    const QRegion* m_paintEventRegion = nullptr;
    // A canvas of the control's size; false when there is nothing to draw on yet.
    bool CanvasReady() const;
    // Painting into an open painter on the canvas, for the public Draw... operations.
    void PaintBorder(QPainter& p);
    void PaintSquares(QPainter& p);
    void PaintSquare(QPainter& p, Square sq);
    void PaintPiece(QPainter& p, Square sq, char letter);
    void PaintBoardLines(QPainter& p);
    // The texture as one wallpaper from the control's corner over `area`, or the colour without one.
    void FillTiled(QPainter& p, const QRect& area, const QPixmap& tile, const QColor& color) const;
    QRect PieceRect(Square sq) const;
    void LoadDefaultPieceSet();
    // A picture ready to draw at the board's device pixel ratio: its rendition at twice the size where
    // the ratio is 1.5 or more and one is registered (HighDensityPictures), else the picture itself.
    QPixmap ToPixmap(const QImage& image) const;
    // Remakes the canvas, textures and piece images when the device pixel ratio has changed.
    void FollowDevicePixelRatio();

    std::unique_ptr<Listener> m_listener;
    ChessGame m_game;
    std::unique_ptr<BoardEngineLink> m_engineLink;

    // Appearance
    bool m_boardLines = false;
    QImage m_borderBitmap, m_customPieceSet, m_squareDark, m_squareLight, m_defaultPieceSet;
    QPixmap m_borderTile, m_darkTile, m_lightTile; // the textures ready to draw
    QColor m_borderColor{0, 0, 0};
    QColor m_squareColorDark{128, 128, 128};
    QColor m_squareColorLight{192, 192, 192};
    TBoardFont m_coordFont;
    int m_coordTextHeight = 0; // pixel height of "0" in the coordinate font
    CoordSet m_displayCoords;
    QPen m_lineStyle;
    bool m_whiteOnTop = false;
    int m_sizeOfBorder = 24;
    int m_sizeOfSquare = 40;

    // Piece images, cut once per piece-set change
    std::vector<QPixmap> m_pieceImages;
    std::array<std::array<int, 6>, 2> m_pieceImageIndexes{};
    int m_pieceSize = 40;

    // Canvas and paint state; the canvas has the device pixel ratio, drawing stays in logical pixels
    QPixmap m_canvas;
    qreal m_drawingRatio = 1; // the device pixel ratio the textures and piece images are made for
    bool m_firstPaintDone = false;
    bool m_loading = false;
    bool m_formLoading = false; // created in a hidden window, not shown or painted since
    bool m_needsFullPaint = true;

    // Engine and input settings
    bool m_computerPlaysWhite = false;
    bool m_computerPlaysBlack = false;
    bool m_customEngine = false;
    int m_searchDepth = 1;
    TThreadPriority m_thinkingPriority = TThreadPriority::tpNormal;
    bool m_resizable = false;
    int m_resizeMinSize = 100;
    int m_resizeMaxSize = 1000;
    bool m_enginePaused = false;
    QTimer m_pollTimer;

    // Animation and dragging
    QWidget* FloatingHost();
    QPointer<QLabel> m_floatingImage;
    long long m_animationFrames = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TChessBrd::CastleFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(TChessBrd::CoordFlags)
