// The private side of TChessBrd: its state and its internal steps. Not installed; the board's own
// files and tests that look inside a board include it (TChessBrdPrivate::get(board)).
#pragma once

#include "board/ChessBrd.h"
#include "board/PieceRenderer.h"
#include "board/rules/ChessGame.h"
#include "engine/BoardChange.h"

#include <QCursor>
#include <QLabel>
#include <QMetaMethod>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class TChessThread;

namespace Zugwerk {
class MoveAnnouncement;
} // namespace Zugwerk

class TChessBrdPrivate {
public:
    using Square = Zugwerk::Square;

    explicit TChessBrdPrivate(TChessBrd* board);
    ~TChessBrdPrivate();
    TChessBrdPrivate(const TChessBrdPrivate&) = delete;
    TChessBrdPrivate& operator=(const TChessBrdPrivate&) = delete;

    static TChessBrdPrivate* get(TChessBrd* board) { return board->d.get(); }
    static const TChessBrdPrivate* get(const TChessBrd* board) { return board->d.get(); }
    static TChessBrdPrivate* get(TChessBrd& board) { return board.d.get(); }
    static const TChessBrdPrivate* get(const TChessBrd& board) { return board.d.get(); }

    TChessBrd* const q;

    // The paint event and its signal, at the start of every board repaint.
    void FirePaint();
    // A listener is connected to the signal.
    template <class Signal> bool Connected(Signal signal) const {
        return q->isSignalConnected(QMetaMethod::fromSignal(signal));
    }

    // The NOTIFY signals of Position, WhiteToMove, CurrentMove, EnPassant and CastlingAllowed for what
    // changed since the last report, of Thinking, and of SizeOfSquare (which a paint or a resize sets).
    void ReportGameChanges();
    void ReportThinking();
    void ReportSizeOfSquare();
    std::array<char, 64> m_reportedBoard{};
    bool m_reportedWhiteToMove = true;
    int m_reportedCurrentMove = 1;
    Square m_reportedEnPassant = Square::None;
    Zugwerk::CastleSet m_reportedCastling = Zugwerk::AllCastlingRights;
    bool m_reportedThinking = false;
    int m_reportedSizeOfSquare = DefaultSquareSize;

    // --- The game ------------------------------------------------------------------------------
    const Zugwerk::ChessGame& Game() const { return m_game; }
    const std::vector<Zugwerk::MoveInfo>& History() const { return m_game.History(); }

    // --- Drawing -------------------------------------------------------------------------------
    bool IsLightSquare(Square sq) const;
    // Top-left pixel of a square in the control.
    QPoint SquareToPoint(Square sq) const;
    void SquareToPoint(Square sq, int& x, int& y) const;
    // Index of the letter's image in the piece images, or -1.
    int PieceImageIndex(char letter) const;
    void BuildPieceImages();
    // With ScalePieces on: the piece images made for the current square size and ratio (once each).
    void ScalePieceImages();
    static bool IsValidPieceSet(const QImage& picture);
    static bool IsUsableBitmap(const QImage& picture) {
        return !picture.isNull() && picture.width() > 0 && picture.height() > 0;
    }
    int PieceSize() const { return m_pieceSize; }
    int BoardLeft() const { return m_sizeOfBorder; }
    int BoardTop() const { return m_sizeOfBorder; }
    // Where the coordinate text of screen row or column i (0..7) on a side has its top-left corner.
    QPoint CoordTextOrigin(Zugwerk::DisplayCoords side, int i) const;
    // The square size the board's marks and coordinates are drawn for at their own size.
    static constexpr int DefaultSquareSize = 40;
    // How much larger than at the default square size the coordinates and the marks are drawn: the
    // square over the default one with ScalePieces on, else 1.
    qreal MarkScale() const;
    // The coordinates' font, its nominal size taken as pixels for placing them, and its line height.
    struct CoordLook {
        QFont font;
        int nominal = 0;
        int textHeight = 0;
    };
    CoordLook ScaledCoordLook() const;
    QPoint CoordTextOrigin(Zugwerk::DisplayCoords side, int i, const CoordLook& look) const;
    // The drawn picture of the board, the size of the control in logical pixels, made at the
    // control's device pixel ratio.
    const QPixmap& Canvas() const { return m_canvas; }
    const std::vector<QPixmap>& PieceImages() const { return m_pieceImages; }
    bool FirstPaintDone() const { return m_firstPaintDone; }

    // Redraw after an appearance change: at once when the board has a picture to draw on.
    void Redraw();
    // A change the board cannot draw by itself: the next paint event draws the whole board anew.
    void ScheduleFullPaint();
    // Placement (ChessBrdResize.cpp). Whoever gives the control its geometry (a layout, a splitter, a
    // scroll area, a dock, a host's setGeometry or resize) keeps it: the board is the largest square of
    // BoardArea() that fits the control, centred in it at m_origin. Only after the board changed its own
    // width (the corner drag, the SizeOfSquare and SizeOfBorder setters: ResizeItself) does the next
    // paint square the control from the mean of its width and height, outside a layout; a fixed square
    // placement gives the same board either way. The canvas holds the board area, its coordinates
    // start at the board's corner.
    bool InLayout() const;
    QSize BoardArea() const;
    void Place();
    void ResizeItself(int width);
    QSize m_ownSize; // the size the board last gave itself; empty when someone else set it
    // The largest side a board is drawn with: what the screens can show.
    int LargestSide() const;
    QPoint m_origin;
    // Shows a changed part of the canvas: at the next paint, unless a paint event that covers it is
    // under way and shows it anyway (so a host drawing in OnPaint does not start an endless repaint).
    void UpdateArea(const QRect& area);
    const QRegion* m_paintEventRegion = nullptr;
    // A canvas of the control's size; false when there is nothing to draw on yet.
    bool CanvasReady() const;
    // Painting into an open painter: the layer's parts, a hinted square, a piece.
    void PaintBorder(QPainter& p);
    void PaintSquare(QPainter& p, Square sq);
    void PaintPiece(QPainter& p, Square sq, char letter);
    void PaintBoardLines(QPainter& p);
    // The squares' textures or colours, one fill per colour, without hints (ChessBrdBackground.cpp).
    void PaintSquareFills(QPainter& p);
    // The squares that carry a move hint now, a8 first.
    std::vector<Square> HintedSquares() const;
    // The whole board for a full paint: the background layer, the hinted squares and the pieces.
    void PaintBoard(QPainter& p);
    // Part of the board as a full paint draws it, with the pieces the canvas shows. Every drawing
    // operation paints its area so, which keeps the canvas equal to a fresh board's.
    void PaintArea(QPainter& p, const QRegion& area);
    std::array<char, 64> m_shownPieces{}; // by square - 1: the letter on the canvas, blank for none
    // Everything the background layer is drawn from; the layer is drawn again when any of it changes.
    struct BackgroundKey {
        QSize area;
        qreal ratio = 0;
        int border = 0, square = 0;
        qint64 borderTile = 0, darkTile = 0, lightTile = 0;
        QColor borderColor, dark, light;
        QFont coordFont;
        QColor coordColor;
        Zugwerk::CoordSet coords;
        QPen lines;
        bool boardLines = false, whiteOnTop = false;
        qreal markScale = 1;
        bool operator==(const BackgroundKey&) const = default;
    };
    BackgroundKey CurrentBackgroundKey() const;
    // The frame with its coordinates, the square fills and the lines at the canvas's size and ratio.
    const QPixmap& Background();
    QPixmap m_background;
    BackgroundKey m_backgroundKey;
    // Where a piece is drawn: its image's size, never larger than the square, centred in it.
    QRect PieceRect(Square sq) const;
    int DrawnPieceSize() const;
    // Without ScalePieces, images larger than the squares are drawn scaled down to the square, made
    // once per square size (FitPieceImages, at each paint); an image that fits is drawn as cut.
    const QPixmap& DrawnPieceImage(int index) const;
    void FitPieceImages();
    std::vector<QPixmap> m_fittedPieces;
    int m_fittedSquare = 0; // the square size m_fittedPieces were made for; 0 for none
    void LoadDefaultPieceSet();
    // A picture ready to draw at the board's device pixel ratio: its rendition at twice the size where
    // the ratio is 1.5 or more and one is registered (HighDensityPictures), else the picture itself.
    QPixmap ToPixmap(const QImage& image) const;
    // Remakes the canvas, textures and piece images when the device pixel ratio has changed.
    void FollowDevicePixelRatio();

    // --- Engine link ---------------------------------------------------------------------------
    // The poll timer's check whether the host's engine is to move.
    void PollEngine();
    // Set until a move comes from outside the engines.
    bool EnginePaused() const { return m_enginePaused; }
    const QTimer& PollTimer() const { return m_pollTimer; }
    // The built-in engine's completion call, on this thread while the engine thread waits for it.
    void ThinkingDone();
    // The built-in engine's thread; null with another link or none.
    TChessThread* EngineThread() const;
    // The link to the built-in engine (ChessBrdEngineLink.cpp).
    std::unique_ptr<Zugwerk::BoardEngineLink> MakeEngineLink();
    // Brackets a change of what an engine thread reads (see BoardEngineLink::BeginBoardChange). The board
    // counts the open brackets and passes each end to the link installed when it ends, so a handler may
    // replace the link in the middle of a change.
    using EngineReadsChange = BoardChangeBracket<TChessBrdPrivate>;
    void BeginBoardChange();
    void EndBoardChange(bool affectsSearch);
    int m_openBoardChanges = 0;

    // --- Animation -----------------------------------------------------------------------------
    // Slides the image of the piece on `from` to `to`, one pixel per frame along the longer axis (a
    // knight along its row, then its column), each frame lasting more than delayMs when that is
    // positive. The move itself is then drawn by move making.
    void AnimateMove(Square from, Square to, int delayMs);
    void AnimateLine(int x1, int y1, int x2, int y2, int delayMs);
    void AnimateHorizontal(int xa, int xb, int y, int delayMs);
    void AnimateVertical(int ya, int yb, int x, int delayMs);
    // Moves the floating image to (x, y) in the board's coordinates and shows it on the screen at once,
    // then waits without handling events until more than delayMs have passed since the frame began.
    void AnimationFrame(int x, int y, int delayMs);
    // Paints the floating image and what it uncovered now, flushed to the screen (no event loop).
    void ShowFloatingFrame();
    // The square a piece was picked up from and the square it was dropped on, kept after the drag:
    // that move is not animated when it is made.
    Square DragSquare() const { return m_dragSquare; }
    void SetDragSquare(Square sq) { m_dragSquare = sq; }
    Square DropSquare() const { return m_dropSquare; }
    void SetDropSquare(Square sq) { m_dropSquare = sq; }
    // Frames shown since construction.
    long long AnimationFrameCount() const { return m_animationFrames; }

    // The floating piece image over the parent window (over the board itself without a parent). At
    // most one exists. Positions are in the board's own coordinates.
    void ShowFloatingImage(int imageIndex, QPoint boardPos);
    void MoveFloatingImage(QPoint boardPos);
    void HideFloatingImage();
    // The control's area that the floating image uncovered or covered (host coordinates `uncovered`).
    void NoteFloatingTrail(QWidget* host, const QRect& uncovered);
    QRegion m_floatingTrail;  // in the board's coordinates, until a paint event shows it
    bool m_animating = false; // a slide's frame is being painted: no paint event for the host
    bool FloatingImageShown() const { return m_floatingImage != nullptr; }
    QWidget* FloatingHost();

    // --- Mouse, drag-and-drop and resizing -----------------------------------------------------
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
    // The pointer during a drag: the drag cursor over a square that takes the piece, the no-drop
    // cursor elsewhere; the board's own cursor comes back when the drag ends (ChessBrdDragOptions.cpp).
    void ShowDragCursor(bool accepted);
    void EndDragCursor();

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

    // --- Keyboard play, screen readers and move hints ------------------------------------------
    // The keyboard cursor's square (a1 at first); it stays on its square when the board turns.
    Square CursorSquare() const { return m_cursor; }
    void SetCursorSquare(Square sq);
    // The cursor is drawn: the board has the focus and a key was used on it since the last click.
    bool CursorShown() const;
    // The piece picked up with Space or Enter, still on its square; None when there is none.
    Square PickedUpSquare() const { return m_pickedUp; }
    // The letters of a move being typed ("e7e8"), until Enter commits them.
    const QString& TypedMove() const { return m_typed; }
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

    // --- State ---------------------------------------------------------------------------------
    class Listener;
    class EngineConnection;
    std::unique_ptr<Listener> m_listener;
    Zugwerk::ChessGame m_game;
    std::unique_ptr<Zugwerk::BoardEngineLink> m_engineLink;

    // Appearance
    bool m_boardLines = false;
    QImage m_borderBitmap, m_customPieceSet, m_squareDark, m_squareLight, m_defaultPieceSet;
    QPixmap m_borderTile, m_darkTile, m_lightTile; // the textures ready to draw
    QColor m_borderColor{0, 0, 0};
    QColor m_squareColorDark{128, 128, 128};
    QColor m_squareColorLight{192, 192, 192};
    Zugwerk::TBoardFont m_coordFont;
    int m_coordTextHeight = 0; // pixel height of "0" in the coordinate font
    Zugwerk::CoordSet m_displayCoords;
    QPen m_lineStyle;
    bool m_whiteOnTop = false;
    int m_sizeOfBorder = 24;
    int m_sizeOfSquare = DefaultSquareSize;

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
    bool m_animateMoves = true;
    int m_animationDelay = 0;
    Square m_dragSquare = Square::None;
    Square m_dropSquare = Square::None;
    QPointer<QLabel> m_floatingImage;
    long long m_animationFrames = 0;
    Qt::CursorShape m_dragCursor = Qt::DragMoveCursor;
    TChessBrd::TDragMode m_dragMode = TChessBrd::dmManual;
    bool m_dragCursorShown = false;
    std::optional<QCursor> m_cursorBeforeDrag; // none when the board had no cursor of its own
    DragPhase m_dragPhase = DragPhase::Idle;
    QPoint m_pressPos;          // where the pending drag began, for the threshold
    bool m_pointerOver = false; // the last drag-over call was over the board, not its leave call
    bool m_resizing = false;
    QCursor m_savedCursor;

    // Keyboard play and hints
    bool m_keyboardPlay = true;
    Square m_cursor = Square::A1;
    bool m_keyboardUsed = false; // since the last click: the cursor shows only for keyboard users
    Square m_pickedUp = Square::None;
    QString m_typed;
    bool m_scalePieces = false;
    Zugwerk::PieceRenderer m_pieceRenderer; // the set in use at any size, with ScalePieces on
    int m_scaledSquare = 0;                 // the square size the piece images were scaled for
    bool m_highlightLastMove = false;
    QColor m_lastMoveColor{255, 214, 0, 110};
    bool m_showLegalTargets = false;
    QColor m_legalTargetColor{30, 30, 30, 110};
    Square m_lastMoveFrom = Square::None, m_lastMoveTo = Square::None;
    Square m_targetsOf = Square::None;
    std::array<bool, 64> m_targets{};                  // by square - 1
    Zugwerk::MoveAnnouncement* m_announcing = nullptr; // of the move being made
    QString m_announcement;
};
