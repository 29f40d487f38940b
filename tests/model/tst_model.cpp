// Model-based test of the match rules: long random sequences of every
// operation the operator has drive the real board and a plain model of the
// rules (RulesModel.h) together, and after every step the board must show
// what the model says. MODEL_SEED and MODEL_STEPS (environment) choose the
// seed and the length; scripts/bench.sh --model runs a long one.
#include <QAction>
#include <QComboBox>
#include <QMessageBox>
#include <random>

#include "RulesModel.h"
#include "support/BoardDriver.h"
#include "support/BoardHome.h"
#include "support/BoardParts.h"
#include "support/BoardProbe.h"
#include "support/ModalAnswer.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/ChoiceGroup.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/untTimer/untTimer.h"

using toolkit::ShapeRect;

namespace {

// Drives the board and the model through one random sequence of operations. randomPlay draws an
// operation with pickOp, applies it to the model first, whose return value says whether the rules
// accept it, and then triggers the same operation on the board. Each step ends by checking and
// closing the rest countdown, then running compare for the first difference and invariants for
// what must hold without the model. Coverage counts the states met and is judged after the last
// step.
constexpr quint32 DefaultSeed = 20240611;
constexpr int DefaultSteps = 3000;

// A variable that is unset, not a number or too large for an int gives the fallback, while a plain
// 0 is kept as 0.
int envOr(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

enum class Op {
    AddA,
    AddB,
    RemoveA,
    RemoveB,
    NextGame,
    ResetConfirmed,
    ResetCancelled,
    ResetDirect,
    ChangeServer,
    ChangeEnds,
    Settings,
    Restart
};

const char* opName(Op op) {
    switch (op) {
        case Op::AddA:
            return "A+1";
        case Op::AddB:
            return "B+1";
        case Op::RemoveA:
            return "A-1";
        case Op::RemoveB:
            return "B-1";
        case Op::NextGame:
            return "next game";
        case Op::ResetConfirmed:
            return "reset, OK";
        case Op::ResetCancelled:
            return "reset, Cancel";
        case Op::ResetDirect:
            return "ResetMatch";
        case Op::ChangeServer:
            return "change server";
        case Op::ChangeEnds:
            return "change ends";
        case Op::Settings:
            return "settings";
        case Op::Restart:
            return "restart";
    }
    // The switch has no default, so a compiler can warn when a new Op lacks a name; this line only
    // covers values outside the enum.
    return "?";
}

// Weights per thousand: mostly points, so games and matches get decided,
// with every other operation often enough to meet every state.
Op pickOp(std::mt19937& rng, double biasA) {
    // Each limit below is the upper end of a band of r: 600 points, 60 removals per side, 120 next
    // games, 3 for each kind of reset, 71 server changes, 30 end changes, 40 settings and 10
    // restarts, together 1000.
    const int r = std::uniform_int_distribution<int>(0, 999)(rng);
    if (r < 600) {
        return std::bernoulli_distribution(biasA)(rng) ? Op::AddA : Op::AddB;
    }
    if (r < 660)
        return Op::RemoveA;
    if (r < 720)
        return Op::RemoveB;
    if (r < 840)
        return Op::NextGame;
    // Resets wipe all progress, so they stay rare: two of the three kinds really reset, about 18
    // times in 3000 steps.
    if (r < 843)
        return Op::ResetConfirmed;
    if (r < 846)
        return Op::ResetCancelled;
    if (r < 849)
        return Op::ResetDirect;
    if (r < 920)
        return Op::ChangeServer;
    if (r < 950)
        return Op::ChangeEnds;
    if (r < 990)
        return Op::Settings;
    return Op::Restart;
}

// What was seen along the run, so a run that never met a state fails
// rather than passing untested.
struct Coverage {
    // Counts deciding points, so a game reopened by a removal and decided again counts twice.
    int decidedGames = 0;
    int decidedMatches = 0;
    int refusedAdds = 0;
    int refusedNextGames = 0;
    // Counts points that leave both sides at 10 or more, so one long game adds several.
    int deuces = 0;
    int resets = 0;
    int restarts = 0;
    int shortenedIntoDecided = 0;
};

QString num(int n) {
    return QString::number(n);
}

// The first difference between the board and the model, or an empty text.
QString compare(const Tfrmmain& board, const RulesModel& model) {
    const match::MatchState& m = BoardProbe::match(board);
    auto differs = [](const char* what, const QString& seen, const QString& expected) {
        return QStringLiteral("%1: board %2, model %3").arg(QLatin1String(what), seen, expected);
    };
    // The state and its label must both match. The message quotes the label, so two equal numbers
    // in it mean that S_A() is the one that differs.
    if (m.S_A() != model.pointsA || parts::s1(board)->text() != num(model.pointsA))
        return differs("side A's points (s1)", parts::s1(board)->text(), num(model.pointsA));
    if (m.S_B() != model.pointsB || parts::s2(board)->text() != num(model.pointsB))
        return differs("side B's points (s2)", parts::s2(board)->text(), num(model.pointsB));
    if (m.cur_Game() != model.game)
        return differs("game number", num(m.cur_Game()), num(model.game));
    if (m.GamesInMatch() != model.bestOf)
        return differs("games in match", num(m.GamesInMatch()), num(model.bestOf));
    for (int g = 1; g <= 7; ++g) {
        // The board's arrays start at 0 and the model's at 1, hence g - 1 on one side only.
        if (m.scores()[0][g - 1] != model.finalA[g] || m.scores()[1][g - 1] != model.finalB[g])
            return differs(qPrintable(QStringLiteral("stored game %1").arg(g)),
                           num(m.scores()[0][g - 1]) + "-" + num(m.scores()[1][g - 1]),
                           num(model.finalA[g]) + "-" + num(model.finalB[g]));
    }
    const QString wonA = num(model.gamesWon(true));
    const QString wonB = num(model.gamesWon(false));
    if (parts::j1(board)->text() != wonA || parts::J11(board)->text() != wonA ||
        m.GamesWonA() != wonA.toInt())
        return differs("side A's games won (j1, J11)", parts::j1(board)->text(), wonA);
    if (parts::j2(board)->text() != wonB || parts::j22(board)->text() != wonB ||
        m.GamesWonB() != wonB.toInt())
        return differs("side B's games won (j2, j22)", parts::j2(board)->text(), wonB);
    if (board.IsScoringLocked() != model.locked())
        return differs("scoring locked", num(board.IsScoringLocked()), num(model.locked()));
    // isHidden tells whether the circle itself was hidden; isVisible would also be false while a
    // parent window is not shown. In the message, 10 means side A serves and 01 side B.
    if (parts::Light1(board)->isHidden() == model.sideAServes ||
        parts::Light2(board)->isHidden() != model.sideAServes)
        return differs(
            "serve circles (Light1 shown, Light2 shown)",
            num(!parts::Light1(board)->isHidden()) + num(!parts::Light2(board)->isHidden()),
            num(model.sideAServes) + num(!model.sideAServes));
    if (m.ServeCounter() != model.pairPosition)
        return differs("serve counter", num(m.ServeCounter()), num(model.pairPosition));
    // Changed ends are recognised by p2 being the first entry of the main layout.
    const bool swapped = parts::G_MainLayout(board)->entryControl(0) == parts::p2(board);
    if (swapped != model.endsChanged)
        return differs("ends changed", num(swapped), num(model.endsChanged));
    for (int g = 1; g <= 7; ++g) {
        const bool finished = g < model.game;
        const ShapeRect* cellA = parts::cellsA(board)[g - 1];
        const ShapeRect* cellB = parts::cellsB(board)[g - 1];
        if (cellA->isHidden() == finished || cellB->isHidden() == finished)
            return differs(qPrintable(QStringLiteral("strip cells of game %1 shown").arg(g)),
                           num(!cellA->isHidden()), num(finished));
        // Checked for unfinished games too, so text left over from before a reset is found. A null
        // QString equals an empty one, so either counts as cleared.
        if (parts::labelsA(board)[g - 1]->text() != model.stripA[g] ||
            parts::labelsB(board)[g - 1]->text() != model.stripB[g])
            return differs(
                qPrintable(QStringLiteral("strip texts of game %1").arg(g)),
                parts::labelsA(board)[g - 1]->text() + "/" + parts::labelsB(board)[g - 1]->text(),
                model.stripA[g] + "/" + model.stripB[g]);
        if (finished) {
            const bool aWon = model.wonByA[g];
            // After 11-7, cell A must have the win colour and cell B must not.
            if ((aWon ? cellA : cellB)->fill() != BoardProbe::winColor(board) ||
                (aWon ? cellB : cellA)->fill() == BoardProbe::winColor(board))
                return QStringLiteral(
                           "strip: the winner's cell of game %1 is not the only one "
                           "filled with the win colour")
                    .arg(g);
        }
    }
    return {};
}

// Invariants of the board's own state, whatever the model says.
QString invariants(const Tfrmmain& board) {
    const match::MatchState& m = BoardProbe::match(board);
    if (m.S_A() < 0 || m.S_B() < 0)
        return QStringLiteral("negative points");
    // Storing game 7 still moves the number on, so 8 means that all seven games are finished.
    if (m.cur_Game() < 1 || m.cur_Game() > 8)
        return QStringLiteral("game number %1 outside 1..8").arg(m.cur_Game());
    for (int g = 1; g <= 7; ++g) {
        const int a = m.scores()[0][g - 1];
        const int b = m.scores()[1][g - 1];
        if (g < m.cur_Game() && !RulesModel::gameWon(a, b))
            return QStringLiteral("finished game %1 stored undecided (%2-%3)").arg(g).arg(a).arg(b);
        // This includes the current game: its points stay out of scores() until next game stores
        // them.
        if (g >= m.cur_Game() && (a != 0 || b != 0))
            return QStringLiteral("game %1 not yet played holds %2-%3").arg(g).arg(a).arg(b);
    }
    // Every finished game is decided, so each counts for exactly one side.
    if (m.GamesWonA() + m.GamesWonB() != m.cur_Game() - 1)
        return QStringLiteral("games won %1-%2 in game %3")
            .arg(m.GamesWonA())
            .arg(m.GamesWonB())
            .arg(m.cur_Game());
    if (parts::Light1(board)->isHidden() == parts::Light2(board)->isHidden())
        return QStringLiteral("not exactly one serve circle shown");
    return {};
}

}  // namespace

class TestModel : public QObject {
    Q_OBJECT
private slots:
    void randomPlay_data();
    void randomPlay();
};

void TestModel::randomPlay_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("sideAFirst");
    QTest::addColumn<quint32>("seedOffset");
    // Mode 2, 1 and 0 stand for best of 7, 5 and 3 (2 * mode + 3). The offset needs its u: QTest
    // checks the type against the quint32 column, and a plain 0 is an int.
    QTest::newRow("best of 7, side A serves first") << 2 << true << 0u;
    QTest::newRow("best of 5, side B serves first") << 1 << false << 1u;
    QTest::newRow("best of 3, side A serves first") << 0 << true << 2u;
    QTest::newRow("best of 3, side B serves first") << 0 << false << 3u;
}

void TestModel::randomPlay() {
    QFETCH(int, mode);
    QFETCH(bool, sideAFirst);
    QFETCH(quint32, seedOffset);
    // The offset gives each row its own sequence. Messages print the sum, so to repeat a failure
    // in the row with offset 2, set MODEL_SEED to the printed seed minus 2.
    const quint32 seed = static_cast<quint32>(envOr("MODEL_SEED", DefaultSeed)) + seedOffset;
    const int steps = envOr("MODEL_STEPS", DefaultSteps);
    // Operations and their details share this generator, so one draw more or less changes the
    // steps that follow. The standard leaves the distributions' algorithms open, so another
    // standard library may play the same seed differently.
    std::mt19937 rng(seed);

    BoardHome home;
    // Written before the board is made, with the same two settings the model gets, so both start
    // alike.
    home.writeConfig(
        {QStringLiteral("mode=%1").arg(mode), QStringLiteral("FQQat1=%1").arg(sideAFirst ? 1 : 0)});
    auto board = home.makeBoard();
    RulesModel model;
    model.applySettings(mode, sideAFirst);
    model.reset();
    Coverage seen;
    double biasA = 0.5;

    for (int step = 1; step <= steps; ++step) {
        const Op op = pickOp(rng, biasA);
        const auto where = [&](const QString& what) {
            return QStringLiteral("seed %1, step %2 (%3): %4")
                .arg(seed)
                .arg(step)
                .arg(QLatin1String(opName(op)), what);
        };
        // Only a next game that leaves the match open sets this, so a countdown shown after any
        // other operation fails the step.
        bool restOpened = false;
        switch (op) {
            case Op::AddA:
            case Op::AddB: {
                const bool sideA = op == Op::AddA;
                // The board's action is triggered even when the model refuses the point, to see
                // that the board refuses it too.
                if (model.addPoint(sideA)) {
                    seen.deuces += model.pointsA >= 10 && model.pointsB >= 10 ? 1 : 0;
                    seen.decidedGames += RulesModel::gameWon(model.pointsA, model.pointsB);
                } else {
                    ++seen.refusedAdds;
                }
                (sideA ? parts::Act_A_inc(board) : parts::Act_B_inc(board))->trigger();
                break;
            }
            case Op::RemoveA:
                // Allowed on a decided game: 11-9 becomes 10-9 and scoring opens again. The server
                // and pair position are not taken back, and 0 stays 0.
                model.removePoint(true);
                parts::Act_A_dec(board)->trigger();
                break;
            case Op::RemoveB:
                model.removePoint(false);
                parts::Act_B_dec(board)->trigger();
                break;
            case Op::NextGame:
                if (model.nextGame()) {
                    // Asked after nextGame, because gamesWon counts stored games only. In a best
                    // of 3 at 1-0, winning the current game makes it 2-0 only once it is stored;
                    // the match is then over and no rest follows.
                    restOpened = !model.matchWon();
                    seen.decidedMatches += model.matchWon() ? 1 : 0;
                    // Staying near one half keeps games close enough to reach 10-all.
                    biasA = std::uniform_real_distribution<double>(0.4, 0.6)(rng);
                } else {
                    ++seen.refusedNextGames;
                }
                parts::Action_NextJu(board)->trigger();
                break;
            case Op::ResetConfirmed:
            case Op::ResetCancelled: {
                const bool ok = op == Op::ResetConfirmed;
                if (ok) {
                    model.reset();
                    ++seen.resets;
                }
                // Arranged before the trigger, since a modal box holds up the caller until it is
                // closed.
                const auto box = answerNextModal(ok ? QMessageBox::Ok : QMessageBox::Cancel);
                parts::Action_reset(board)->trigger();
                // Without this check, Cancel would pass even if no box had appeared, as nothing
                // changes either way.
                QVERIFY2(box->answered, qPrintable(where(QStringLiteral("no confirmation box"))));
                break;
            }
            case Op::ResetDirect:
                // The model's reset leaves endsChanged alone, so swapped ends must stay swapped on
                // the board.
                model.reset();
                ++seen.resets;
                BoardProbe::resetMatch(*board);
                break;
            case Op::ChangeServer:
                model.changeServer();
                parts::Action_fqq(board)->trigger();
                break;
            case Op::ChangeEnds:
                model.endsChanged = !model.endsChanged;
                parts::Action_Swap(board)->trigger();
                break;
            case Op::Settings: {
                // The settings dialog's OK with these two settings changed.
                const int newMode = std::uniform_int_distribution<int>(0, 2)(rng);
                const bool newFirst = std::bernoulli_distribution(0.5)(rng);
                const bool wasWon = model.matchWon();
                // A new length can lock or unlock scoring at once: at 2-1 in games a best of 7 is
                // open (4 needed), but a best of 3 is decided (2 needed).
                model.applySettings(newMode, newFirst);
                seen.shortenedIntoDecided += !wasWon && model.matchWon() ? 1 : 0;
                Tfrm_set* dialog = BoardProbe::settingsDialog(*board);
                qobject_cast<QComboBox*>(dialog->control(QLatin1String("mode")))
                    ->setCurrentIndex(newMode);
                // The group's order is the reverse of the config value: index 0 is side A here,
                // while FQQat1=1 means side A in the file.
                qobject_cast<toolkit::ChoiceGroup*>(dialog->control(QLatin1String("fqqat1")))
                    ->setSelectedIndex(newFirst ? 0 : 1);
                dialog->btn_okClick();
                QVERIFY2(dialog->isHidden(), qPrintable(where(QStringLiteral("save failed"))));
                break;
            }
            case Op::Restart:
                model.restart();
                ++seen.restarts;
                // The old board goes first; the assignment alone would build the new one while the
                // old still had the same home.
                board.reset();
                board = home.makeBoard();
                break;
        }

        const bool restShown =
            parts::frm_timer(board) != nullptr && parts::frm_timer(board)->isVisible();
        QVERIFY2(restShown == restOpened &&
                     (!restShown ||
                      parts::lbl_rest(parts::frm_timer(board))->text() == QLatin1String("R")),
                 qPrintable(where(QStringLiteral("rest countdown open: board %1, model %2")
                                      .arg(restShown)
                                      .arg(restOpened))));
        // Closed on each step, so a countdown seen after the next operation was opened by that
        // operation.
        drive::closeCountdown(*board);
        const QString difference = compare(*board, model);
        QVERIFY2(difference.isEmpty(), qPrintable(where(difference)));
        const QString broken = invariants(*board);
        QVERIFY2(broken.isEmpty(), qPrintable(where(broken)));
    }

    // A run that never reached these states would have proved little.
    const QString stats =
        QStringLiteral(
            "seed %1: %2 decided games, %3 decided matches, %4 "
            "points at 10-all or beyond, %5 refused points, %6 refused next games")
            .arg(seed)
            .arg(seen.decidedGames)
            .arg(seen.decidedMatches)
            .arg(seen.deuces)
            .arg(seen.refusedAdds)
            .arg(seen.refusedNextGames);
    qInfo("%s", qPrintable(stats));
    // A small MODEL_STEPS can fail here with no rule broken: in 50 steps the chance of no restart
    // is 0.99 to the power of 50, about 60 percent.
    QVERIFY2(seen.decidedMatches > 0 && seen.deuces > 0 && seen.refusedAdds > 0 &&
                 seen.refusedNextGames > 0 && seen.resets > 0 && seen.restarts > 0,
             qPrintable(QStringLiteral("the run missed a state; ") + stats));
}

QTEST_MAIN(TestModel)
#include "tst_model.moc"
