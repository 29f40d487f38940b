/*
 * Runs a window's commands from key events caught by an application-wide event filter. The filter
 * first claims the ShortcutOverride that Qt sends ahead of a press, then looks up the KeyPress
 * that follows through commandFor, matches and pressedCombination, and triggers the command found.
 * pressedCombination reduces a press to the form parseShortcutText produces, one key plus
 * modifiers, so the two compare directly. The commands are held as plain pointers, so they must
 * stay alive as long as keys can arrive.
 */
#include "ui/toolkit/input/ShortcutDispatcher.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "ui/toolkit/input/PlatformKeys.h"

namespace toolkit {

namespace {

constexpr Qt::KeyboardModifiers kExact = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
            return true;
        default:
            return false;
    }
}

}  // namespace

ShortcutDispatcher::ShortcutDispatcher(QWidget* window, QList<QAction*> commands)
    : QObject(window), m_window(window), m_commands(std::move(commands)) {
    // Key events go to the focus widget, which may be any child of the
    // window, so the whole application is watched and filtered by window.
    qApp->installEventFilter(this);
}

ShortcutDispatcher::~ShortcutDispatcher() {
    qApp->removeEventFilter(this);
}

std::optional<QKeyCombination> ShortcutDispatcher::pressedCombination(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (platformkeys::isKeypadKey(event))
        return std::nullopt;
    int key = event.key();
    // Replaces whatever the layout reported: on a French keyboard the unshifted 1 key gives "&",
    // yet it counts as Key_1 here.
    if (const auto digit = platformkeys::mainRowDigit(event))
        key = Qt::Key_0 + *digit;
    if (key == 0 || key == Qt::Key_unknown || isModifierKey(key))
        return std::nullopt;
    // Qt's letter keys have the upper-case codes: 'a' is 97, less 32 is 65, Qt::Key_A.
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    return QKeyCombination(modifiers & (kExact | Qt::MetaModifier), Qt::Key(key));
}

bool ShortcutDispatcher::matches(const QKeyEvent& event, const QKeySequence& shortcut) {
    // An empty sequence and one of several strokes, such as "Ctrl+K, Ctrl+C", match no press.
    if (shortcut.count() != 1)
        return false;
    const auto pressed = pressedCombination(event);
    if (!pressed)
        return false;
    const QKeyCombination wanted = shortcut[0];
    if (pressed->key() != wanted.key())
        return false;
    const Qt::KeyboardModifiers held = pressed->keyboardModifiers();
    const Qt::KeyboardModifiers named = wanted.keyboardModifiers();
    if ((held & kExact) != (named & kExact))
        return false;
    // Meta (the Windows or command key) is not one of the compared
    // modifiers, but a shortcut that names it wants it held.
    return !named.testFlag(Qt::MetaModifier) || held.testFlag(Qt::MetaModifier);
}

QAction* ShortcutDispatcher::commandFor(const QKeyEvent& event) const {
    for (QAction* command : m_commands) {
        // Skipping a disabled command lets a later enabled one with the same shortcut take the
        // press.
        if (!command->isEnabled())
            continue;
        for (const QKeySequence& shortcut : command->shortcuts()) {
            if (matches(event, shortcut))
                return command;
        }
    }
    return nullptr;
}

bool ShortcutDispatcher::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    // Qt passes a key event to the native window object before the focus widget, and this filter
    // sees both; taking widgets only keeps one press from being handled at the first stage too.
    if (!watched->isWidgetType() || m_window.isNull())
        return false;
    const auto* receiver = static_cast<QWidget*>(watched);
    // A dialog is its own window(), so keys typed into it are left alone even when this window is
    // its parent.
    if (receiver->window() != m_window || !m_window->isActiveWindow())
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claiming the key keeps Qt's shortcut map out; Qt then delivers it
        // as a KeyPress, matched below.
        event->accept();
        return true;
    }
    QAction* command = commandFor(*static_cast<QKeyEvent*>(event));
    // A press that no command takes goes on to the focus widget, so ordinary typing still works.
    if (command == nullptr)
        return false;
    command->trigger();
    return true;
}

QKeySequence parseShortcutText(const QString& text) {
    static const struct {
        const char* prefix;
        Qt::KeyboardModifier modifier;
    } kPrefixes[] = {{"shift+", Qt::ShiftModifier},
                     {"ctrl+", Qt::ControlModifier},
                     {"^", Qt::ControlModifier},
                     {"alt+", Qt::AltModifier},
                     {"cmd+", Qt::MetaModifier}};
    QStringView rest = QStringView(text).trimmed();
    Qt::KeyboardModifiers modifiers;
    // Repeats until a whole pass strips nothing, which allows prefixes in any order.
    // "Ctrl+Shift+1" loses "Ctrl+" in the first pass, after "shift+" was already tried, then
    // "Shift+" in the second; the third finds nothing and leaves "1".
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, modifier] : kPrefixes) {
            const QLatin1StringView p(prefix);
            // The last character is always the key, even when it is "+" or "^".
            if (rest.size() > p.size() && rest.startsWith(p, Qt::CaseInsensitive)) {
                modifiers |= modifier;
                rest = rest.mid(p.size());
                found = true;
            }
        }
    }
    const QKeySequence key = QKeySequence::fromString(rest.toString(), QKeySequence::PortableText);
    // The rest must be one bare key. "Meta+A" is refused: "Meta+" is not among the prefixes, so Qt
    // parses it as a modifier of the key.
    if (key.count() != 1 || key[0].keyboardModifiers() != Qt::NoModifier ||
        key[0].key() == Qt::Key_unknown)
        return {};
    return QKeySequence(QKeyCombination(modifiers, key[0].key()));
}

}  // namespace toolkit
