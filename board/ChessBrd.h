// TChessBrd: a chess board control that holds one game, checks and makes moves, draws itself with
// colours or tiled textures, a border, coordinates and pieces cut from a piece-set picture, and can
// let an engine play. This header is the control's whole public face: its published properties, its
// events (each also a Qt signal) and the operations a host calls. Everything else lives in the private
// class, so the library can change inside without breaking programs built against it.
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

// A font together with the colour its text is drawn in.
struct TBoardFont {
    QFont Font;
    QColor Color;
};

} // namespace Zugwerk

// Sizes in layouts: inside a Qt layout (the parent widget's layout manages the board) the board takes
// the largest square that fits the rectangle the layout gives it, centred there, and never draws
// outside that rectangle; it offers a size hint, a minimum size and height-for-width. Placed by
// geometry (no layout manages it) it squares itself from the mean of its width and height at each
// full paint, as it always has.
class ZUGWERK_BOARD_EXPORT TChessBrd : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AnimateMoves READ AnimateMoves WRITE SetAnimateMoves)
    Q_PROPERTY(int AnimationDelay READ AnimationDelay WRITE SetAnimationDelay)
    Q_PROPERTY(bool BoardLines READ BoardLines WRITE SetBoardLines)
    Q_PROPERTY(QPixmap BorderBitmap READ BorderBitmapPixmap WRITE SetBorderBitmapPixmap)
    Q_PROPERTY(QColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(CastleFlags CastlingAllowed READ CastlingAllowedFlags WRITE SetCastlingAllowedFlags)
    Q_PROPERTY(bool ComputerPlaysBlack READ ComputerPlaysBlack WRITE SetComputerPlaysBlack)
    Q_PROPERTY(bool ComputerPlaysWhite READ ComputerPlaysWhite WRITE SetComputerPlaysWhite)
    Q_PROPERTY(bool Thinking READ Thinking NOTIFY thinkingChanged DESIGNABLE false STORED false)
    Q_PROPERTY(QFont CoordFont READ CoordFontQt WRITE SetCoordFontQt)
    Q_PROPERTY(QColor CoordFontColor READ CoordFontColor WRITE SetCoordFontColor)
    Q_PROPERTY(int CoordFontPixelSize READ CoordFontPixelSize WRITE SetCoordFontPixelSize)
    Q_PROPERTY(int CurrentMove READ CurrentMove NOTIFY currentMoveChanged DESIGNABLE false STORED false)
    Q_PROPERTY(QPixmap CustomPieceSet READ CustomPieceSetPixmap WRITE SetCustomPieceSetPixmap)
    Q_PROPERTY(CoordFlags DisplayCoords READ DisplayCoordsFlags WRITE SetDisplayCoordsFlags)
    Q_PROPERTY(bool CustomEngine READ CustomEngine WRITE SetCustomEngine)
    Q_PROPERTY(EnPassantSquare EnPassant READ EnPassantSquareQt WRITE SetEnPassantSquareQt)
    Q_PROPERTY(QPen LineStyle READ LineStyle WRITE SetLineStyle DESIGNABLE false STORED false)
    Q_PROPERTY(QColor LineStyleColor READ LineStyleColor WRITE SetLineStyleColor)
    Q_PROPERTY(int LineStyleWidth READ LineStyleWidth WRITE SetLineStyleWidth)
    Q_PROPERTY(Qt::PenStyle LineStylePattern READ LineStylePattern WRITE SetLineStylePatternQt)
    Q_PROPERTY(QString Position READ Position WRITE SetPosition NOTIFY positionChanged)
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
    Q_PROPERTY(bool WhiteToMove READ WhiteToMove WRITE SetWhiteToMove NOTIFY whiteToMoveChanged)
    Q_PROPERTY(ThreadPriority ThinkingPriority READ ThinkingPriorityQt WRITE SetThinkingPriorityQt)
    Q_PROPERTY(QString Version READ Version CONSTANT DESIGNABLE false STORED false)
    Q_PROPERTY(Qt::CursorShape DragCursor READ DragCursor WRITE SetDragCursorQt)
    Q_PROPERTY(TDragMode DragMode READ DragMode WRITE SetDragMode)

    // Move hints and keyboard play. The hints are off by default, so the board looks as without them.
    Q_PROPERTY(bool HighlightLastMove READ HighlightLastMove WRITE SetHighlightLastMove)
    Q_PROPERTY(QColor LastMoveColor READ LastMoveColor WRITE SetLastMoveColor)
    Q_PROPERTY(bool ShowLegalTargets READ ShowLegalTargets WRITE SetShowLegalTargets)
    Q_PROPERTY(QColor LegalTargetColor READ LegalTargetColor WRITE SetLegalTargetColor)
    Q_PROPERTY(bool KeyboardPlay READ KeyboardPlay WRITE SetKeyboardPlay)
    // Pieces that grow and shrink with the squares; off by default, so the board draws as specified.
    Q_PROPERTY(bool ScalePieces READ ScalePieces WRITE SetScalePieces DESIGNABLE true)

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
    // Appearance setters redraw at once once the board has been painted. Sizes are kept within what
    // can be drawn: squares of 1 to MaxSquareSize pixels, a border of 0 to MaxBorderSize.
    static constexpr int MaxSquareSize = 1024;
    static constexpr int MaxBorderSize = 1024;

    bool AnimateMoves() const;
    void SetAnimateMoves(bool value);
    // Milliseconds each one-pixel step of an animated move lasts at least.
    int AnimationDelay() const;
    void SetAnimationDelay(int value);
    bool BoardLines() const;
    void SetBoardLines(bool value);
    const QImage& BorderBitmap() const;
    void SetBorderBitmap(const QImage& value);
    QColor BorderColor() const;
    void SetBorderColor(const QColor& value);
    Zugwerk::CastleSet CastlingAllowed() const;
    // Does not stop the engine.
    void SetCastlingAllowed(Zugwerk::CastleSet value);
    bool ComputerPlaysBlack() const;
    void SetComputerPlaysBlack(bool value);
    bool ComputerPlaysWhite() const;
    void SetComputerPlaysWhite(bool value);
    // The built-in engine is searching.
    bool Thinking() const;
    const Zugwerk::TBoardFont& CoordFont() const;
    void SetCoordFont(const Zugwerk::TBoardFont& value);
    // Full-move number.
    int CurrentMove() const;
    const QImage& CustomPieceSet() const;
    // A picture of the wrong shape is ignored and the current set stays; a null picture returns to
    // the built-in set.
    void SetCustomPieceSet(const QImage& value);
    Zugwerk::CoordSet DisplayCoords() const;
    void SetDisplayCoords(Zugwerk::CoordSet value);
    // True: the host's engine (OnCalculateMove) plays the computer's sides and the built-in one is
    // silent from this call on.
    bool CustomEngine() const;
    void SetCustomEngine(bool value);
    Zugwerk::Square EnPassant() const;
    // Takes only a6..h6 and a3..h3.
    void SetEnPassant(Zugwerk::Square value);
    const QPen& LineStyle() const;
    void SetLineStyle(const QPen& value);
    // The 64 letters of the board, a8 first.
    QString Position() const;
    // Characters outside Latin-1 count as unknown letters (their squares stay empty).
    void SetPosition(const QString& value);
    bool Resizable() const;
    void SetResizable(bool value);
    int ResizeMinSize() const;
    // Kept at most ResizeMaxSize.
    void SetResizeMinSize(int value);
    int ResizeMaxSize() const;
    // Kept at least ResizeMinSize.
    void SetResizeMaxSize(int value);
    int SearchDepth() const;
    // Kept within 1..8.
    void SetSearchDepth(int value);
    int SizeOfBorder() const;
    // Also moves the square area and sets the width (not the height) to fit.
    void SetSizeOfBorder(int value);
    int SizeOfSquare() const;
    // Sets the width (not the height) to fit; the next paint makes the board square again.
    void SetSizeOfSquare(int value);
    QColor SquareColorDark() const;
    void SetSquareColorDark(const QColor& value);
    QColor SquareColorLight() const;
    void SetSquareColorLight(const QColor& value);
    const QImage& SquareDark() const;
    void SetSquareDark(const QImage& value);
    const QImage& SquareLight() const;
    void SetSquareLight(const QImage& value);
    bool WhiteOnTop() const;
    void SetWhiteOnTop(bool value);
    bool WhiteToMove() const;
    // Stops the engine first; nothing is repainted.
    void SetWhiteToMove(bool value);
    TThreadPriority ThinkingPriority() const;
    void SetThinkingPriority(TThreadPriority value);
    // Always empty.
    QString Version() const;
    // The version of the library the program runs with, as ZUGWERK_VERSION_STRING of the headers it
    // was built from gives it ("1.0"); a host compares the two to see which library it got.
    static QString LibraryVersion();
    // The pointer's shape while a dragged piece is over a square that takes it; elsewhere during the
    // drag the pointer shows that no drop is possible. Qt::DragMoveCursor at construction; a value
    // that is no Qt cursor shape is ignored.
    Qt::CursorShape DragCursor() const;
    void SetDragCursor(Qt::CursorShape value);
    TDragMode DragMode() const;
    void SetDragMode(TDragMode value);
    // Move hints and keyboard play. The keyboard cursor shows only once keys are used on the focused
    // board, and the hints are off by default, so a mouse user sees the board as without them.
    bool HighlightLastMove() const;
    // The two squares of the last move made on this board, tinted with LastMoveColor.
    void SetHighlightLastMove(bool value);
    QColor LastMoveColor() const;
    void SetLastMoveColor(const QColor& value);
    bool ShowLegalTargets() const;
    // Dots in LegalTargetColor on the legal targets of the piece being dragged or picked up.
    void SetShowLegalTargets(bool value);
    QColor LegalTargetColor() const;
    void SetLegalTargetColor(const QColor& value);
    bool ScalePieces() const;
    // On, every piece is drawn at 0.9 of the square, centred, in drawing, dragging and animation alike,
    // and the coordinates grow with the square; a built-in set comes from its vector source, sharp at
    // any size and device pixel ratio, any other set is scaled smoothly. Off (the default), pieces keep
    // the size of the set's cells.
    void SetScalePieces(bool value);
    bool KeyboardPlay() const;
    // Off: the board takes no focus and no keys.
    void SetKeyboardPlay(bool value);

    // --- Events: fire only when bound; the board itself is the sender ---------------------------
    // Each also exists as a Qt signal (below), emitted right after the event in the same order. A
    // handler may use the whole public interface, also replace or remove the engine link. A host that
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
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TStartDragEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

    // --- The game ------------------------------------------------------------------------------
    // The 64 letters of the position, a8 first ("PNBRQK" White, "pnbrqk" Black, blank empty).
    const std::array<char, 64>& Board() const;
    char PromotionPiece() const;
    bool GameEnded() const;
    bool IsLegalMove(Zugwerk::Square from, Zugwerk::Square to) const;
    bool PerformMove(Zugwerk::Square from, Zugwerk::Square to);
    // The same with the piece a promotion makes named (n, b, r or q; 0 names none).
    bool PerformMove(Zugwerk::Square from, Zugwerk::Square to, char promotion);
    // A move from outside the engines (the user's drop): stop the engine, perform the move, start the
    // engine; the result of PerformMove.
    bool MovePiece(Zugwerk::Square from, Zugwerk::Square to);
    // The same with the piece a promotion makes named, as a typed "e7e8n" does.
    bool MovePiece(Zugwerk::Square from, Zugwerk::Square to, char promotion);
    void PromotePawn(Zugwerk::Square sq);
    bool HasLegalMove() const;
    bool IsThreefoldRepetition() const;
    bool WhiteKingAttackedAfter(Zugwerk::Square from, Zugwerk::Square to) const;
    bool BlackKingAttackedAfter(Zugwerk::Square from, Zugwerk::Square to) const;
    // 1 White piece, 0 Black piece, -1 empty or no square.
    int ColorOf(Zugwerk::Square sq) const;

    // --- Drawing -------------------------------------------------------------------------------
    // The full repaint: paint event first, piece images before the first paint, the board made
    // square (see the note above the class), then border, squares and pieces. Does nothing while
    // loading.
    void Paint();
    void DrawBorder();
    void DrawSquares();
    // One square without its piece.
    void DrawSquare(Zugwerk::Square sq);
    // One piece image centred on a square, over what is there; a letter without an image draws nothing.
    void DrawPiece(Zugwerk::Square sq, char letter);
    void DrawBoardLines();
    void DrawPieces();
    // Top-left pixel of a square in the control.
    QPoint SquareToPoint(Zugwerk::Square sq) const;
    // The square under a point in control pixels; None on the frame or outside.
    Zugwerk::Square SquareFromPoint(int x, int y) const;

    // --- Loading -------------------------------------------------------------------------------
    // Applying stored settings: between the two calls setters only store and Paint does nothing.
    // A board created inside a window that is not shown yet, as a .ui form or a host builds one, is
    // loading as well until it is first shown or painted: a form's properties then take effect
    // together, and the engine does not start half-way through them.
    void BeginLoading();
    void EndLoading();
    bool Loading() const;

    // --- Engine link ---------------------------------------------------------------------------
    // Stops the engine before anything it reads changes.
    void StopThinking();
    // Lets the engine in use work (not while loading).
    void StartThinking();
    // Replaces the link to the engines; null leaves the board without any engine (as inside Qt
    // Designer). The board is created with its built-in engine linked.
    void SetEngineLink(std::unique_ptr<Zugwerk::BoardEngineLink> link);

    // --- Qt layouts ----------------------------------------------------------------------------
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

public Q_SLOTS:
    // A new game: the initial position, White to move, shown at the next paint.
    void NewGame();
    // Turns the board round (WhiteOnTop toggled).
    void TurnBoard();

Q_SIGNALS:
    // The events as signals, with the same arguments after the sender (sender() gives the board).
    void legalMove(Zugwerk::Square from, Zugwerk::Square to);
    void capture(Zugwerk::Square from, Zugwerk::Square to, char capturedPiece);
    // The piece the pawn becomes, after OnPromotion had its say.
    void promotion(Zugwerk::Square from, Zugwerk::Square to, char newPiece);
    void castle(Zugwerk::Square kingFrom, Zugwerk::Square kingTo);
    void check(Zugwerk::Square from, Zugwerk::Square to);
    void mate(Zugwerk::Square from, Zugwerk::Square to);
    void staleMate(Zugwerk::Square from, Zugwerk::Square to);
    void noMatingMaterial();
    void threefoldPosition();
    void draw();
    void illegalMove(Zugwerk::Square square);
    void paint();
    // The host's engine is being asked for a move (after OnCalculateMove answered).
    void calculateMove(Zugwerk::Square from, Zugwerk::Square to);
    void calculationFailed(Zugwerk::Square from, Zugwerk::Square to);
    void mouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x,
                   int y);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x,
                 int y);
    void clicked();
    void doubleClicked();
    void startDrag();
    // accepted is the answer after OnDragOver had its say.
    void dragOver(QObject* source, int x, int y, TDragState state, bool accepted);
    void dragDrop(QObject* source, int x, int y);
    void endDrag(QObject* target, int x, int y);
    // The NOTIFY signals of the properties that change by themselves.
    void positionChanged();
    void whiteToMoveChanged(bool whiteToMove);
    void currentMoveChanged(int currentMove);
    void thinkingChanged(bool thinking);

protected:
    // Every event the control handles is followed by a check whether the host's engine is to move.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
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
