// TChessBrd: construction, properties, events and the game core's listener.
#include "board/BoardAccessibility.h"
#include "board/BoardWording.h"
#include "board/ChessBrd.h"

#include <QFontMetrics>

#include <algorithm>

// The game core's calls, turned into the board's drawing and its host's events.
class TChessBrd::Listener : public GameListener {
public:
    explicit Listener(TChessBrd& board) : b(board) {}

    void StopThinking() override { b.StopThinking(); }
    void DrawSquare(Square sq) override { b.DrawSquare(sq); }
    void DrawPiece(Square sq, char letter) override { b.DrawPiece(sq, letter); }
    void DrawBoardLines() override { b.DrawBoardLines(); }
    void AnimateMove(Square from, Square to, int delayMs) override { b.AnimateMove(from, to, delayMs); }
    void RepaintAll() override { b.Redraw(); }

    bool HasHandler(GameEvent e) const override {
        // The spoken report of a move words these, so the core always reports them; mate and draw
        // keep to the host's handlers, since a bound one ends the game.
        if (e == GameEvent::Capture || e == GameEvent::Castle || e == GameEvent::Check ||
            e == GameEvent::StaleMate || e == GameEvent::NoMatingMaterial ||
            e == GameEvent::ThreefoldPosition)
            return true;
        switch (e) {
        case GameEvent::LegalMove:
            return bool(b.OnLegalMove);
        case GameEvent::Capture:
            return bool(b.OnCapture);
        case GameEvent::Promotion:
            return bool(b.OnPromotion);
        case GameEvent::Castle:
            return bool(b.OnCastle);
        case GameEvent::Check:
            return bool(b.OnCheck);
        case GameEvent::Mate:
            return bool(b.OnMate);
        case GameEvent::StaleMate:
            return bool(b.OnStaleMate);
        case GameEvent::NoMatingMaterial:
            return bool(b.OnNoMatingMaterial);
        case GameEvent::ThreefoldPosition:
            return bool(b.OnThreefoldPosition);
        case GameEvent::Draw:
            return bool(b.OnDraw);
        case GameEvent::Paint:
            return bool(b.OnPaint);
        }
        return false;
    }
    // Each handler is copied before the call, so a handler that rebinds its own event stays alive.
    void FireLegalMove(Square f, Square t) override { Call(b.OnLegalMove, f, t); }
    void FireCapture(Square f, Square t, char c) override {
        if (b.m_announcing)
            b.m_announcing->Capture(c);
        Call(b.OnCapture, f, t, c);
    }
    void FirePromotion(Square f, Square t, char& piece) override {
        if (auto h = b.OnPromotion)
            h(&b, f, t, piece);
    }
    void FireCastle(Square f, Square t) override {
        if (b.m_announcing)
            b.m_announcing->Castle(t);
        Call(b.OnCastle, f, t);
    }
    void FireCheck(Square f, Square t) override {
        // Mate is asked of the core here, before any handler runs: OnMate fires only when bound.
        if (b.m_announcing)
            b.m_announcing->Check(!b.m_game.HasLegalMove());
        Call(b.OnCheck, f, t);
    }
    void FireMate(Square f, Square t) override { Call(b.OnMate, f, t); }
    void FireStaleMate(Square f, Square t) override {
        if (b.m_announcing)
            b.m_announcing->StaleMate();
        Call(b.OnStaleMate, f, t);
    }
    void FireNoMatingMaterial() override {
        if (b.m_announcing)
            b.m_announcing->NoMatingMaterial();
        Call(b.OnNoMatingMaterial);
    }
    void FireThreefoldPosition() override {
        if (b.m_announcing)
            b.m_announcing->ThreefoldPosition();
        Call(b.OnThreefoldPosition);
    }
    void FireDraw() override { Call(b.OnDraw); }
    void FirePaint() override { Call(b.OnPaint); }

private:
    template <class Handler, class... Args> void Call(const Handler& handler, Args... args) {
        if (auto h = handler)
            h(&b, args...);
    }
    TChessBrd& b;
};

TChessBrd::TChessBrd(QWidget* parent)
    : QWidget(parent), m_listener(std::make_unique<Listener>(*this)), m_game(m_listener.get()),
      m_formLoading(parent && !parent->isVisible()) {
    m_coordFont.Font = QFont("Arial");
    m_coordFont.Font.setPointSize(7);
    m_coordFont.Color = Qt::white;
    m_coordTextHeight = QFontMetrics(m_coordFont.Font).height();
    LoadDefaultPieceSet();
    BuildPieceImages();
    // Written directly: 8 squares of 40 and two borders of 24.
    resize(8 * m_sizeOfSquare + 2 * m_sizeOfBorder, 8 * m_sizeOfSquare + 2 * m_sizeOfBorder);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The resize cursor follows the pointer without a button held.
    setMouseTracking(true);
    // Keyboard play: focus by Tab or click.
    setFocusPolicy(Qt::StrongFocus);
    InstallBoardAccessibility();
    m_game.NewGame();
    SetEngineLink(MakeEngineLink());
}

TChessBrd::~TChessBrd() {
    // The engine goes first: it reads the game, which is destroyed after it.
    m_engineLink.reset();
    // The floating image lives on the parent window, which outlives the board.
    delete m_floatingImage.data();
}

void TChessBrd::Redraw() {
    if (Loading())
        return;
    if (m_firstPaintDone || isVisible())
        Paint();
    else
        m_needsFullPaint = true;
}

void TChessBrd::SetBoardLines(bool value) {
    m_boardLines = value;
    Redraw();
}

void TChessBrd::SetBorderBitmap(const QImage& value) {
    m_borderBitmap = value.copy();
    m_borderTile = ToPixmap(m_borderBitmap);
    Redraw();
}

void TChessBrd::SetBorderColor(const QColor& value) {
    m_borderColor = value;
    Redraw();
}

void TChessBrd::SetComputerPlaysBlack(bool value) {
    StopThinking();
    {
        EngineReadsChange change(*this);
        m_computerPlaysBlack = value;
    }
    StartThinking();
}

void TChessBrd::SetComputerPlaysWhite(bool value) {
    StopThinking();
    {
        EngineReadsChange change(*this);
        m_computerPlaysWhite = value;
    }
    StartThinking();
}

void TChessBrd::SetCoordFont(const TBoardFont& value) {
    m_coordFont = value;
    m_coordTextHeight = QFontMetrics(m_coordFont.Font).height();
    Redraw();
}

void TChessBrd::SetDisplayCoords(CoordSet value) {
    m_displayCoords = value;
    Redraw();
}

void TChessBrd::SetLineStyle(const QPen& value) {
    m_lineStyle = value;
    Redraw();
}

QString TChessBrd::Position() const {
    const std::string p = m_game.Position();
    return QString::fromLatin1(p.data(), qsizetype(p.size()));
}

void TChessBrd::SetPosition(const QString& value) {
    const QByteArray bytes = value.toLatin1();
    EngineReadsChange change(*this);
    ForgetLastMove();
    m_game.SetPosition(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void TChessBrd::SetResizeMinSize(int value) {
    m_resizeMinSize = std::min(value, m_resizeMaxSize);
}
void TChessBrd::SetResizeMaxSize(int value) {
    m_resizeMaxSize = std::max(value, m_resizeMinSize);
}
void TChessBrd::SetSearchDepth(int value) {
    EngineReadsChange change(*this, false);
    m_searchDepth = std::clamp(value, 1, 8);
}

void TChessBrd::SetSizeOfBorder(int value) {
    m_sizeOfBorder = value;
    resize(8 * m_sizeOfSquare + 2 * m_sizeOfBorder, height());
}

void TChessBrd::SetSizeOfSquare(int value) {
    m_sizeOfSquare = value;
    resize(8 * m_sizeOfSquare + 2 * m_sizeOfBorder, height());
}

void TChessBrd::SetSquareColorDark(const QColor& value) {
    m_squareColorDark = value;
    Redraw();
}

void TChessBrd::SetSquareColorLight(const QColor& value) {
    m_squareColorLight = value;
    Redraw();
}

void TChessBrd::SetSquareDark(const QImage& value) {
    m_squareDark = value.copy();
    m_darkTile = ToPixmap(m_squareDark);
    Redraw();
}

void TChessBrd::SetSquareLight(const QImage& value) {
    m_squareLight = value.copy();
    m_lightTile = ToPixmap(m_squareLight);
    Redraw();
}

void TChessBrd::SetWhiteOnTop(bool value) {
    m_whiteOnTop = value;
    Redraw();
}

void TChessBrd::SetThinkingPriority(TThreadPriority value) {
    {
        EngineReadsChange change(*this, false);
        m_thinkingPriority = value;
    }
    if (m_engineLink)
        m_engineLink->PriorityChanged(value);
}

void TChessBrd::EndLoading() {
    m_loading = false;
    m_formLoading = false;
    Redraw();
}

void TChessBrd::showEvent(QShowEvent* event) {
    // The form it was created in is complete.
    m_formLoading = false;
    QWidget::showEvent(event);
}

void TChessBrd::StopThinking() {
    if (m_engineLink)
        m_engineLink->StopThinking();
    m_enginePaused = true;
}

void TChessBrd::StartThinking() {
    if (Loading())
        return;
    if (m_engineLink)
        m_engineLink->StartThinking();
}

void TChessBrd::PollEngine() {
    if (m_engineLink && !Loading())
        m_engineLink->PollEngine();
}
