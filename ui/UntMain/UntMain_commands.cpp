// The operator's commands: the command list with its shortcuts, the context
// menu and where it opens, the two confirmations, the change of ends and
// opening the settings dialog and the about window.
#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include "ui/UntInfo/UntInfo.h"
#include "ui/UntMain/UntMain.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/input/HitTestMenu.h"
#include "ui/toolkit/input/ShortcutDispatcher.h"
#include "ui/toolkit/services/MessageBoxes.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"
#include "ui/toolkit/widgets/ShapeCircle.h"
#include "ui/toolkit/widgets/ShapeLine.h"
#include "ui/toolkit/widgets/ShapeRect.h"
#include "ui/toolkit/widgets/TagLabel.h"

using toolkit::bindContextMenu;
using toolkit::confirmWarning;
using toolkit::parseShortcutText;
using toolkit::ShapeRect;
using toolkit::ShortcutDispatcher;
using toolkit::stopContextMenu;

namespace {

using Handler = void (Tfrmmain::*)(QObject*);

// One command of ActionList1; its tag travels as the command's data.
struct CommandRow {
    QAction* Tfrmmain::*field;
    const char* name;
    const char* caption;
    const char* shortcut;   // primary; nullptr for none
    const char* secondary;  // nullptr for none
    int tag;
    Handler handler;  // nullptr: the command runs nothing
};

// PopupMenu1 from top to bottom; a null command is the separator. The
// entries are the commands themselves, so they run the commands' handlers.
struct MenuRow {
    const char* name;
    QAction* Tfrmmain::*command;
};

// Brings a secondary window up without making it modal.
void showWindow(QWidget* window) {
    // A window the operator minimised comes back too.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

void Tfrmmain::buildCommands() {
    // The tables name the board's own command fields, so they live here.
    // ActionList1, in its order.
    static const CommandRow kCommands[] = {
        {&Tfrmmain::Act_A_inc, "Act_A_inc", "A+1分", "Ctrl+A", "ctrl+1", 1,
         &Tfrmmain::Act_A_incExecute},
        {&Tfrmmain::Act_A_dec, "Act_A_dec", "A-1分", "Ctrl+Shift+A", "ctrl+shift+1", 0,
         &Tfrmmain::Act_A_decExecute},
        // The side comes from the tag: one handler adds for both sides.
        {&Tfrmmain::Act_B_inc, "Act_B_inc", "B+1分", "Ctrl+B", "ctrl+2", 2,
         &Tfrmmain::Act_A_incExecute},
        {&Tfrmmain::Act_B_dec, "Act_B_dec", "B-1分", "Ctrl+Shift+B", "ctrl+shift+2", 0,
         &Tfrmmain::Act_B_decExecute},
        {&Tfrmmain::Action_fqq, "Action_fqq", "交换发球权", "Ctrl+F", nullptr, 0,
         &Tfrmmain::Action_fqqExecute},
        {&Tfrmmain::Action_NextJu, "Action_NextJu", "下一局", "Ctrl+J", nullptr, 0,
         &Tfrmmain::Action_NextJuExecute},
        // The countdown's mode is the tag of the sending command.
        {&Tfrmmain::Action_pause1, "Action_pause1", "暂停1", "Ctrl+Alt+Z", nullptr, 1,
         &Tfrmmain::Action_pause1Execute},
        // The next three run nothing: Action_pause2 is the sender that carries
        // mode 2 for a click on T2; the other two only have their keys.
        {&Tfrmmain::Action_pause2, "Action_pause2", "暂停2", "Ctrl+Alt+T", nullptr, 2, nullptr},
        {&Tfrmmain::Action_rest, "Action_rest", "局间休息", "Ctrl+Shift+X", nullptr, 0, nullptr},
        {&Tfrmmain::Action_TechPause, "Action_TechPause", "羽毛球技术暂停", "Ctrl+Shift+Z", nullptr,
         0, nullptr},
        {&Tfrmmain::Action_Swap, "Action_Swap", "交换场地", "Ctrl+Alt+C", nullptr, 0,
         &Tfrmmain::Action_SwapExecute},
        {&Tfrmmain::Action_set, "Action_set", "设置", nullptr, nullptr, 0,
         &Tfrmmain::Action_setExecute},
        {&Tfrmmain::Action_about, "Action_about", "关于", nullptr, nullptr, 0,
         &Tfrmmain::Action_aboutExecute},
        {&Tfrmmain::Action_quit, "Action_quit", "退出", nullptr, nullptr, 0,
         &Tfrmmain::Action_quitExecute},
        {&Tfrmmain::Action_reset, "Action_reset", "重置", "Ctrl+Alt+R", nullptr, 0,
         &Tfrmmain::Action_resetExecute},
        {&Tfrmmain::Action_remote, "Action_remote", "远程", nullptr, nullptr, 0,
         &Tfrmmain::Action_remoteExecute},
    };
    static const MenuRow kMenu[] = {
        {"MenuItem1", &Tfrmmain::Act_A_inc},     {"MenuItem2", &Tfrmmain::Act_A_dec},
        {"MenuItem3", &Tfrmmain::Act_B_inc},     {"MenuItem4", &Tfrmmain::Act_B_dec},
        {"MenuItem5", &Tfrmmain::Action_fqq},    {"MenuItem6", &Tfrmmain::Action_NextJu},
        {"MenuItem12", &Tfrmmain::Action_Swap},  {"MenuItem11", nullptr},
        {"MenuItem10", &Tfrmmain::Action_reset}, {"MenuItem7", &Tfrmmain::Action_set},
        {"MenuItem9", &Tfrmmain::Action_about},  {"MenuItem13", &Tfrmmain::Action_remote},
    };
    for (const CommandRow& row : kCommands) {
        auto* command = new QAction(QString::fromUtf8(row.caption), this);
        command->setObjectName(QLatin1String(row.name));
        QList<QKeySequence> shortcuts;
        for (const char* text : {row.shortcut, row.secondary}) {
            if (text != nullptr)
                shortcuts.append(parseShortcutText(QLatin1String(text)));
        }
        command->setShortcuts(shortcuts);
        setActionTag(command, row.tag);
        if (row.handler != nullptr) {
            connect(command, &QAction::triggered, this,
                    [this, command, handler = row.handler] { (this->*handler)(command); });
            // After the handler: views of the board look again.
            connect(command, &QAction::triggered, this, &Tfrmmain::boardChanged);
        }
        this->*row.field = command;
        ActionList1.append(command);
    }
    // The commands are not added to the board as widget actions, and every
    // key on the board goes through the dispatcher first: Qt's shortcut map
    // never runs them.
    new ShortcutDispatcher(this, ActionList1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (const MenuRow& row : kMenu) {
        if (row.command != nullptr)
            PopupMenu1->addAction(this->*row.command);
        else
            PopupMenu1->addSeparator()->setObjectName(QLatin1String(row.name));
    }
    // Quitting has an entry of its own rather than the command's.
    QAction* quitEntry = PopupMenu1->addAction(QStringLiteral("退出"));
    quitEntry->setObjectName(QStringLiteral("MenuItem8"));
    connect(quitEntry, &QAction::triggered, this,
            [this, quitEntry] { Action_quitExecute(quitEntry); });
    // A menu closed from the keyboard stays Qt's focus widget, hidden as it
    // is, so the next keyboard menu request (Shift+F10 on Windows) goes to
    // it: the board takes that request as its own.
    PopupMenu1->installEventFilter(this);

    for (QWidget* carrier :
         std::initializer_list<QWidget*>{G_Main, term1, term2, p1, p2, s1, s2, g_bottom, G_btns1})
        bindContextMenu(carrier, PopupMenu1);
    // Controls that take clicks but carry no menu keep a right click from
    // reaching the menu of the grid beneath.
    QList<QWidget*> menuless = {T1,  T2, Light1, Light2, DecA,     DecB,     g_1,
                                g_2, L1, L2,     L3,     g_center, r_score1, r_score2};
    for (ShapeRect* cell : cellsA)
        menuless.append(cell);
    for (ShapeRect* cell : cellsB)
        menuless.append(cell);
    for (QWidget* control : menuless)
        stopContextMenu(control);
}

void Tfrmmain::Action_quitExecute(QObject*) {
    if (!confirmQuit())
        return;
    // exit() rather than quit(): quit() first asks every window to close,
    // and the secondary windows answer a close by hiding, which would refuse.
    QCoreApplication::exit(0);
}

bool Tfrmmain::confirmQuit() {
    m_askingToQuit = true;
    const bool ok = confirmWarning(this, QStringLiteral("您确认退出吗？"));
    m_askingToQuit = false;
    return ok;
}

void Tfrmmain::closeEvent(QCloseEvent* event) {
    // The session's end cannot wait for an answer: the board ends unasked.
    if (m_sessionEnding || qGuiApp->isSavingSession()) {
        event->accept();
        return;
    }
    // Otherwise the game in progress would be lost unasked.
    event->ignore();
    if (!m_askingToQuit && confirmQuit())
        QCoreApplication::exit(0);
}

void Tfrmmain::Action_resetExecute(QObject*) {
    if (confirmWarning(this, QStringLiteral("您确认重置比赛吗？")))
        ResetMatch();
}

void Tfrmmain::Action_SwapExecute(QObject*) {
    SwapEnds();
}

void Tfrmmain::SwapEnds() {
    m_endsChanged = !m_endsChanged;
    // Entries 0..9 of the main grid are five mirror pairs.
    for (int entry = 0; entry < 10; entry += 2)
        SwapCells(entry, entry + 1);
}

void Tfrmmain::SwapCells(int i, int j) {
    G_MainLayout->swapControls(i, j);
}

Tfrm_set* Tfrmmain::settingsDialog() {
    if (frm_set == nullptr) {
        frm_set = new Tfrm_set(*ConfigFile, PauseSeconds, RestSeconds, this);
        connect(frm_set, &Tfrm_set::settingsSaved, this, &Tfrmmain::applySettings);
    }
    return frm_set;
}

void Tfrmmain::Action_setExecute(QObject*) {
    showWindow(settingsDialog());
}

void Tfrmmain::Action_aboutExecute(QObject*) {
    if (frm_info == nullptr)
        frm_info = new Tfrm_info(this);
    showWindow(frm_info);
}

void Tfrmmain::makeReadyToScore() {
    // Hiding hands the keyboard back to the board, as closing it by hand does.
    if (frm_info != nullptr)
        frm_info->hide();
}

void Tfrmmain::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) {
        QWidget::keyPressEvent(event);
        return;
    }
    openMenuFromKeyboard();
}

void Tfrmmain::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() != QContextMenuEvent::Keyboard || m_keyboardMenu) {
        QWidget::contextMenuEvent(event);
        return;
    }
    openMenuFromKeyboard();
}

bool Tfrmmain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PopupMenu1 && event->type() == QEvent::ContextMenu && !PopupMenu1->isVisible() &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        openMenuFromKeyboard();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrmmain::openMenuFromKeyboard() {
    // The control a click in the middle reaches (controls that take no
    // clicks let it through), which then opens its menu or refuses as it
    // would for the mouse.
    const QPoint middle = rect().center();
    QWidget* target = childAt(middle);
    if (target == nullptr)
        target = this;
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, target->mapFrom(this, middle),
                           mapToGlobal(middle));
    m_keyboardMenu = true;
    QCoreApplication::sendEvent(target, &menu);
    m_keyboardMenu = false;
}

int actionTag(const QObject* command) {
    const auto* action = qobject_cast<const QAction*>(command);
    return action ? action->data().toInt() : 0;
}

void setActionTag(QAction* command, int tag) {
    command->setData(tag);
}
