// A one-line box holding a whole number between a minimum and a maximum.
//
// Typing is limited to digits and the signs "+" and "-"; anything may still
// be pasted. The text is normalised when the box loses the focus and when
// its value is set: text that does not read as a number gives back the
// previous value, an empty text gives the minimum, a value out of range
// moves to the nearest bound and a fraction is rounded.
#pragma once

#include <QLineEdit>

namespace toolkit {

class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberBox(int maximum = 100, QWidget* parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void setRange(int minimum, int maximum);

    // The whole number shown once the text is normalised.
    int value() const { return m_value; }
    // Clamps to the range and shows the result.
    void setValue(int value);
    // Turns whatever text the box holds into its whole number.
    void normalize();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Text an input method commits is filtered like typed keys.
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
};

}  // namespace toolkit
