// The scoreboard window: the full-screen board the audience sees.
//
// How the pieces fit: the window owns the match engine (match::MatchState),
// the one in-memory configuration file (ConfigFile, opened by the program's
// entry and handed over) and the controls. Its handlers translate the
// operator's commands into engine calls and then redraw the controls from
// the engine's state; they decide no rule themselves. The code is split by
// concern:
//   UntMain.cpp           construction, FormCreate and FormShow (start-up)
//   UntMain_layout.cpp    building the controls and grids
//   UntMain_match.cpp     points, next game, reset, serve; loading and saving
//                         the match progress through the match record
//   UntMain_settings.cpp  p_set: applying the settings read from ConfigFile
//   UntMain_strip.cpp     the game-history strip along the bottom
//   UntMain_commands.cpp  the command list, context menu, confirmations,
//                         change of ends and opening the other windows
//   UntMain_countdown.cpp time-outs taken at the markers and the countdown
//                         opener
//   UntMain_screens.cpp   following the screen when the screens change
// The countdown window, the settings dialog and the about window are created
// on first use, kept as children of this window and only hidden afterwards.
// They know nothing of the board: it hands each what it shows and listens to
// their signals (settings saved, a side's time-out shown).
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "config/IniFile.h"
#include "config/MatchRecord.h"
#include "config/RemoteRecord.h"
#include "match/MatchState.h"
#include "ui/UntMain/BoardView.h"

class QAction;
class QMenu;
class QToolButton;
namespace toolkit {
class PercentGridLayout;
class ScreenWatch;
class TagLabel;
class ShapeCircle;
class ShapeLine;
class ShapeRect;
}  // namespace toolkit
class Tfrm_timer;
class Tfrm_set;
class Tfrm_info;
class Tfrm_remote;

class Tfrmmain : public QWidget {
    Q_OBJECT
public:
    // Takes over the configuration file, already opened (opening it is where
    // a file that cannot be read is reported, never here).
    explicit Tfrmmain(std::unique_ptr<config::IniFile> store, QWidget* parent = nullptr);
    ~Tfrmmain() override;

    // --- what the settings and the strip show ---
    void p_set();
    void SetBottomVisible();
    void Refresh_Scores_Game();
    bool IsScoringLocked() const { return match.IsScoringLocked(); }

    // A second start asked for the board: the operator means to score next.
    // The about window, which would keep the keys, closes (it holds nothing
    // to lose); a box or the settings window stays as it is.
    void makeReadyToScore();

    // --- the board seen from outside (the program's entry connects these
    // to the network part; nothing here knows of it) ---
    BoardView view() const;
    // Runs a command by name exactly as the operator's input runs it: the
    // same command objects, the markers' click handlers for a time-out, a
    // click on the countdown's number to end it. Refused while a box or the
    // settings window is open or a countdown covers the board (ending the
    // countdown aside). Names: pointA, pointB, undoA, undoB, changeServer,
    // timeoutA, timeoutB, nextGame, changeEnds, endCountdown. A save that
    // fails is told to `saveFailed` at once, before its box opens; the
    // outcome comes when the box is answered.
    CommandOutcome runNamedCommand(const QString& name,
                                   const std::function<void(const QString&)>& saveFailed = {});
    // The remote settings in ConfigFile, and their save: its result (a
    // failure's box has been shown, memory is as before).
    config::RemoteSettings remoteSettings() const { return m_remoteRecord.load(); }
    config::SaveResult saveRemoteSettings(const config::RemoteSettings& settings);

signals:
    // Something the board shows may have changed (a command ran, the
    // settings were applied).
    void boardChanged();
    // The remote window was made (on its command's first use): its owner's
    // program connects to it.
    void remoteWindowCreated(Tfrm_remote* window);

protected:
    // Runs FormShow each time the board is shown.
    void showEvent(QShowEvent* event) override;
    // A close from the window manager or the system (Alt+F4, a taskbar)
    // asks as the quit command does; the end of the session does not ask.
    void closeEvent(QCloseEvent* event) override;
    // The Menu key and Shift+F10 open the context menu as a right click in
    // the middle of the board does.
    void keyPressEvent(QKeyEvent* event) override;
    // Qt on Windows hands Shift+F10 to the system, which sends it back as a
    // keyboard context-menu request to the focused widget: the same menu.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The same request when it reaches the hidden context menu.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tests' and the benchmarks' view of the board and their one seam
    // (tests/support/BoardProbe.h): they read the engine, the settings and
    // the in-memory file, and reach what no command can (a countdown in a mode
    // no command has). Production code never uses it.
    friend struct BoardProbe;

    match::MatchState match;
    const std::unique_ptr<config::IniFile> ConfigFile;
    // The match progress in ConfigFile; each save hands back its result.
    config::MatchRecord record;
    int PauseSeconds = 60;
    int RestSeconds = 60;
    QRgb WinColor = 0xFF008000;
    QRgb windowFill() const;
    // Opens the countdown in `mode`: 1 side A's time-out, 2 side B's, 3 the
    // rest between games. Action_pause1Execute takes the mode from its
    // sender's data; next game asks for the rest directly.
    void openCountdown(int mode);
    void ResetMatch();
    // Writes the match progress and flushes; false (after the error box)
    // when the file could not be written. Next game saves through it.
    bool SaveMatchState();
    // A save's result to the operator: the error box with its reason when it
    // failed. Says whether the save worked; nothing in memory is lost either
    // way.
    bool reportSave(const config::SaveResult& result);
    // The settings dialog's OK: p_set, SetBottomVisible, Refresh_Scores_Game.
    void applySettings();
    // SetBottomVisible for a match of `games` games; lengths other than 3, 5
    // and 7 (a hand-edited file) only set the headers.
    void fitStripTo(int games);
    // The settings dialog, created (not shown) on first use with what it
    // shows, its OK connected to applySettings.
    Tfrm_set* settingsDialog();
    // --- start-up ---
    void FormCreate();
    void FormShow();
    void takeBoardScreen();
    // Covers the board's screen (the primary one): at start-up and after
    // every change of the screens. An open countdown covers it too, and an
    // open settings or about window is brought back whole onto a screen.
    void followScreens();

    // --- match ---
    void Act_A_incExecute(QObject* Sender);
    void Act_A_decExecute(QObject* Sender);
    void Act_B_decExecute(QObject* Sender);
    void Action_fqqExecute(QObject* Sender);
    void Action_NextJuExecute(QObject* Sender);
    void LoadMatchState();
    void SetServeForGame();
    // Shows the engine's server on Light1 / Light2.
    void showServer();

    // --- commands ---
    void Action_SwapExecute(QObject* Sender);
    void SwapEnds();
    void SwapCells(int i, int j);
    void Action_setExecute(QObject* Sender);
    void Action_aboutExecute(QObject* Sender);
    void Action_quitExecute(QObject* Sender);
    void Action_remoteExecute(QObject* Sender);
    // The quit question; true when answered with OK.
    bool confirmQuit();
    void Action_resetExecute(QObject* Sender);

    // --- countdown ---
    void Action_pause1Execute(QObject* Sender);
    void T1Click(QObject* Sender);
    void T2Click(QObject* Sender);
    // The countdown showed side 1's or side 2's time-out: its marker hides.
    void timeOutShown(int side);

    // --- controls (named as on the board) ---
    toolkit::ShapeRect* r = nullptr;
    QWidget* G_Main = nullptr;
    toolkit::PercentGridLayout* G_MainLayout = nullptr;
    toolkit::TagLabel *term1 = nullptr, *term2 = nullptr;
    toolkit::TagLabel *p1 = nullptr, *p2 = nullptr;
    toolkit::TagLabel *j1 = nullptr, *j2 = nullptr;
    toolkit::TagLabel *s1 = nullptr, *s2 = nullptr;
    QWidget *g_1 = nullptr, *g_2 = nullptr;
    toolkit::TagLabel *T1 = nullptr, *T2 = nullptr;
    toolkit::ShapeCircle *Light1 = nullptr, *Light2 = nullptr;
    toolkit::TagLabel *DecA = nullptr, *DecB = nullptr;
    QWidget* G_btns1 = nullptr;
    QWidget* g_center = nullptr;
    QToolButton *btn_swap = nullptr, *btn_set = nullptr, *btn_NextJu = nullptr,
                *btn_reset = nullptr;
    toolkit::ShapeLine *L1 = nullptr, *L2 = nullptr, *L3 = nullptr, *L_center = nullptr;

    // The game-history strip.
    QWidget* g_bottom = nullptr;
    toolkit::PercentGridLayout* g_bottomLayout = nullptr;
    toolkit::TagLabel* lbl_MatchName = nullptr;
    std::array<toolkit::TagLabel*, match::MaxGames> headers{};  // j_1, j_2, j_3, J_4, j_5, J_6, J_7
    toolkit::ShapeLine* Line1 = nullptr;
    toolkit::TagLabel *P11 = nullptr, *P22 = nullptr;
    toolkit::ShapeRect *r_score1 = nullptr, *r_score2 = nullptr;
    toolkit::TagLabel *J11 = nullptr, *j22 = nullptr;
    std::array<toolkit::ShapeRect*, match::MaxGames> cellsA{};  // A11 .. A77
    std::array<toolkit::TagLabel*, match::MaxGames> labelsA{};  // A1 .. A7
    std::array<toolkit::ShapeRect*, match::MaxGames> cellsB{};  // B11 .. B77
    std::array<toolkit::TagLabel*, match::MaxGames> labelsB{};  // B1 .. B7

    // --- commands (ActionList1, in its order) and the context menu ---
    QAction *Act_A_inc = nullptr, *Act_A_dec = nullptr, *Act_B_inc = nullptr, *Act_B_dec = nullptr,
            *Action_fqq = nullptr, *Action_NextJu = nullptr, *Action_pause1 = nullptr,
            *Action_pause2 = nullptr, *Action_rest = nullptr, *Action_TechPause = nullptr,
            *Action_Swap = nullptr, *Action_set = nullptr, *Action_about = nullptr,
            *Action_quit = nullptr, *Action_reset = nullptr, *Action_remote = nullptr;
    QList<QAction*> ActionList1;
    QMenu* PopupMenu1 = nullptr;

    // Secondary windows, created on first use.
    Tfrm_timer* frm_timer = nullptr;
    Tfrm_set* frm_set = nullptr;
    Tfrm_info* frm_info = nullptr;
    Tfrm_remote* frm_remote = nullptr;

    void buildLayout();
    void buildStrip();
    void buildCommands();
    // A side takes its time-out at its marker.
    void takeTimeOut(match::Side side);
    // Each marker shows exactly while the engine has its side's time-out
    // still to take.
    void showTimeOutMarkers();

    toolkit::ScreenWatch* m_screens = nullptr;
    // The session is ending (logout, shutdown): closing asks nothing then.
    bool m_sessionEnding = false;
    // The quit question is up: a second close waits for its answer.
    bool m_askingToQuit = false;
    // A keyboard menu request is on its way to the control in the middle;
    // one that control refuses comes back here and ends.
    bool m_keyboardMenu = false;

    void openMenuFromKeyboard();

    config::RemoteRecord m_remoteRecord;
    // While a command given by name runs: told of a failed save before its
    // box opens, so whoever sent the command hears at once.
    std::function<void(const QString&)> m_commandSaveFailed;
    // The countdown last opened (1, 2 or 3), for the view.
    int m_countdownMode = 0;
    bool m_endsChanged = false;
};

// A command's parameter, kept in its data (0 when none was set or the sender
// is not a command).
int actionTag(const QObject* command);
void setActionTag(QAction* command, int tag);

// The scoreboard window: set as the window is constructed, before its
// creation handler runs, and cleared when it is destroyed. The other windows
// never use it: the board hands them what they need.
extern Tfrmmain* frmmain;
