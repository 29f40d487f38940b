#include "ui/toolkit/widgets/NumberBox.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

bool isTypeable(QChar ch) {
    return (ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-';
}

}  // namespace

NumberBox::NumberBox(int maximum, QWidget* parent) : QLineEdit(parent), m_maximum(maximum) {
    // Digits and signs need no input method; one would only compose text
    // the box then drops.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setText(QString::number(m_value));
}

void NumberBox::setRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    setValue(m_value);
}

void NumberBox::setValue(int value) {
    m_value = std::clamp(value, m_minimum, m_maximum);
    setText(QString::number(m_value));
}

void NumberBox::normalize() {
    const QString typed = text().trimmed();
    if (typed.isEmpty()) {
        setValue(m_minimum);
        return;
    }
    // A plain number only: "1,000" (a grouped thousand) and "inf" are not
    // numbers a box of small counts holds, so they give back the old value.
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = plain.toDouble(typed, &ok);
    if (!ok || !std::isfinite(number)) {
        setValue(m_value);
        return;
    }
    // Clamp before rounding so a huge number cannot overflow the int.
    const double clamped = std::clamp(number, double(m_minimum), double(m_maximum));
    setValue(int(std::lround(clamped)));
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
    // Printable characters other than digits and signs are dropped; editing
    // keys and shortcuts (whose text is a control character) pass.
    const QString typed = event->text();
    const bool rejected = std::any_of(typed.begin(), typed.end(),
                                      [](QChar ch) { return ch.isPrint() && !isTypeable(ch); });
    if (rejected) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberBox::inputMethodEvent(QInputMethodEvent* event) {
    QString kept = event->commitString();
    kept.removeIf([](QChar ch) { return !isTypeable(ch); });
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
    normalize();
    QLineEdit::focusOutEvent(event);
}

}  // namespace toolkit
