// Runs a window's commands from the keyboard, with exact key matching.
//
// A key press matches a shortcut when its key is the shortcut's (a letter by
// its upper-case letter, a digit by the key of the main keyboard row, even
// when Shift turns it into a symbol) and its set of Shift, Ctrl and Alt is
// exactly the shortcut's: Ctrl+Shift+A does not run Ctrl+A. Keys of the
// numeric keypad match nothing. Qt's own shortcut map would drop the keypad
// flag and ignore extra modifiers, so it is kept away from the window: every
// ShortcutOverride on the window is accepted, the press comes back as a
// KeyPress and is matched here against the commands' shortcuts(), the one
// table of keys. Keys count only while the window is the active window.
#pragma once

#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

class QAction;
class QKeyEvent;
class QWidget;

namespace toolkit {

class ShortcutDispatcher : public QObject {
    Q_OBJECT
public:
    // Watches the key events of `window` (and its children) for `commands`,
    // in their order; owned by the window.
    ShortcutDispatcher(QWidget* window, QList<QAction*> commands);
    ~ShortcutDispatcher() override;

    // The key and Shift/Ctrl/Alt/Meta a press stands for, as a shortcut
    // names them; std::nullopt for keys no shortcut names (keypad, modifier
    // keys alone).
    static std::optional<QKeyCombination> pressedCombination(const QKeyEvent& event);
    static bool matches(const QKeyEvent& event, const QKeySequence& shortcut);
    // The first enabled command with a shortcut matching the press, or null.
    QAction* commandFor(const QKeyEvent& event) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QList<QAction*> m_commands;
};

// Reads a shortcut text: modifier prefixes "Shift+", "Ctrl+" (also "^"),
// "Alt+" and "Cmd+" in any order, then the name of one key, all regardless of
// letter case ("ctrl+shift+1"). An empty sequence when it names no single key.
QKeySequence parseShortcutText(const QString& text);

}  // namespace toolkit
