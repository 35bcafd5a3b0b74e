/*
 * Runs a handheld-style football game in one window: the player steers a runner past five
 * defenders, and a single random number settles each possession of the computer. ResetFormation
 * lines everybody up and the first move snaps the ball; then Move, called by keys and buttons, and
 * Timer1_Timer, which moves the defenders, work on the same FieldGrid while Timer2_Timer runs the
 * clock. A tackle, touchdown or kick ends the play, and when possession passes, ComputersTurn
 * moves the ball and calls ResetFormation again. InPlay, ReadyForSnap and GameOver decide which
 * steps may act. FootballBoard only paints the markers the game keeps.
 */
#include "minigame/frmFootball.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "base/Numbers.h"
#include "base/Platform.h"
#include "minigame/frmFootballHelp.h"
#include "widgets/GridModel.h"

namespace {

// While this holds a function, Rnd takes its numbers from it; empty means the built-in engine.
std::function<float()> g_randomSource;

const QString kTitle = QStringLiteral("Classic Football");

// --- look ---------------------------------------------------------------------------------------
// A handheld game: a dark case, navy scoreboard headings, glowing LED digits
// and blips on a dark field.
const QColor kCase(0x1b, 0x1c, 0x20);
const QColor kNavy(0, 0, 128);
const QColor kDigits(0xff, 0x4a, 0x2e);
const QColor kFieldGreen(0x06, 0x22, 0x0e);
const QColor kFieldLine(0x3d, 0x8a, 0x4d);
const QColor kGoalLine(0x8f, 0xd8, 0x9c);
const QColor kEndZone(0x0a, 0x12, 0x4a);
const QColor kGoalPost(0xd9, 0xc8, 0x3a);
const QColor kRunner(0xff, 0x2a, 0x1c);
const QColor kDefender(0x3c, 0x9c, 0xff);
const QColor kButtonBlue(0x1f, 0x4f, 0xd6);
const QColor kButtonRed(0xcc, 0x1f, 0x1f);

// There are 1440 twips to the inch, so at 96 dpi 15 twips make one pixel and a 480-twip button is
// 32 pixels wide.
int Px(int twips, const QWidget* w) { return pw::TwipsToPixels(twips, w->logicalDpiX()); }

QFont GameFont(bool bold)
{
    QFont f(pw::GridFontFamily(QStringLiteral("MS Sans Serif")));
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

// A picture button: a rounded square with a white letter or arrow.
class PictureButton : public QAbstractButton {
public:
    enum Glyph { Text, Up, Left, Right, Down };
    PictureButton(const QString& name, Glyph glyph, const QString& text, const QColor& color,
                  QWidget* parent)
        : QAbstractButton(parent), glyph_(glyph), color_(color)
    {
        setObjectName(name);
        setText(text);
        // A focused button would take Space as a press and the arrow keys as focus moves, so the
        // buttons leave the focus with the board.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // All sizes follow from the button's rectangle. At 32 pixels, r is 30 wide, the corner radius
    // 6.6 and s 7.8, so the Up arrow has its tip 7.8 above the centre and its base 5.46 below it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        const qreal radius = r.width() * 0.22;
        QColor face = isDown() ? color_.darker(140) : color_;
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, face.lighter(135));
        g.setColorAt(1, face.darker(125));
        p.setPen(QPen(face.darker(170), 1));
        p.setBrush(g);
        p.drawRoundedRect(r, radius, radius);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const QPointF c = r.center();
        const qreal s = r.width() * 0.26;
        QPolygonF tri;
        switch (glyph_) {
        case Up: tri << QPointF(c.x(), c.y() - s) << QPointF(c.x() + s, c.y() + s * 0.7)
                     << QPointF(c.x() - s, c.y() + s * 0.7); break;
        case Down: tri << QPointF(c.x(), c.y() + s) << QPointF(c.x() + s, c.y() - s * 0.7)
                       << QPointF(c.x() - s, c.y() - s * 0.7); break;
        case Left: tri << QPointF(c.x() - s, c.y()) << QPointF(c.x() + s * 0.7, c.y() - s)
                       << QPointF(c.x() + s * 0.7, c.y() + s); break;
        case Right: tri << QPointF(c.x() + s, c.y()) << QPointF(c.x() - s * 0.7, c.y() - s)
                        << QPointF(c.x() - s * 0.7, c.y() + s); break;
        case Text: break;
        }
        if (glyph_ == Text) {
            QFont f = GameFont(true);
            // A 30-pixel face gives int(12.6) = 12 pixels; the floor of 8 keeps letters legible on
            // a very small button.
            f.setPixelSize(std::max(8, int(r.height() * 0.42)));
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(r, Qt::AlignCenter, text());
        } else {
            p.drawPolygon(tri);
        }
    }
    QSize sizeHint() const override { return {32, 32}; }

private:
    Glyph glyph_;
    QColor color_;
};

}  // namespace

// The client area: the scoreboard's strips and boxes, the field picture and
// the blips, painted in twips.
class FootballBoard : public QWidget {
public:
    FootballBoard(frmFootball* game, QWidget* parent) : QWidget(parent), game_(game)
    {
        setObjectName(QStringLiteral("Image1"));
        // The board holds the keyboard focus but handles no keys, so Qt hands them on to its
        // parent, the window, where keyPressEvent acts on them.
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, kCase);
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // After this scaling all painting below is in twips; at 96 dpi the factor is 1/15, so the
        // 15-twip box pen comes out one pixel wide.
        const qreal k = logicalDpiX() / 1440.0;
        p.scale(k, logicalDpiY() / 1440.0);
        const QColor line = palette().color(QPalette::HighlightedText);

        // Scoreboard: navy heading strips, then the unfilled boxes.
        p.fillRect(QRectF(360, 180, 3615, 285), kNavy);
        p.fillRect(QRectF(360, 780, 3615, 285), kNavy);
        QPen box(line, 15);
        box.setJoinStyle(Qt::MiterJoin);
        p.setPen(box);
        p.setBrush(Qt::NoBrush);
        // Neighbouring boxes overlap by 15 twips, the pen's width, so they share one border: the
        // first ends at 360 + 1215 = 1575 and the next starts at 1560. The 7.5 inset below keeps
        // the stroke inside each rectangle.
        for (const QRectF& r : {QRectF(360, 180, 1215, 615), QRectF(1560, 180, 1215, 615),
                                QRectF(2760, 180, 1215, 615), QRectF(360, 780, 735, 615),
                                QRectF(1080, 780, 735, 615), QRectF(1800, 780, 1215, 615),
                                QRectF(3000, 780, 975, 615)})
            p.drawRect(r.adjusted(7.5, 7.5, -7.5, -7.5));

        PaintField(p);
        PaintMarkers(p);
    }

private:
    void PaintField(QPainter& p)
    {
        // The picture: black, end zones and goal posts at both ends, the ten
        // columns of the field between them, three lanes.
        const QRectF pic(240, 1500, 3870, 990);
        p.fillRect(pic, Qt::black);
        // The field is laid out from the marker positions: half a marker in from column 0's marker
        // is the cell's centre, and half a cell back is its edge. Every blip therefore stays
        // centred in its cell if the sizes change.
        const qreal left = frmFootball::CellLeft(0) + frmFootball::kMarkerWidth / 2.0 -
                           frmFootball::kCellWidth / 2.0;
        const qreal right = left + frmFootball::kCellWidth * frmFootball::kColumns;
        const qreal top = frmFootball::CellTop(0) + frmFootball::kMarkerHeight / 2.0 -
                          frmFootball::kCellHeight / 2.0;
        const qreal bottom = top + frmFootball::kCellHeight * frmFootball::kRows;
        const qreal zone = 180;
        p.fillRect(QRectF(left, top, right - left, bottom - top), kFieldGreen);
        p.fillRect(QRectF(left - zone, top, zone, bottom - top), kEndZone);
        p.fillRect(QRectF(right, top, zone, bottom - top), kEndZone);

        // Column lines, the goal lines brighter.
        for (int i = 0; i <= frmFootball::kColumns; ++i) {
            const qreal x = left + frmFootball::kCellWidth * i;
            // The loop runs one past the last column because ten columns have eleven edges; the
            // two outermost are the goal lines.
            const bool goal = i == 0 || i == frmFootball::kColumns;
            p.setPen(QPen(goal ? kGoalLine : kFieldLine, goal ? 22 : 12));
            p.drawLine(QPointF(x, top), QPointF(x, bottom));
        }
        // Side lines and the hash marks between the lanes.
        p.setPen(QPen(kFieldLine, 12));
        p.drawLine(QPointF(left - zone, top), QPointF(right + zone, top));
        p.drawLine(QPointF(left - zone, bottom), QPointF(right + zone, bottom));
        // Starting at 1 leaves out the top side line, so three lanes get two rows of hash marks.
        for (int lane = 1; lane < frmFootball::kRows; ++lane) {
            const qreal y = top + frmFootball::kCellHeight * lane;
            for (int c = 0; c < frmFootball::kColumns; ++c) {
                const qreal cx = left + frmFootball::kCellWidth * (c + 0.5);
                p.drawLine(QPointF(cx - 45, y), QPointF(cx + 45, y));
            }
        }
        // Goal posts beyond each end zone: a crossbar with its stem.
        const qreal mid = (top + bottom) / 2;
        p.setPen(QPen(kGoalPost, 22, Qt::SolidLine, Qt::RoundCap));
        for (int side = 0; side < 2; ++side) {
            // The crossbar stands 60 twips outside the end zone, and the stem joins it to the
            // zone's outer edge.
            const qreal bar = side == 0 ? left - zone - 60 : right + zone + 60;
            const qreal stem = side == 0 ? left - zone : right + zone;
            p.drawLine(QPointF(bar, mid - 165), QPointF(bar, mid + 165));
            p.drawLine(QPointF(bar, mid), QPointF(stem, mid));
        }
    }

    void PaintBlip(QPainter& p, const frmFootball::Marker& m, const QColor& c)
    {
        // Blinking works through this flag: the timer flips it and asks for a repaint.
        if (!m.Visible) return;
        const QRectF r(m.Left, m.Top, frmFootball::kMarkerWidth, frmFootball::kMarkerHeight);
        // The glow around the lit segment.
        QRadialGradient glow(r.center(), r.width() * 0.95);
        QColor halo = c;
        halo.setAlpha(150);
        // The halo fades from alpha 150 at the centre to nothing at the rim. It is drawn first so
        // that the lit segment and its brighter core lie on top.
        glow.setColorAt(0, halo);
        halo.setAlpha(0);
        glow.setColorAt(1, halo);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(r.center(), r.width() * 0.95, r.width() * 0.6);
        p.setBrush(c);
        p.drawRect(r);
        p.setBrush(c.lighter(160));
        p.drawRect(r.adjusted(30, 18, -30, -18));
    }

    void PaintMarkers(QPainter& p)
    {
        for (const frmFootball::Marker& d : game_->shpDef) PaintBlip(p, d, kDefender);
        // The runner is painted last, so his blip lies over any defender's glow that reaches into
        // his cell.
        PaintBlip(p, game_->shpRB, kRunner);
    }

    frmFootball* game_;
};

// --- the window ------------------------------------------------------------------------------------

frmFootball::frmFootball(QWidget* parent) : SingleWindow(parent)
{
    setObjectName(QStringLiteral("frmFootball"));
    setWindowTitle(kTitle);
    // A window of its own that does not keep the program running once the
    // frame has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer2.setObjectName(QStringLiteral("Timer2"));
    connect(&Timer1, &pw::Timer::Tick, this, &frmFootball::Timer1_Timer);
    connect(&Timer2, &pw::Timer::Tick, this, &frmFootball::Timer2_Timer);
    BuildControls();
    BuildMenus();
    // Nothing outlives the program's end.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { delete this; });
}

frmFootball::~frmFootball()
{
}

// A visible window is only brought to the front and its game goes on; a hidden or new one passes
// through Load, which starts a new game.
void frmFootball::ShowGame()
{
    frmFootball* w = instance() ? instance() : new frmFootball();
    if (!w->isVisible()) w->Load();
    w->show();
    w->raise();
    w->activateWindow();
}

// Passing an empty function goes back to the built-in engine. The source is shared by the whole
// program, not held by a window.
void frmFootball::SetRandomSource(std::function<float()> source) { g_randomSource = std::move(source); }

// The board comes first because the labels and buttons are its children, which Qt paints over the
// strips and boxes the board draws.
void frmFootball::BuildControls()
{
    auto* board = new FootballBoard(this, this);
    board_ = board;
    board->setFixedSize(Px(kClientWidth, this), Px(kClientHeight, this));
    setCentralWidget(board);
    // Ties the window's size to its layout, so the user cannot resize it away from the fixed twip
    // positions.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    const QColor captionColour = board->palette().color(QPalette::HighlightedText);
    // Takes the label pointer by reference, so the call both creates the label and fills in the
    // window's member.
    auto caption = [&](QLabel*& l, const char* name, const char* text, int x, int y, int w) {
        l = new QLabel(QString::fromLatin1(text), board);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(GameFont(false));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, captionColour);
        l->setPalette(pal);
        l->setGeometry(Px(x, this), Px(y, this), Px(w, this), Px(225, this));
    };
    caption(Label2, "Label2", "Home", 600, 210, 735);
    caption(Label3, "Label3", "Time", 1800, 240, 735);
    caption(Label1, "Label1", "Visitor", 3000, 210, 735);
    caption(Label7, "Label7", "Qtr", 360, 810, 735);
    caption(Label4, "Label4", "Down", 1080, 810, 735);
    caption(Label6, "Label6", "Yards To Go", 1920, 810, 975);
    caption(Label5, "Label5", "Field Pos", 3120, 810, 735);

    auto value = [&](QLabel*& l, const char* name, int x, int y) {
        l = new QLabel(board);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(GameFont(true));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, kDigits);
        l->setPalette(pal);
        // The value boxes are wider than their labels; a label may show a
        // little more than its own width so that "> 20" or "-13 <" fits.
        l->setGeometry(Px(x - 120, this), Px(y, this), Px(495 + 240, this), Px(255, this));
    };
    value(lblHome, "lblHome", 720, 510);
    value(lblTime, "lblTime", 1920, 510);
    value(lblVisitor, "lblVisitor", 3120, 510);
    value(lblQuarter, "lblQuarter", 480, 1110);
    value(lblDown, "lblDown", 1200, 1110);
    value(lblYardsToGo, "lblYardsToGo", 2160, 1110);
    value(lblFieldPos, "lblFieldPos", 3240, 1110);

    // The slot is a member function without parameters, so a button and a key can run the very
    // same step; ST and SC both call ResetFormation.
    auto button = [&](QAbstractButton*& b, const char* name, PictureButton::Glyph glyph,
                      const char* text, const QColor& colour, int x, int y, void (frmFootball::*slot)()) {
        b = new PictureButton(QString::fromLatin1(name), glyph, QString::fromLatin1(text), colour, board);
        b->setGeometry(Px(x, this), Px(y, this), Px(480, this), Px(480, this));
        connect(b, &QAbstractButton::clicked, this, slot);
    };
    button(imgStart, "imgStart", PictureButton::Text, "ST", kButtonBlue, 360, 2730, &frmFootball::ResetFormation);
    button(imgKick, "imgKick", PictureButton::Text, "K", kButtonBlue, 960, 3270, &frmFootball::Kick);
    button(imgScore, "imgScore", PictureButton::Text, "SC", kButtonBlue, 360, 3810, &frmFootball::ResetFormation);
    button(imgUp, "imgUp", PictureButton::Up, "", kButtonRed, 3000, 2730, &frmFootball::MoveUp);
    button(ImgLeft, "ImgLeft", PictureButton::Left, "", kButtonRed, 2520, 3270, &frmFootball::MoveLeft);
    button(imgRight, "imgRight", PictureButton::Right, "", kButtonRed, 3480, 3270, &frmFootball::MoveRight);
    button(imgDown, "imgDown", PictureButton::Down, "", kButtonRed, 3000, 3810, &frmFootball::MoveDown);
    board->setFocus();
}

void frmFootball::BuildMenus()
{
    mnuGame = menuBar()->addMenu(QStringLiteral("Game"));
    mnuGame->setObjectName(QStringLiteral("mnuGame"));
    mnuGame->menuAction()->setObjectName(QStringLiteral("mnuGame"));
    mnuStartOver = mnuGame->addAction(QStringLiteral("Start Over"));
    mnuStartOver->setObjectName(QStringLiteral("mnuStartOver"));
    mnuProLevel = mnuGame->addAction(QStringLiteral("Pro Level"));
    mnuProLevel->setObjectName(QStringLiteral("mnuProLevel"));
    mnuProLevel->setCheckable(true);
    // Checked before the toggled handler is connected below, so building the menu does not touch
    // the timer.
    mnuProLevel->setChecked(true);
    mnuSoundOn = mnuGame->addAction(QStringLiteral("Sound On"));
    mnuSoundOn->setObjectName(QStringLiteral("mnuSoundOn"));
    mnuSoundOn->setCheckable(true);
    mnuSoundOn->setChecked(true);
    mnuHelp = menuBar()->addAction(QStringLiteral("Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));

    connect(mnuStartOver, &QAction::triggered, this, &frmFootball::ResetGame);
    // The level: the running defender timer keeps running at the new rate.
    connect(mnuProLevel, &QAction::toggled, this, [this](bool pro) { Timer1.Interval(pro ? 100 : 250); });
    connect(mnuHelp, &QAction::triggered, this, &frmFootball::mnuHelp_Click);
}

// Sets up each opening of the window. ResetGame reaches the formation only when no play is live,
// which closeEvent ensures by clearing InPlay.
void frmFootball::Load()
{
    // The controls as a new window has them...
    mnuProLevel->blockSignals(true);
    // With signals blocked the toggled handler stays quiet; the Pro interval of 100 is set
    // explicitly further down.
    mnuProLevel->setChecked(true);
    mnuProLevel->blockSignals(false);
    mnuSoundOn->setChecked(true);
    Timer1.Enabled(false);
    Timer2.Interval(1000);
    Timer2.Enabled(true);
    // ...then the load step: a new game at the Pro level.
    ResetGame();
    Timer1.Interval(100);
    Timer1.Enabled(true);
    if (board_) board_->setFocus();
}

void frmFootball::closeEvent(QCloseEvent* event)
{
    // The timers stop with the window and a live play ends with it, so the
    // next opening starts from the formation instead of resuming the play
    // with the clock running; the game's other numbers stay as they are.
    Timer1.Enabled(false);
    Timer2.Enabled(false);
    InPlay = false;
    event->accept();
}

void frmFootball::mnuHelp_Click() { frmFootballHelp::ShowHelp(); }

// --- keys ------------------------------------------------------------------------------------------

void frmFootball::keyPressEvent(QKeyEvent* event)
{
    // Keys that are not listed go to the base class and return early, so that only the game's own
    // keys are marked as accepted.
    switch (event->key()) {
    case Qt::Key_Left: MoveLeft(); break;
    case Qt::Key_Right: MoveRight(); break;
    case Qt::Key_Up: MoveUp(); break;
    case Qt::Key_Down: MoveDown(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: ResetFormation(); break;
    case Qt::Key_K: Kick(); break;
    default: QMainWindow::keyPressEvent(event); return;
    }
    event->accept();
}

// --- the field -------------------------------------------------------------------------------------

void frmFootball::PlaceMarker(Marker& m, int col, int row)
{
    // Only the drawing position changes here. The caller must update FieldGrid as well, because
    // collisions are decided by the grid and not by the markers.
    m.Left = CellLeft(col);
    m.Top = CellTop(row);
}

// Puts all players in their starting cells and arms the next snap; score, down and ball position
// are untouched. In a cell, Kind 0 is empty, 1 the runner and 2 a defender, whose number is then
// in Defender.
void frmFootball::ResetFormation()
{
    // A live play cannot be restarted, so Enter or ST is no way out of a tackle. Code that ends a
    // play must clear InPlay before calling this.
    if (InPlay) return;
    for (auto& column : FieldGrid)
        for (FieldCell& cell : column) cell = FieldCell{};
    RBCol = 0;
    RBRow = 1;
    FieldGrid[0][1].Kind = 1;
    PlaceMarker(shpRB, 0, 1);
    shpRB.Visible = true;
    // Column and row of each defender. The position in this list is his number, which links his
    // grid cell to his marker in shpDef.
    static constexpr int kStart[kDefenders][2] = {{3, 0}, {3, 1}, {3, 2}, {5, 1}, {7, 1}};
    for (int i = 0; i < kDefenders; ++i) {
        FieldCell& cell = FieldGrid[kStart[i][0]][kStart[i][1]];
        cell.Kind = 2;
        cell.Defender = int16_t(i);
        PlaceMarker(shpDef[i], kStart[i][0], kStart[i][1]);
        shpDef[i].Visible = true;
    }
    // Ends the blinking of the last tackler, whose marker was made visible again just above.
    Tackler = -1;
    InPlay = false;
    // The play is now armed but not live: defenders and clock wait until Move sees this flag.
    ReadyForSnap = true;
    if (board_) board_->update();
}

void frmFootball::MoveRight() { Move(1, 0); }
void frmFootball::MoveLeft() { Move(-1, 0); }
void frmFootball::MoveUp() { Move(0, -1); }
void frmFootball::MoveDown() { Move(0, 1); }

// Moves the runner one cell. The first move after a formation is also the snap: it sets InPlay,
// which starts defenders and clock, and is itself carried out.
void frmFootball::Move(int dCol, int dRow)
{
    if (GameOver) return;
    if (ReadyForSnap) {
        InPlay = true;
        ReadyForSnap = false;
    }
    if (!InPlay) return;

    // Cleared before the target is tested: pressing Up in the top lane leads back to the same
    // cell, and the runner would otherwise collide with himself.
    FieldGrid[RBCol][RBRow].Kind = 0;
    // The columns wrap round, since the ten cells show only a window on the field: right from 9
    // gives 10 % 10 = 0, left from 0 gives 9. Adding kColumns keeps the left side of the % from
    // going negative.
    RBCol = int16_t((RBCol + dCol + kColumns) % kColumns);
    // The lanes do not wrap; a move past a side line leaves the runner in his lane.
    RBRow = int16_t(std::clamp(RBRow + dRow, 0, kRows - 1));
    const FieldCell& target = FieldGrid[RBCol][RBRow];
    if (target.Kind != 0) {
        // Run into a defender: his tackle; the marker stays where it was.
        Sacked(target.Defender);
        return;
    }
    PlaceMarker(shpRB, RBCol, RBRow);
    FieldGrid[RBCol][RBRow].Kind = 1;
    if (board_) board_->update();

    if (dCol > 0) {
        // Yards count only here, after the collision test, so running into a defender gains
        // nothing. YardsToGo may go below zero; Sacked turns that into a first down when the play
        // ends.
        YardsToGo = pw::ClampInt16(YardsToGo - 1);
        FieldPos = pw::ClampInt16(FieldPos + 1);
        ShowStats();
        if (FieldPos >= 100) Touchdown();
    } else if (dCol < 0) {
        YardsToGo = pw::ClampInt16(YardsToGo + 1);
        FieldPos = pw::ClampInt16(FieldPos - 1);
        ShowStats();
    }
}

// Tries one random cell per tick, and only a defender found there may step. With 5 of 30 cells
// occupied, about one tick in six finds one, so the timer's interval sets the speed of the whole
// defence.
void frmFootball::Timer1_Timer()
{
    if (MessageOpen()) return;
    Randomize();
    // Row, column and axis are drawn in this order on each tick, even between plays. For example
    // 0.5, 0.37 and 0.2 give row 1, column 3 and axis 0: from the opening formation, defender 1
    // steps to column 2, towards the runner in column 0.
    const int row = std::min(kRows - 1, int(std::floor(3.0f * Rnd())));
    const int col = std::min(kColumns - 1, int(std::floor(10.0f * Rnd())));
    const int axis = std::min(1, int(std::floor(2.0f * Rnd())));

    if (!InPlay) {
        // The tackler blinks until the next formation.
        if (Tackler >= 0 && Tackler < kDefenders) {
            shpDef[Tackler].Visible = !shpDef[Tackler].Visible;
            if (board_) board_->update();
        }
        return;
    }
    // A copy, because the cell it comes from is emptied after the move.
    const FieldCell source = FieldGrid[col][row];
    if (source.Kind != 2) return;
    int toCol = col, toRow = row;
    if (axis == 0) {
        // Already level with the runner on the chosen axis, the defender waits, and the tick is
        // spent without trying the other axis.
        if (col == RBCol) return;
        toCol = col < RBCol ? col + 1 : col - 1;
    } else {
        if (row == RBRow) return;
        toRow = row < RBRow ? row + 1 : row - 1;
    }
    toCol = std::clamp(toCol, 0, kColumns - 1);
    toRow = std::clamp(toRow, 0, kRows - 1);
    FieldCell& target = FieldGrid[toCol][toRow];
    // Stepping onto the runner is a tackle; the defender's own cell and marker stay where they
    // are.
    if (target.Kind == 1) {
        Sacked(source.Defender);
        return;
    }
    // A cell holds one defender, so a teammate in the way blocks the step; overwriting him would
    // drop him from the grid.
    if (target.Kind == 2) return;
    PlaceMarker(shpDef[source.Defender], toCol, toRow);
    target = source;
    FieldGrid[col][row] = FieldCell{};
    if (board_) board_->update();
}

// --- the rules -------------------------------------------------------------------------------------

int frmFootball::Down() const { return int(pw::LeadingNumber(lblDown->text())); }
// The scores and the down live in the label texts alone and are read back from there, so those
// labels must keep starting with their number.
int frmFootball::HomeScore() const { return int(pw::LeadingNumber(lblHome->text())); }
int frmFootball::VisitorScore() const { return int(pw::LeadingNumber(lblVisitor->text())); }

void frmFootball::SetDown(int down) { lblDown->setText(pw::FormatInt(down)); }

// Leaves FieldPos alone: the new series starts where the ball lies.
void frmFootball::FirstDown()
{
    SetDown(1);
    YardsToGo = 10;
    ShowStats();
}

// Reads the score from the label, adds, and holds the sum within 16 bits before writing it back.
void frmFootball::AddToLabel(QLabel* label, int points)
{
    label->setText(pw::FormatInt(pw::ClampInt16(pw::LeadingNumber(label->text()) + points)));
}

// Shows the ball from the nearer goal line: FieldPos 20 reads "20 <", 65 reads "> 35", and a loss
// behind the own goal line can read "-13 <". Yards to go below zero are shown as 0, though the
// field keeps the true number.
void frmFootball::ShowStats()
{
    lblYardsToGo->setText(pw::FormatInt(YardsToGo > 0 ? YardsToGo : 0));
    if (FieldPos > 50)
        lblFieldPos->setText(QStringLiteral("> ") + pw::FormatInt(100 - FieldPos));
    else
        lblFieldPos->setText(pw::FormatInt(FieldPos) + QStringLiteral(" <"));
}

void frmFootball::ShowTime()
{
    // When the last quarter ends, the clock fields have already been set back to two minutes, so
    // the flag decides what is shown.
    if (GameOver) {
        lblTime->setText(QStringLiteral("00:00"));
        return;
    }
    // Pads to two digits: 5 becomes "05".
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    lblTime->setText(two(ClockMin) + QLatin1Char(':') + two(ClockSec));
}

void frmFootball::ResetGame()
{
    SetDown(1);
    YardsToGo = 10;
    FieldPos = 20;
    ShowStats();
    lblHome->setText(QStringLiteral("0"));
    lblVisitor->setText(QStringLiteral("0"));
    Quarter = 1;
    lblQuarter->setText(QStringLiteral("1"));
    ClockSec = 0;
    ClockMin = 2;
    lblTime->setText(QStringLiteral("02:00"));
    ResetFormation();
    GameOver = false;
}

// Ends the play with defender Index as the tackler, who blinks until the next formation. With 10
// to go and a run of 12, YardsToGo is -2 and the count returns to first and ten; otherwise the
// down goes up by one.
void frmFootball::Sacked(int16_t Index)
{
    PlaySound("\\Whistle.wav");
    InPlay = false;
    Tackler = Index;
    if (YardsToGo <= 0) {
        FirstDown();
        return;
    }
    SetDown(Down() + 1);
    // The down is read back from its label, which briefly holds 5 here before FirstDown sets it to
    // 1.
    if (Down() > 4) {
        // Turnover on downs: the computer takes over at the spot.
        PlaySound("\\Whistle.wav");
        FirstDown();
        ComputersTurn();
    }
}

// Reached from Move once FieldPos is 100. The down and distance are reset before the computer's
// turn, because that turn ends by lining up the player's next play.
void frmFootball::Touchdown()
{
    InPlay = false;
    PlaySound("\\TouchDown.wav");
    AddToLabel(lblHome, 7);
    SetDown(1);
    YardsToGo = 10;
    // The computer moves towards 0, so 80 puts it 20 yards from its own goal line.
    FieldPos = 80;
    ShowStats();
    ComputersTurn();
}

void frmFootball::Kick()
{
    if (ReadyForSnap) ReadyForSnap = false;
    // A finished game keeps its final score.
    if (Down() != 4 || InPlay || GameOver) return;
    // A kick carries up to 56 yards. From 60, a draw of 0.75 gives 102 and three points; from 43
    // even the highest draw ends at 99, so 44 is the furthest spot that can score.
    FieldPos = pw::ClampInt16(pw::RoundHalfEven(float(FieldPos) + 56.0f * Rnd()));
    if (FieldPos >= 100) {
        PlaySound("\\TouchDown.wav");
        AddToLabel(lblHome, 3);
        FieldPos = 80;
        ShowStats();
    } else {
        PlaySound("\\Whistle.wav");
        PlaySound("\\Whistle.wav");
    }
    // Scored or missed, the kick gives up the ball. After a miss FieldPos keeps the spot where the
    // kick came down, and the computer starts from there.
    FirstDown();
    ComputersTurn();
}

// Plays the computer's whole possession in one draw and hands the ball back. Callers set the down
// and distance first, since only the ball's position is settled here.
void frmFootball::ComputersTurn()
{
    InPlay = false;
    Message(QStringLiteral("Computer's Turn"));
    // From 80, a draw of 0.7 gives -5, a touchdown; 0.5 gives 19.5, rounded to 20, a field goal;
    // 0.25 gives 50, no score, and the player starts there.
    FieldPos = pw::ClampInt16(pw::RoundHalfEven(float(FieldPos) - 121.0f * Rnd()));
    if (FieldPos <= 0) {
        PlaySound("\\TouchDown.wav");
        AddToLabel(lblVisitor, 7);
        FieldPos = 20;
    } else if (FieldPos <= 20) {
        PlaySound("\\TouchDown.wav");
        AddToLabel(lblVisitor, 3);
    } else {
        PlaySound("\\Whistle.wav");
        PlaySound("\\Whistle.wav");
    }
    ShowStats();
    // Works only because InPlay was cleared at the top; otherwise the call would return without
    // lining anyone up.
    ResetFormation();
}

// Counts one second per tick, but only during a live play, so the clock stands between plays.
void frmFootball::Timer2_Timer()
{
    if (MessageOpen()) return;
    if (!InPlay) return;
    PlaySound("\\Tick.wav");
    ClockSec = int16_t(ClockSec - 1);
    // From 02:00 the first tick gives -1 seconds, hence 01:59. At 00:00 the minutes go below zero
    // as well, and the quarter ends on that tick, the 121st of live play.
    if (ClockSec < 0) {
        ClockMin = int16_t(ClockMin - 1);
        if (ClockMin >= 0) {
            ClockSec = 59;
        } else {
            // The ends of the first and third quarters do not stop the play: InPlay stays set and
            // the run goes on into the next quarter.
            Quarter = int16_t(Quarter + 1);
            if (Quarter == 3) {
                Message(QStringLiteral("Half Time"));
                FieldPos = 80;
                // The second half is a new possession: first and ten.
                SetDown(1);
                YardsToGo = 10;
                ShowStats();
                // Ends the live play and lines up a new formation, so the second half opens with a
                // snap.
                ComputersTurn();
            }
            if (Quarter >= 5) {
                PlaySound("\\Whistle.wav");
                PlaySound("\\Whistle.wav");
                Message(QStringLiteral("Game Over"));
                InPlay = false;
                GameOver = true;
            } else {
                lblQuarter->setText(pw::FormatInt(Quarter));
            }
            // Each quarter starts with two minutes again.
            ClockMin = 2;
            ClockSec = 0;
        }
    }
    ShowTime();
}

// --- sounds, messages, random numbers ---------------------------------------------------------------

void frmFootball::PlaySound(const char* name)
{
    if (mnuSoundOn->isChecked()) pw::Sound::Play(QString::fromLatin1(name));
}

void frmFootball::Message(const QString& text)
{
    // No timer step runs while the box is open; ticks falling due are dropped.
    ++messageOpen_;
    // The counter stays raised until the hook below has returned too. As a count, unlike a flag,
    // it also holds when one message opens inside another.
    pw::Msg::Show(text, kTitle);
    if (OnMessageBox) OnMessageBox(text);
    --messageOpen_;
}

namespace {
std::mt19937& Engine()
{
    // Created on first use and seeded from the system, so draws made before the first Randomize
    // already differ between runs.
    static std::mt19937 engine(std::random_device{}());
    return engine;
}
}  // namespace

// Reseeds from the clock, in nanoseconds split into two 32-bit halves. A source that was set is
// left alone, so its sequence can be repeated exactly.
void frmFootball::Randomize()
{
    if (g_randomSource) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    std::seed_seq seq{uint32_t(ns), uint32_t(uint64_t(ns) >> 32)};
    Engine().seed(seq);
}

float frmFootball::Rnd()
{
    if (g_randomSource) {
        const float r = g_randomSource();
        // Keeps a supplied 1.0 just below 1, because callers turn the number into a grid index: 10
        // times 1.0 would name column 10, one past the last.
        return std::clamp(r, 0.0f, std::nextafter(1.0f, 0.0f));
    }
    // 24 random bits: a uniform single in [0, 1).
    return float(Engine()() >> 8) * (1.0f / 16777216.0f);
}
