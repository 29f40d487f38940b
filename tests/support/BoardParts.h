// The board's parts and its windows' as a test reaches them: by the object
// names their controls, commands and windows carry, as a user's tools would,
// never through the windows' members. A part that is missing fails loudly.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <memory>

#include "match/MatchState.h"
#include "support/Child.h"
#include "ui/UntInfo/FitImage.h"
#include "ui/UntInfo/UntInfo.h"
#include "ui/UntMain/UntMain.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/untTimer.h"

namespace parts {

inline const QObject* object(const QObject* board) {
    return board;
}
inline const QObject* object(const QObject& board) {
    return &board;
}
template <typename T>
const QObject* object(const std::unique_ptr<T>& board) {
    return board.get();
}

// The board's part of that name; aborts the test program when there is none,
// so a renamed control cannot make a test pass on a null pointer.
template <typename T>
T* named(const QObject* board, const QString& name) {
    return child<T>(board, name);
}

#define PART(Type, name)                                          \
    template <typename B>                                         \
    Type* name(const B& board) {                                  \
        return named<Type>(object(board), QStringLiteral(#name)); \
    }
PART(toolkit::TagLabel, term1)
PART(toolkit::TagLabel, term2)
PART(toolkit::TagLabel, p1)
PART(toolkit::TagLabel, p2)
PART(toolkit::TagLabel, j1)
PART(toolkit::TagLabel, j2)
PART(toolkit::TagLabel, s1)
PART(toolkit::TagLabel, s2)
PART(toolkit::TagLabel, T1)
PART(toolkit::TagLabel, T2)
PART(toolkit::TagLabel, DecA)
PART(toolkit::TagLabel, DecB)
PART(toolkit::TagLabel, lbl_MatchName)
PART(toolkit::TagLabel, P11)
PART(toolkit::TagLabel, P22)
PART(toolkit::TagLabel, J11)
PART(toolkit::TagLabel, j22)
PART(toolkit::ShapeCircle, Light1)
PART(toolkit::ShapeCircle, Light2)
PART(toolkit::ShapeLine, L1)
PART(toolkit::ShapeLine, L2)
PART(toolkit::ShapeLine, L3)
PART(toolkit::ShapeLine, L_center)
PART(toolkit::ShapeLine, Line1)
PART(toolkit::ShapeRect, r)
PART(toolkit::ShapeRect, r_score1)
PART(toolkit::ShapeRect, r_score2)
PART(QWidget, G_Main)
PART(QWidget, g_1)
PART(QWidget, g_2)
PART(QWidget, G_btns1)
PART(QWidget, g_center)
PART(QWidget, g_bottom)
PART(QToolButton, btn_swap)
PART(QToolButton, btn_set)
PART(QToolButton, btn_NextJu)
PART(QToolButton, btn_reset)
PART(QAction, Act_A_inc)
PART(QAction, Act_A_dec)
PART(QAction, Act_B_inc)
PART(QAction, Act_B_dec)
PART(QAction, Action_fqq)
PART(QAction, Action_NextJu)
PART(QAction, Action_pause1)
PART(QAction, Action_pause2)
PART(QAction, Action_rest)
PART(QAction, Action_TechPause)
PART(QAction, Action_Swap)
PART(QAction, Action_set)
PART(QAction, Action_about)
PART(QAction, Action_quit)
PART(QAction, Action_reset)
PART(QAction, Action_remote)
PART(QMenu, PopupMenu1)
// The settings window's buttons and their strip.
PART(QWidget, g_btns)
PART(QPushButton, btn_ok)
PART(QPushButton, btn_back)
// The countdown's letter, number and tick.
PART(toolkit::TagLabel, lbl_rest)
PART(toolkit::TagLabel, timer)
PART(QTimer, Timer1)
// The about window's parts.
PART(FitImage, Image1)
PART(QLabel, lbl_Pname)
PART(QLabel, Label2)
PART(toolkit::TagLabel, lbl_url)
PART(toolkit::TagLabel, Label4)
PART(toolkit::TagLabel, lbl_tel)
PART(QLabel, Text1)
PART(QToolButton, Button1)
#undef PART

// The strip's cells and labels of games 1..7, by their names A11..A77,
// A1..A7 and the headers' names.
template <typename B>
std::array<toolkit::ShapeRect*, match::MaxGames> cellsA(const B& board) {
    std::array<toolkit::ShapeRect*, match::MaxGames> cells{};
    for (int g = 1; g <= match::MaxGames; ++g)
        cells[g - 1] = named<toolkit::ShapeRect>(object(board), QStringLiteral("A%1%1").arg(g));
    return cells;
}
template <typename B>
std::array<toolkit::ShapeRect*, match::MaxGames> cellsB(const B& board) {
    std::array<toolkit::ShapeRect*, match::MaxGames> cells{};
    for (int g = 1; g <= match::MaxGames; ++g)
        cells[g - 1] = named<toolkit::ShapeRect>(object(board), QStringLiteral("B%1%1").arg(g));
    return cells;
}
template <typename B>
std::array<toolkit::TagLabel*, match::MaxGames> labelsA(const B& board) {
    std::array<toolkit::TagLabel*, match::MaxGames> labels{};
    for (int g = 1; g <= match::MaxGames; ++g)
        labels[g - 1] = named<toolkit::TagLabel>(object(board), QStringLiteral("A%1").arg(g));
    return labels;
}
template <typename B>
std::array<toolkit::TagLabel*, match::MaxGames> labelsB(const B& board) {
    std::array<toolkit::TagLabel*, match::MaxGames> labels{};
    for (int g = 1; g <= match::MaxGames; ++g)
        labels[g - 1] = named<toolkit::TagLabel>(object(board), QStringLiteral("B%1").arg(g));
    return labels;
}
template <typename B>
std::array<toolkit::TagLabel*, match::MaxGames> headers(const B& board) {
    static const char* const names[match::MaxGames] = {"j_1", "j_2", "j_3", "J_4",
                                                       "j_5", "J_6", "J_7"};
    std::array<toolkit::TagLabel*, match::MaxGames> labels{};
    for (int g = 0; g < match::MaxGames; ++g)
        labels[g] = named<toolkit::TagLabel>(object(board), QLatin1String(names[g]));
    return labels;
}

// The grids of the main area and of the strip: the layouts of their widgets.
template <typename B>
toolkit::PercentGridLayout* G_MainLayout(const B& board) {
    return qobject_cast<toolkit::PercentGridLayout*>(G_Main(board)->layout());
}
template <typename B>
toolkit::PercentGridLayout* g_bottomLayout(const B& board) {
    return qobject_cast<toolkit::PercentGridLayout*>(g_bottom(board)->layout());
}

// The commands in their list's order: the board's own actions, made in
// that order (the menu's quit entry belongs to the menu).
template <typename B>
QList<QAction*> ActionList1(const B& board) {
    return object(board)->template findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
}

// The secondary windows, once the board has made them; nullptr before.
template <typename B>
Tfrm_timer* frm_timer(const B& board) {
    return object(board)->template findChild<Tfrm_timer*>(QString(), Qt::FindDirectChildrenOnly);
}
template <typename B>
Tfrm_set* frm_set(const B& board) {
    return object(board)->template findChild<Tfrm_set*>(QString(), Qt::FindDirectChildrenOnly);
}
template <typename B>
Tfrm_info* frm_info(const B& board) {
    return object(board)->template findChild<Tfrm_info*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace parts
