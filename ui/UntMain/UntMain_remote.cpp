// The board seen from outside: its view as plain values, and commands given
// by name, run through the operator's own command objects and handlers.
#include <QAction>
#include <QApplication>

#include "config/BoardSettings.h"
#include "config/KeyTable.h"
#include "ui/UntMain/UntMain.h"
#include "ui/UntRemote/UntRemote.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/TagLabel.h"
#include "ui/untTimer/untTimer.h"

using match::Side;

// Builds the snapshot from three sources: label texts, the match engine and a fresh read of
// ConfigFile. The markers are tested with isHidden(), which reports an explicit hide, so a
// time-out still counts as available while the board window itself is not shown.
BoardView Tfrmmain::view() const {
    const config::BoardSettings set = config::readBoardSettings(*ConfigFile);
    BoardView v;
    v.matchName = lbl_MatchName->text();
    v.a = {p1->text(), term1->text(), match.GamesWonA(), match.S_A(), !T1->isHidden()};
    v.b = {p2->text(), term2->text(), match.GamesWonB(), match.S_B(), !T2->isHidden()};
    v.bestOf = match.GamesInMatch();
    // Capped at the match length: a cur_Game() of 6 in a best of five gives 5.
    v.game = std::min(match.cur_Game(), match.GamesInMatch());
    v.serverA = match.server() == Side::A;
    // Only games before the current one are listed, so cur_Game() 3 gives games 1 and 2. The
    // second bound keeps g within MaxGames.
    for (int g = 1; g < match.cur_Game() && g <= match::MaxGames; ++g) {
        v.finished.append(
            {match.score(Side::A, g), match.score(Side::B, g), match.winner(g) == Side::A});
    }
    v.matchOver = match.isMatchDecided();
    // The two flags exclude each other: once the match is decided, only matchOver is set.
    v.gameDecided = !v.matchOver && match.IsScoringLocked();
    v.endsChanged = m_endsChanged;
    v.rowPercents = set.rowPercents;
    v.width = width();
    v.height = height();
    v.sizeTerm = set.sizeTerm;
    v.sizePerson = set.sizePerson;
    v.sizeGames = set.sizeBJ;
    v.sizeScore = set.sizeScore;
    v.sizeTimeout = set.sizeT;
    v.sizeStrip = set.sizeBottom;
    v.sizeTimer =
        config::readInteger(*ConfigFile, config::keys::SizeTimer, config::Reader::Countdown);
    v.background = set.background;
    v.font = set.font;
    v.frame = set.frame;
    v.term = set.term;
    v.person = set.person;
    v.games = set.gamesWon;
    v.score = set.score;
    v.serve = set.serve;
    v.win = set.win;
    v.gamesBack = set.gamesWonBack;
    v.line = set.line;
    // m_countdownMode means something only while the countdown window shows; openCountdown leaves
    // it alone until that window is hidden again. A mode other than 1 or 2 reads as Rest.
    if (frm_timer != nullptr && frm_timer->isVisible()) {
        v.countdown = m_countdownMode == 1   ? BoardView::Countdown::TimeoutA
                      : m_countdownMode == 2 ? BoardView::Countdown::TimeoutB
                                             : BoardView::Countdown::Rest;
        v.secondsLeft = std::max(0, frm_timer->remaining());
    }
    // The first match wins, so a modal box opened over the settings window is reported as Box.
    if (QApplication::activeModalWidget() != nullptr)
        v.blocked = BoardView::Blocked::Box;
    else if (frm_set != nullptr && frm_set->isVisible())
        v.blocked = BoardView::Blocked::Settings;
    else if (v.countdown != BoardView::Countdown::None)
        v.blocked = BoardView::Blocked::Countdown;
    return v;
}

// The handlers return nothing, so the outcome is worked out by comparing the view before and after
// the run.
CommandOutcome Tfrmmain::runNamedCommand(const QString& name,
                                         const std::function<void(const QString&)>& saveFailed) {
    using Kind = CommandOutcome::Kind;
    const BoardView before = view();
    const bool endCountdown = name == QLatin1String("endCountdown");
    // The keys would not reach the board now either; only the countdown's
    // own number ends the countdown that covers it.
    if (before.blocked == BoardView::Blocked::Box)
        return {Kind::Blocked, QStringLiteral("box")};
    if (before.blocked == BoardView::Blocked::Settings)
        return {Kind::Blocked, QStringLiteral("settings")};
    if (before.blocked == BoardView::Blocked::Countdown && !endCountdown)
        return {Kind::Blocked, QStringLiteral("countdown")};

    // Taken before the run, as are the refusal texts, so a refusal describes the state that the
    // command met.
    const bool locked = match.IsScoringLocked();
    QString refusal;
    std::function<void()> run;
    // trigger() on a disabled action does nothing; the view then stays equal and the command ends
    // as Refused.
    auto command = [&](QAction* action) { run = [action] { action->trigger(); }; };
    if (name == QLatin1String("pointA") || name == QLatin1String("pointB")) {
        command(name.endsWith(QLatin1Char('A')) ? Act_A_inc : Act_B_inc);
        refusal = match.isMatchDecided() ? QStringLiteral("比赛已经结束")
                                         : QStringLiteral("本局已分出胜负，请先进入下一局");
    } else if (name == QLatin1String("undoA") || name == QLatin1String("undoB")) {
        command(name.endsWith(QLatin1Char('A')) ? Act_A_dec : Act_B_dec);
        refusal = QStringLiteral("该方得分已经是0");
    } else if (name == QLatin1String("changeServer")) {
        command(Action_fqq);
        refusal = QStringLiteral("本局已分出胜负，不能交换发球权");
    } else if (name == QLatin1String("nextGame")) {
        command(Action_NextJu);
        refusal = match.isMatchDecided() ? QStringLiteral("比赛已经结束")
                                         : QStringLiteral("本局还没有分出胜负");
    } else if (name == QLatin1String("changeEnds")) {
        command(Action_Swap);
    } else if (name == QLatin1String("timeoutA") || name == QLatin1String("timeoutB")) {
        const bool a = name.endsWith(QLatin1Char('A'));
        // A marker that is not shown cannot be clicked.
        if ((a ? T1 : T2)->isHidden())
            return {Kind::Refused, QStringLiteral("该方的暂停已经用过")};
        run = [this, a] { a ? T1Click(T1) : T2Click(T2); };
        refusal =
            locked ? QStringLiteral("本局已分出胜负，不能暂停") : QStringLiteral("现在不能暂停");
    } else if (endCountdown) {
        if (before.countdown == BoardView::Countdown::None)
            return {Kind::Refused, QStringLiteral("现在没有倒计时")};
        // frm_timer cannot be null here: view() reports a countdown only when that window exists
        // and is visible.
        run = [this] { frm_timer->timerClick(); };
    } else {
        return {Kind::Unknown, QString()};
    }
    std::optional<QString> failure;
    // reportSave empties this member before calling it, so only the first failed save of a command
    // arrives here, and the caller's saveFailed hears of it while run() is still going.
    m_commandSaveFailed = [&failure, &saveFailed](const QString& reason) {
        failure = reason;
        if (saveFailed)
            saveFailed(reason);
    };
    run();
    // The callback refers to locals of this call, so it must not outlive it; a later save by the
    // operator would otherwise call into them.
    m_commandSaveFailed = nullptr;
    // Checked before the views are compared, because a failed save can still change the board:
    // nextGame shows the new game first and saves afterwards.
    if (failure)
        return {Kind::SaveFailed, *failure};
    if (view() == before)
        return {Kind::Refused, refusal};
    return {Kind::Done, QString()};
}

// The result goes both to the operator, as an error box on failure, and back to the caller.
config::SaveResult Tfrmmain::saveRemoteSettings(const config::RemoteSettings& settings) {
    const config::SaveResult saved = m_remoteRecord.save(settings);
    reportSave(saved);
    return saved;
}

void Tfrmmain::Action_remoteExecute(QObject*) {
    if (frm_remote == nullptr) {
        frm_remote = new Tfrm_remote(this);
        // Emitted once, before the window is first shown; later calls reuse the same window.
        emit remoteWindowCreated(frm_remote);
    }
    // Clears only the minimized bit, so a maximized window stays maximized; show() alone would
    // leave a minimized one down.
    frm_remote->setWindowState(frm_remote->windowState() & ~Qt::WindowMinimized);
    frm_remote->show();
    frm_remote->raise();
    frm_remote->activateWindow();
}
