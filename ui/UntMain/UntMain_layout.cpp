// Building the board's controls and grids. Every size is a proportion of the
// screen except font sizes, line thicknesses, paddings, the serve circles and
// the (hidden) buttons.
#include <QToolButton>
#include <QVBoxLayout>

#include "config/DefaultColors.h"
#include "ui/UntMain/UntMain.h"
#include "ui/toolkit/input/HitTestMenu.h"
#include "ui/toolkit/services/ProductName.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"

using toolkit::passToolTips;
using toolkit::PercentGridLayout;
using toolkit::setHitTest;
using toolkit::ShapeCircle;
using toolkit::ShapeLine;
using toolkit::ShapeRect;
using toolkit::TagLabel;

namespace {

using namespace config::argb;

// The smallest pixel size the match name is shrunk to.
constexpr int SmallestReadableSize = 10;

template <typename T>
T* named(T* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

TagLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int tag,
                    double fontSize) {
    auto* label = named(new TagLabel(text, tag, parent), name);
    label->setAlignment(Qt::AlignCenter);
    if (fontSize > 0) {
        label->setFontSize(fontSize);
    }
    return label;
}

// The four corner buttons are hidden for good at start-up; a plain text
// stands for their icon, since loading the style's icons cost a fifth of the
// start-up time for buttons nobody sees.
QToolButton* makeButton(QWidget* parent, const QString& name, const QString& text) {
    auto* button = named(new QToolButton(parent), name);
    button->setFixedSize(48, 48);
    button->setText(text);
    return button;
}

// A side column: time-out marker, serve circle, minus label.
QWidget* makeSidePanel(QWidget* parent, const QString& name, const std::vector<double>& rows,
                       TagLabel* marker, ShapeCircle* circle, TagLabel* minus) {
    auto* panel = named(new QWidget(parent), name);
    auto* grid = new PercentGridLayout(3, 1, panel);
    grid->setColumnWeights({100});
    grid->setRowWeights(rows);
    for (QWidget* control : {static_cast<QWidget*>(marker), static_cast<QWidget*>(circle),
                             static_cast<QWidget*>(minus)}) {
        control->setParent(panel);
    }
    grid->addControl(marker, 0, 0);
    grid->addControl(circle, 1, 0);
    grid->addControl(minus, 2, 0);
    return panel;
}

}  // namespace

void Tfrmmain::buildLayout() {
    setObjectName(QStringLiteral("frmmain"));
    // The board has no title bar: the taskbar and Alt+Tab show the name.
    setWindowTitle(toolkit::productName());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(Beige));
    setPalette(pal);
    resize(674, 501);

    // The frame fills the window; the main grid fills the frame.
    r = named(new ShapeRect(this), QStringLiteral("r"));
    r->setNoFill();
    r->setStroke(Fuchsia, 2);
    auto* windowLayout = new QVBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->setSizeConstraint(QLayout::SetNoConstraint);
    windowLayout->addWidget(r);

    G_Main = named(new QWidget(r), QStringLiteral("G_Main"));
    r->setContent(G_Main);
    G_MainLayout = new PercentGridLayout(10, 7, G_Main);
    G_MainLayout->setColumnWeights({11.06, 27.81, 11.05, 0.30, 11.05, 27.68, 11.05});
    G_MainLayout->setRowWeights({14.79, 0.50, 19.01, 0.50, 45.73, 0.50, 18.97, 0, 0, 0});
    for (int row = 7; row < 10; ++row) {
        G_MainLayout->setRowSizedToContents(row, true);
    }

    term1 = makeLabel(G_Main, QStringLiteral("term1"), QStringLiteral("参赛队1"), 101, 52);
    term2 = makeLabel(G_Main, QStringLiteral("term2"), QStringLiteral("参赛队2"), 101, 52);
    p1 = makeLabel(G_Main, QStringLiteral("p1"), QStringLiteral("选手1"), 101, 52);
    p2 = makeLabel(G_Main, QStringLiteral("p2"), QStringLiteral("选手2"), 102, 52);
    j1 = makeLabel(G_Main, QStringLiteral("j1"), QStringLiteral("0"), 11, 72);
    j2 = makeLabel(G_Main, QStringLiteral("j2"), QStringLiteral("0"), 11, 72);
    s1 = makeLabel(G_Main, QStringLiteral("s1"), QStringLiteral("0"), 8, 136);
    s2 = makeLabel(G_Main, QStringLiteral("s2"), QStringLiteral("0"), 108, 136);
    // Team names pass clicks to the grid beneath, which carries the menu.
    setHitTest(term1, false);
    setHitTest(term2, false);

    T1 = makeLabel(G_Main, QStringLiteral("T1"), QStringLiteral("T"), 0, 42);
    T2 = makeLabel(G_Main, QStringLiteral("T2"), QStringLiteral("T"), 0, 42);
    T1->setToolTip(QStringLiteral("暂停"));
    T2->setToolTip(QStringLiteral("暂停"));
    Light1 = named(new ShapeCircle(G_Main), QStringLiteral("Light1"));
    Light2 = named(new ShapeCircle(G_Main), QStringLiteral("Light2"));
    // Fixed sizes keep the circles centred in their cells; start-up makes
    // them squares scaled to the marker.
    Light1->setFixedSize(50, 50);
    Light2->setFixedSize(55, 65);
    DecA = makeLabel(G_Main, QStringLiteral("DecA"), QStringLiteral("-"), 0, 42);
    DecB = makeLabel(G_Main, QStringLiteral("DecB"), QStringLiteral("-"), 0, 42);
    g_1 = makeSidePanel(G_Main, QStringLiteral("g_1"), {33.34, 33.33, 33.33}, T1, Light1, DecA);
    g_2 = makeSidePanel(G_Main, QStringLiteral("g_2"), {33.36, 33.32, 33.33}, T2, Light2, DecB);

    G_btns1 = named(new QWidget(G_Main), QStringLiteral("G_btns1"));
    auto* btnsLayout = new PercentGridLayout(2, 1, G_btns1);
    btnsLayout->setColumnWeights({100});
    btnsLayout->setRowWeights({50, 50});
    btn_swap = makeButton(G_btns1, QStringLiteral("btn_swap"), QStringLiteral("<>"));
    btn_set = makeButton(G_btns1, QStringLiteral("btn_set"), QStringLiteral("..."));
    btnsLayout->addControl(btn_swap, 0, 0);
    btnsLayout->addControl(btn_set, 1, 0);

    g_center = named(new QWidget(G_Main), QStringLiteral("g_center"));
    auto* centerLayout = new PercentGridLayout(2, 1, g_center);
    centerLayout->setColumnWeights({100});
    centerLayout->setRowWeights({47.60, 52.40});
    btn_NextJu = makeButton(g_center, QStringLiteral("btn_NextJu"), QStringLiteral(">"));
    btn_reset = makeButton(g_center, QStringLiteral("btn_reset"), QStringLiteral("0"));
    centerLayout->addControl(btn_NextJu, 0, 0);
    centerLayout->addControl(btn_reset, 1, 0);

    L1 = named(new ShapeLine(Qt::Horizontal, BlueViolet, 2, G_Main), QStringLiteral("L1"));
    L2 = named(new ShapeLine(Qt::Horizontal, BlueViolet, 2, G_Main), QStringLiteral("L2"));
    L3 = named(new ShapeLine(Qt::Horizontal, Fuchsia, 2, G_Main), QStringLiteral("L3"));
    L_center = named(new ShapeLine(Qt::Vertical, Black, 2, G_Main), QStringLiteral("L_center"));

    buildStrip();

    // The placement list. Entries 0..9 are five mirror pairs about column 3;
    // a change of ends exchanges the controls of each pair.
    G_MainLayout->addControl(p1, 2, 0, 1, 2);
    G_MainLayout->addControl(p2, 2, 5, 1, 2);
    G_MainLayout->addControl(j1, 2, 2);
    G_MainLayout->addControl(j2, 2, 4);
    G_MainLayout->addControl(s1, 4, 1, 1, 2);
    G_MainLayout->addControl(s2, 4, 4, 1, 2);
    G_MainLayout->addControl(g_1, 4, 0);
    G_MainLayout->addControl(g_2, 4, 6);
    G_MainLayout->addControl(term1, 0, 0, 1, 3);
    G_MainLayout->addControl(term2, 0, 4, 1, 3);
    G_MainLayout->addControl(G_btns1, 6, 0);
    G_MainLayout->addControl(g_center, 6, 6);
    G_MainLayout->addControl(g_bottom, 6, 1, 1, 5);
    G_MainLayout->addControl(L1, 1, 0, 1, 7);
    G_MainLayout->addControl(L2, 3, 0, 1, 7);
    G_MainLayout->addControl(L3, 5, 0, 1, 7);
    G_MainLayout->addControl(L_center, 0, 3, 5, 1);

    // The six click targets act for their own side wherever they are shown.
    connect(T1, &TagLabel::clicked, this, [this] { T1Click(T1); });
    connect(T2, &TagLabel::clicked, this, [this] { T2Click(T2); });
    connect(Light1, &ShapeCircle::clicked, this, [this] { Action_fqqExecute(Light1); });
    connect(Light2, &ShapeCircle::clicked, this, [this] { Action_fqqExecute(Light2); });
    connect(DecA, &TagLabel::clicked, this, [this] { Act_A_decExecute(DecA); });
    connect(DecB, &TagLabel::clicked, this, [this] { Act_B_decExecute(DecB); });
}

void Tfrmmain::buildStrip() {
    g_bottom = named(new QWidget(G_Main), QStringLiteral("g_bottom"));
    g_bottomLayout = new PercentGridLayout(5, 19, g_bottom);
    g_bottomLayout->setColumnWeights({7.35, 19.00, 0.37, 7.59, 0.33, 8.01, 0.33, 8.01, 0.33, 8.01,
                                      0.33, 8.01, 0.33, 8.01, 0.33, 8.01, 0.33, 8.01, 7.34});
    g_bottomLayout->setRowWeights({25.36, 5.04, 34.29, 1.00, 34.30});
    g_bottomLayout->setCellPadding(QMargins(0, 0, 0, 2));

    // Strip labels show data only; clicks go to the strip or its cells.
    auto stripLabel = [this](QWidget* parent, const QString& name, const QString& text) {
        TagLabel* label = makeLabel(parent, name, text, 0, 0);
        setHitTest(label, false);
        return label;
    };
    // A cell: a rectangle without outline holding one label.
    auto cell = [&](const QString& name, const QString& labelName, TagLabel** label) {
        auto* rect = named(new ShapeRect(g_bottom), name);
        rect->setStroke(Black, 0);
        rect->setPadding(2);
        *label = stripLabel(rect, labelName, QString());
        rect->setContent(*label);
        return rect;
    };

    lbl_MatchName =
        stripLabel(g_bottom, QStringLiteral("lbl_MatchName"), QStringLiteral("比赛名称"));
    // A long name shrinks only as far as it stays readable; cut there, it
    // shows whole as a tooltip, which the strip beneath hands on.
    lbl_MatchName->setSmallestSize(SmallestReadableSize);
    passToolTips(g_bottom);
    g_bottomLayout->addControl(lbl_MatchName, 0, 1, 1, 3);

    static const char* const headerNames[match::MaxGames] = {"j_1", "j_2", "j_3", "J_4",
                                                             "j_5", "J_6", "J_7"};
    for (int g = 1; g <= match::MaxGames; ++g) {
        headers[g - 1] =
            stripLabel(g_bottom, QLatin1String(headerNames[g - 1]), QString::number(g));
        g_bottomLayout->addControl(headers[g - 1], 0, 2 * g + 3);
    }

    Line1 = named(new ShapeLine(Qt::Horizontal, Aqua, 1, g_bottom), QStringLiteral("Line1"));
    setHitTest(Line1, false);
    g_bottomLayout->addControl(Line1, 1, 1, 1, 17);

    P11 = stripLabel(g_bottom, QStringLiteral("P11"), QStringLiteral("选手1"));
    P22 = stripLabel(g_bottom, QStringLiteral("P22"), QStringLiteral("选手2"));
    g_bottomLayout->addControl(P11, 2, 1);
    g_bottomLayout->addControl(P22, 4, 1);

    r_score1 = cell(QStringLiteral("r_score1"), QStringLiteral("J11"), &J11);
    r_score2 = cell(QStringLiteral("r_score2"), QStringLiteral("j22"), &j22);
    J11->setText(QStringLiteral("0"));
    j22->setText(QStringLiteral("0"));
    g_bottomLayout->addControl(r_score1, 2, 3);
    g_bottomLayout->addControl(r_score2, 4, 3);

    for (int g = 1; g <= match::MaxGames; ++g) {
        const QString n = QString::number(g);
        cellsA[g - 1] = cell(QStringLiteral("A") + n + n, QStringLiteral("A") + n, &labelsA[g - 1]);
        g_bottomLayout->addControl(cellsA[g - 1], 2, 2 * g + 3);
    }
    cellsA[0]->setFill(CornflowerBlue);
    for (int g = 1; g <= match::MaxGames; ++g) {
        const QString n = QString::number(g);
        cellsB[g - 1] = cell(QStringLiteral("B") + n + n, QStringLiteral("B") + n, &labelsB[g - 1]);
        g_bottomLayout->addControl(cellsB[g - 1], 4, 2 * g + 3);
    }
}
