// TChessBrd: construction, properties, events and the game core's listener.
#include "board/BoardAccessibility.h"
#include "board/BoardTranslations.h"
#include "board/BoardWording.h"
#include "board/ChessBrd_p.h"
#include "board/PropertyNotify.h"

#include <QFontMetrics>

#include <algorithm>

using namespace Zugwerk;

// The game core's calls, turned into the board's drawing, its host's events and their signals.
class TChessBrdPrivate::Listener : public GameListener {
public:
    explicit Listener(TChessBrdPrivate& board) : d(board), b(*board.q) {}

    void StopThinking() override { b.StopThinking(); }
    void DrawSquare(Square sq) override { b.DrawSquare(sq); }
    void DrawPiece(Square sq, char letter) override { b.DrawPiece(sq, letter); }
    void DrawBoardLines() override { b.DrawBoardLines(); }
    void AnimateMove(Square from, Square to) override {
        // The dragged move is not slid: the user has put the piece there already.
        if (!d.m_animateMoves || (from == d.m_dragSquare && to == d.m_dropSquare))
            return;
        b.DrawBoardLines();
        d.AnimateMove(from, to, d.m_animationDelay);
    }
    void RepaintAll() override { d.Redraw(); }

    bool HasHandler(GameEvent e) const override {
        // The spoken report of a move words these, so the core always reports them; mate and draw
        // keep to the host's handlers and connections, since a bound one ends the game.
        if (e == GameEvent::Capture || e == GameEvent::Castle || e == GameEvent::Check ||
            e == GameEvent::StaleMate || e == GameEvent::NoMatingMaterial ||
            e == GameEvent::ThreefoldPosition)
            return true;
        switch (e) {
        case GameEvent::LegalMove:
            return bool(b.OnLegalMove) || d.Connected(&TChessBrd::legalMove);
        case GameEvent::Promotion:
            return bool(b.OnPromotion) || d.Connected(&TChessBrd::promotion);
        case GameEvent::Mate:
            return bool(b.OnMate) || d.Connected(&TChessBrd::mate);
        case GameEvent::Draw:
            return bool(b.OnDraw) || d.Connected(&TChessBrd::draw);
        case GameEvent::Paint:
            return bool(b.OnPaint) || d.Connected(&TChessBrd::paint);
        default:
            return true;
        }
    }
    // Each handler is copied before the call, so a handler that rebinds its own event stays alive. The
    // signal follows its event, so both kinds of listener hear the events in the same order.
    void FireLegalMove(Square f, Square t) override {
        Call(b.OnLegalMove, f, t);
        Q_EMIT b.legalMove(f, t);
    }
    void FireCapture(Square f, Square t, char c) override {
        if (d.m_announcing)
            d.m_announcing->Capture(c);
        Call(b.OnCapture, f, t, c);
        Q_EMIT b.capture(f, t, c);
    }
    void FirePromotion(Square f, Square t, char& piece) override {
        if (auto h = b.OnPromotion)
            h(&b, f, t, piece);
        Q_EMIT b.promotion(f, t, piece);
    }
    void FireCastle(Square f, Square t) override {
        if (d.m_announcing)
            d.m_announcing->Castle(t);
        Call(b.OnCastle, f, t);
        Q_EMIT b.castle(f, t);
    }
    void FireCheck(Square f, Square t) override {
        // Mate is asked of the core here, before any handler runs: OnMate fires only when bound.
        if (d.m_announcing)
            d.m_announcing->Check(!d.m_game.HasLegalMove());
        Call(b.OnCheck, f, t);
        Q_EMIT b.check(f, t);
    }
    void FireMate(Square f, Square t) override {
        Call(b.OnMate, f, t);
        Q_EMIT b.mate(f, t);
    }
    void FireStaleMate(Square f, Square t) override {
        if (d.m_announcing)
            d.m_announcing->StaleMate();
        Call(b.OnStaleMate, f, t);
        Q_EMIT b.staleMate(f, t);
    }
    void FireNoMatingMaterial() override {
        if (d.m_announcing)
            d.m_announcing->NoMatingMaterial();
        Call(b.OnNoMatingMaterial);
        Q_EMIT b.noMatingMaterial();
    }
    void FireThreefoldPosition() override {
        if (d.m_announcing)
            d.m_announcing->ThreefoldPosition();
        Call(b.OnThreefoldPosition);
        Q_EMIT b.threefoldPosition();
    }
    void FireDraw() override {
        Call(b.OnDraw);
        Q_EMIT b.draw();
    }
    void FirePaint() override { d.FirePaint(); }

private:
    template <class Handler, class... Args> void Call(const Handler& handler, Args... args) {
        if (auto h = handler)
            h(&b, args...);
    }
    TChessBrdPrivate& d;
    TChessBrd& b;
};

TChessBrdPrivate::TChessBrdPrivate(TChessBrd* board)
    : q(board), m_listener(std::make_unique<Listener>(*this)), m_game(m_listener.get()),
      m_formLoading(board->parentWidget() && !board->parentWidget()->isVisible()) {}

TChessBrdPrivate::~TChessBrdPrivate() = default;

void TChessBrdPrivate::FirePaint() {
    if (auto h = q->OnPaint)
        h(q);
    Q_EMIT q->paint();
}

TChessBrd::TChessBrd(QWidget* parent) : QWidget(parent), d(std::make_unique<TChessBrdPrivate>(this)) {
    d->m_coordFont.Font = QFont("Arial");
    d->m_coordFont.Font.setPointSize(7);
    d->m_coordFont.Color = Qt::white;
    d->m_coordTextHeight = QFontMetrics(d->m_coordFont.Font).height();
    d->LoadDefaultPieceSet();
    d->BuildPieceImages();
    // Written directly: 8 squares of 40 and two borders of 24.
    resize(8 * d->m_sizeOfSquare + 2 * d->m_sizeOfBorder, 8 * d->m_sizeOfSquare + 2 * d->m_sizeOfBorder);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The resize cursor follows the pointer without a button held.
    setMouseTracking(true);
    // Keyboard play: focus by Tab or click.
    setFocusPolicy(Qt::StrongFocus);
    // Grows in a layout. No height-for-width in the policy: the board is drawn square and centred in
    // any rectangle, and a scroll area would otherwise make it as tall as its viewport is wide.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    InstallBoardAccessibility();
    LoadBoardTranslations();
    d->m_game.NewGame();
    d->m_reportedBoard = d->m_game.Board();
    d->m_reportedEnPassant = d->m_game.EnPassant();
    d->m_reportedCastling = d->m_game.CastlingAllowed();
    SetEngineLink(d->MakeEngineLink());
}

TChessBrd::~TChessBrd() {
    // The engine goes first: it reads the game, which is destroyed after it.
    d->m_engineLink.reset();
    // The floating image lives on the parent window, which outlives the board.
    delete d->m_floatingImage.data();
}

void TChessBrdPrivate::ScheduleFullPaint() {
    m_needsFullPaint = true;
    q->update();
}

void TChessBrdPrivate::Redraw() {
    // While loading, the paint that ends it draws the change.
    m_needsFullPaint = true;
    if (q->Loading())
        return;
    if (m_firstPaintDone || q->isVisible())
        q->Paint();
    else
        m_needsFullPaint = true;
}

void TChessBrd::SetBoardLines(bool value) {
    const auto notify = NotifyOnChange(
        this, [this] { return BoardLines(); }, &TChessBrd::boardLinesChanged);
    d->m_boardLines = value;
    d->Redraw();
}

void TChessBrd::SetBorderBitmap(const QImage& value) {
    const auto notify = NotifyOnChange(
        this, [this] { return BorderBitmap(); }, &TChessBrd::borderBitmapChanged);
    d->m_borderBitmap = value.copy();
    d->m_borderTile = d->ToPixmap(d->m_borderBitmap);
    d->Redraw();
}

void TChessBrd::SetBorderColor(const QColor& value) {
    const auto notify = NotifyOnChange(
        this, [this] { return BorderColor(); }, &TChessBrd::borderColorChanged);
    d->m_borderColor = value;
    d->Redraw();
}

void TChessBrd::SetComputerPlaysBlack(bool value) {
    const auto notify = NotifyOnChange(
        this, [this] { return ComputerPlaysBlack(); }, &TChessBrd::computerPlaysBlackChanged);
    StopThinking();
    {
        TChessBrdPrivate::EngineReadsChange change(*d);
        d->m_computerPlaysBlack = value;
    }
    StartThinking();
}

void TChessBrd::SetComputerPlaysWhite(bool value) {
    const auto notify = NotifyOnChange(
        this, [this] { return ComputerPlaysWhite(); }, &TChessBrd::computerPlaysWhiteChanged);
    StopThinking();
    {
        TChessBrdPrivate::EngineReadsChange change(*d);
        d->m_computerPlaysWhite = value;
    }
    StartThinking();
}

void TChessBrd::SetCoordFont(const TBoardFont& value) {
    const auto notify = NotifyOnChange(
        this, [this] { return std::pair(CoordFontQt(), CoordFontColor()); }, &TChessBrd::coordFontChanged);
    d->m_coordFont = value;
    d->m_coordTextHeight = QFontMetrics(d->m_coordFont.Font).height();
    d->Redraw();
}

void TChessBrd::SetDisplayCoords(CoordSet value) {
    const auto notify = NotifyOnChange(
        this, [this] { return DisplayCoordsFlags(); }, &TChessBrd::displayCoordsChanged);
    d->m_displayCoords = value;
    d->Redraw();
}

void TChessBrd::SetLineStyle(const QPen& value) {
    const auto notify = NotifyOnChange(
        this, [this] { return LineStyle(); }, &TChessBrd::lineStyleChanged);
    d->m_lineStyle = value;
    d->Redraw();
}

QString TChessBrd::Position() const {
    const std::string p = d->m_game.Position();
    return QString::fromLatin1(p.data(), qsizetype(p.size()));
}

void TChessBrd::SetPosition(const QString& value) {
    const QByteArray bytes = value.toLatin1();
    {
        TChessBrdPrivate::EngineReadsChange change(*d);
        d->ForgetLastMove();
        d->m_game.SetPosition(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    }
    d->ReportGameChanges();
}

void TChessBrd::SetResizeMinSize(int value) {
    const auto notify = NotifyOnChange(
        this, [this] { return ResizeMinSize(); }, &TChessBrd::resizeMinSizeChanged);
    d->m_resizeMinSize = std::min(value, d->m_resizeMaxSize);
}
void TChessBrd::SetResizeMaxSize(int value) {
    const auto notify = NotifyOnChange(
        this, [this] { return ResizeMaxSize(); }, &TChessBrd::resizeMaxSizeChanged);
    d->m_resizeMaxSize = std::max(value, d->m_resizeMinSize);
}
void TChessBrd::SetSearchDepth(int value) {
    const auto notify = NotifyOnChange(
        this, [this] { return SearchDepth(); }, &TChessBrd::searchDepthChanged);
    TChessBrdPrivate::EngineReadsChange change(*d, false);
    d->m_searchDepth = std::clamp(value, 1, 8);
}

// Sizes are kept within what can be drawn, so the board's size arithmetic never overflows.
void TChessBrd::SetSizeOfBorder(int value) {
    const auto notify = NotifyOnChange(
        this, [this] { return SizeOfBorder(); }, &TChessBrd::sizeOfBorderChanged);
    d->m_sizeOfBorder = std::clamp(value, 0, MaxBorderSize);
    d->ResizeItself(8 * d->m_sizeOfSquare + 2 * d->m_sizeOfBorder);
    updateGeometry();
}

void TChessBrd::SetSizeOfSquare(int value) {
    d->m_sizeOfSquare = std::clamp(value, 1, MaxSquareSize);
    d->ResizeItself(8 * d->m_sizeOfSquare + 2 * d->m_sizeOfBorder);
    d->ReportSizeOfSquare();
}

void TChessBrd::SetSquareColorDark(const QColor& value) {
    const auto notify = NotifyOnChange(
        this, [this] { return SquareColorDark(); }, &TChessBrd::squareColorDarkChanged);
    d->m_squareColorDark = value;
    d->Redraw();
}

void TChessBrd::SetSquareColorLight(const QColor& value) {
    const auto notify = NotifyOnChange(
        this, [this] { return SquareColorLight(); }, &TChessBrd::squareColorLightChanged);
    d->m_squareColorLight = value;
    d->Redraw();
}

void TChessBrd::SetSquareDark(const QImage& value) {
    const auto notify = NotifyOnChange(
        this, [this] { return SquareDark(); }, &TChessBrd::squareDarkChanged);
    d->m_squareDark = value.copy();
    d->m_darkTile = d->ToPixmap(d->m_squareDark);
    d->Redraw();
}

void TChessBrd::SetSquareLight(const QImage& value) {
    const auto notify = NotifyOnChange(
        this, [this] { return SquareLight(); }, &TChessBrd::squareLightChanged);
    d->m_squareLight = value.copy();
    d->m_lightTile = d->ToPixmap(d->m_squareLight);
    d->Redraw();
}

void TChessBrd::SetWhiteOnTop(bool value) {
    const auto notify = NotifyOnChange(
        this, [this] { return WhiteOnTop(); }, &TChessBrd::whiteOnTopChanged);
    d->m_whiteOnTop = value;
    d->Redraw();
}

void TChessBrd::SetThinkingPriority(TThreadPriority value) {
    const auto notify = NotifyOnChange(
        this, [this] { return ThinkingPriorityQt(); }, &TChessBrd::thinkingPriorityChanged);
    {
        TChessBrdPrivate::EngineReadsChange change(*d, false);
        d->m_thinkingPriority = value;
    }
    if (d->m_engineLink)
        d->m_engineLink->PriorityChanged(value);
}

void TChessBrd::EndLoading() {
    d->m_loading = false;
    d->m_formLoading = false;
    d->Redraw();
}

void TChessBrd::showEvent(QShowEvent* event) {
    // The form it was created in is complete.
    d->m_formLoading = false;
    QWidget::showEvent(event);
}

void TChessBrd::StopThinking() {
    if (d->m_engineLink)
        d->m_engineLink->StopThinking();
    d->m_enginePaused = true;
    d->ReportThinking();
}

void TChessBrd::StartThinking() {
    if (Loading())
        return;
    if (d->m_engineLink)
        d->m_engineLink->StartThinking();
    d->ReportThinking();
}

void TChessBrdPrivate::PollEngine() {
    // Not in the middle of a slide: the move being made comes first.
    if (m_engineLink && !q->Loading() && !m_animating)
        m_engineLink->PollEngine();
}
