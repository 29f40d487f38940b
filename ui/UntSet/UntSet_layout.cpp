// Building the dialog's controls and placing them on its grid.
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/Argb.h"
#include "ui/toolkit/ChoiceGroup.h"
#include "ui/toolkit/NamedColorComboBox.h"
#include "ui/toolkit/NumberBox.h"
#include "ui/toolkit/PercentGridLayout.h"

namespace {

const QSize EditSize(100, 32);
const QSize ChoiceSize(100, 44);
const QSize ColorSize(110, 32);
const QString ChoiceFont = QStringLiteral("Microsoft YaHei UI");

const std::vector<double> GridColumns{12.59, 14.95, 20.50, 24.52, 12.46, 14.99};
const std::vector<double> GridRows{8.85, 8.77, 8.70, 8.61, 8.52, 8.43,
                                   8.32, 8.21, 8.10, 7.97, 7.83, 7.69};
constexpr int ButtonRow = 11;
const std::vector<double> ButtonColumns{17.07, 18.42, 19.89, 21.46, 23.16};
constexpr int OkColumn = 1;
constexpr int BackColumn = 3;

const QString ButtonStyle = QStringLiteral(
    "QPushButton { border: 1px solid #8c8c8c; border-radius: 3px; background: #f4f4f4; }"
    "QPushButton:hover { background: #e5f1fb; border-color: #0078d7; }"
    "QPushButton:pressed { background: #cce4f7; }");

struct NumberBoxRow {
    NumberBox* Tfrm_set::*box;
    int maximum;
};

const NumberBoxRow NumberBoxes[] = {
    {&Tfrm_set::nb_pause, 200},    {&Tfrm_set::nb_rest, 200},  {&Tfrm_set::Size_Term, 300},
    {&Tfrm_set::Size_person, 300}, {&Tfrm_set::Size_BJ, 300},  {&Tfrm_set::Size_Score, 300},
    {&Tfrm_set::Size_Bottom, 150}, {&Tfrm_set::Size_T, 200},   {&Tfrm_set::Size_Timer, 300},
    {&Tfrm_set::percent1, 100},    {&Tfrm_set::percent2, 100}, {&Tfrm_set::percent3, 100},
    {&Tfrm_set::percent4, 100},
};

// Each drop-down's selection before the configuration is loaded.
struct ColorBoxRow {
    NamedColorComboBox* Tfrm_set::*box;
    QRgb design;
};

const ColorBoxRow ColorBoxes[] = {
    {&Tfrm_set::color_back, argb::White},      {&Tfrm_set::Color_Font, argb::Black},
    {&Tfrm_set::Color_B_J, argb::SpringGreen}, {&Tfrm_set::Color_win, argb::YellowGreen},
    {&Tfrm_set::Color_fqq, argb::Black},       {&Tfrm_set::Color_Line, argb::Aqua},
    {&Tfrm_set::Color_L, argb::Black},         {&Tfrm_set::Color_Score, argb::Black},
    {&Tfrm_set::Color_BJ, argb::Yellow},       {&Tfrm_set::Color_Person, argb::Black},
    {&Tfrm_set::Color_Term, argb::Black},
};

QLineEdit* Tfrm_set::*const TextBoxes[] = {
    &Tfrm_set::term1, &Tfrm_set::term2, &Tfrm_set::name1, &Tfrm_set::name2, &Tfrm_set::MatchName,
};

// One caption and the control it names, in caption column 0, 2 or 4.
struct Placement {
    int row;
    int column;
    const char* caption;
    QWidget* control;
};

}  // namespace

void Tfrm_set::buildControls() {
    cbb_mode = new QComboBox(this);
    cbb_mode->addItems(
        {QStringLiteral("三局两胜制"), QStringLiteral("五局三胜制"), QStringLiteral("七局四胜制")});
    cbb_mode->setFixedSize(EditSize);

    rbg_fqq = new ChoiceGroup({QStringLiteral("1"), QStringLiteral("2")}, this);
    rbg_fqq->setFixedSize(ChoiceSize);
    if (QFontDatabase::families().contains(ChoiceFont)) {
        QFont font = rbg_fqq->font();
        font.setFamily(ChoiceFont);
        rbg_fqq->setFont(font);
    }

    for (QLineEdit* Tfrm_set::*member : TextBoxes) {
        this->*member = new QLineEdit(this);
        (this->*member)->setFixedSize(EditSize);
    }
    for (const NumberBoxRow& entry : NumberBoxes) {
        this->*entry.box = new NumberBox(entry.maximum, this);
        (this->*entry.box)->setFixedSize(EditSize);
    }
    for (const ColorBoxRow& entry : ColorBoxes) {
        NamedColorComboBox* box = new NamedColorComboBox(this);
        box->setFixedSize(ColorSize);
        box->setColor(entry.design);
        this->*entry.box = box;
    }

    g_btns = new QWidget(this);
    btn_ok = new QPushButton(QStringLiteral("确定"), g_btns);
    btn_back = new QPushButton(QStringLiteral("取消"), g_btns);
    for (QPushButton* button : {btn_ok, btn_back}) {
        button->setStyleSheet(ButtonStyle);
    }
}

void Tfrm_set::buildLayout() {
    GridPanelLayout1 = new PercentGridLayout(int(GridColumns.size()), int(GridRows.size()), this);
    GridPanelLayout1->setColumnWeights(GridColumns);
    GridPanelLayout1->setRowWeights(GridRows);

    const Placement placements[] = {
        {0, 0, "赛制", cbb_mode},
        {0, 2, "字体色", Color_Font},
        {0, 4, "队伍字号", Size_Term},
        {1, 0, "首局发球权", rbg_fqq},
        {1, 2, "背景色", color_back},
        {1, 4, "选手字号", Size_person},
        {2, 0, "参赛队1", term1},
        {2, 2, "底部比局底色", Color_B_J},
        {2, 4, "比局字号", Size_BJ},
        {3, 0, "参赛队2", term2},
        {3, 2, "底部胜方底色", Color_win},
        {3, 4, "比分字号", Size_Score},
        {4, 0, "选手1", name1},
        {4, 2, "底部隔离条色", Color_Line},
        {4, 4, "底部字号", Size_Bottom},
        {5, 0, "选手2", name2},
        {5, 2, "比局字体色", Color_BJ},
        {5, 4, "行1占比", percent1},
        {6, 0, "比赛名称", MatchName},
        {6, 2, "比分字体色", Color_Score},
        {6, 4, "行2占比", percent2},
        {7, 0, "暂停", nb_pause},
        {7, 2, "选手字体色", Color_Person},
        {7, 4, "行3占比", percent3},
        {8, 0, "局间休息", nb_rest},
        {8, 2, "参赛队字体色", Color_Term},
        {8, 4, "行4占比", percent4},
        {9, 0, "计时字号", Size_Timer},
        {9, 2, "发球权", Color_fqq},
        {9, 4, "T-字号", Size_T},
        {10, 2, "线条色", Color_L},
    };
    for (const Placement& place : placements) {
        auto* caption = new QLabel(QString::fromUtf8(place.caption), this);
        caption->setAlignment(Qt::AlignCenter);
        GridPanelLayout1->addControl(caption, place.column, place.row);
        GridPanelLayout1->addControl(place.control, place.column + 1, place.row);
    }

    auto* buttons = new PercentGridLayout(int(ButtonColumns.size()), 1, g_btns);
    buttons->setColumnWeights(ButtonColumns);
    buttons->setRowWeights({100.0});
    buttons->addControl(btn_ok, OkColumn, 0);
    buttons->addControl(btn_back, BackColumn, 0);
    GridPanelLayout1->addControl(g_btns, 0, ButtonRow, int(GridColumns.size()));
}
