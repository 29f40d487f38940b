// Scripted answers for modal message boxes, so no test waits on a human: one
// box at a time (answerNextModal) or every box while an object lives
// (ModalCloser).
//
// Call answerNextModal() just before the code that opens the box: once the
// box runs its own event loop, the answer finds it as the active modal
// widget, records what it showed and presses the button (or closes the box
// for QMessageBox::NoButton). Check the record after the call returns:
//
//     const auto seen = answerNextModal(QMessageBox::Ok);
//     QVERIFY(confirmWarning(&window, "Reset?"));
//     QVERIFY(seen->answered);
//     QCOMPARE(seen->icon, QMessageBox::Warning);
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

struct ModalSeen {
    bool found = false;     // a QMessageBox was the active modal widget
    bool answered = false;  // the button was there and was pressed (or the box closed)
    QString text;
    QString title;
    int width = 0;  // the box's, as shown
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

namespace modal_answer_detail {

inline void answer(QMessageBox::StandardButton button, std::shared_ptr<ModalSeen> seen,
                   int triesLeft, const std::function<void()>& whileUp) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
        // The box may not be up yet; look again shortly, but not forever.
        if (triesLeft > 0)
            QTimer::singleShot(10, [=] { answer(button, seen, triesLeft - 1, whileUp); });
        return;
    }
    seen->found = true;
    seen->text = box->text();
    seen->title = box->windowTitle();
    seen->width = box->width();
    seen->icon = box->icon();
    seen->buttons = box->standardButtons();
    if (QPushButton* def = box->defaultButton())
        seen->defaultButton = box->standardButton(def);
    if (whileUp)
        whileUp();
    if (button == QMessageBox::NoButton) {
        seen->answered = box->close();
        return;
    }
    if (QAbstractButton* target = box->button(button)) {
        seen->answered = true;
        target->click();
    } else {
        box->close();  // the asked-for button is missing: end the box, report not answered
    }
}

}  // namespace modal_answer_detail

// Answers the next modal message box with `button`; QMessageBox::NoButton
// closes it the way the window's close button does. `whileUp` runs while the
// box is up, just before the answer, to look at what is behind it.
inline std::shared_ptr<ModalSeen> answerNextModal(QMessageBox::StandardButton button,
                                                  std::function<void()> whileUp = {}) {
    auto seen = std::make_shared<ModalSeen>();
    QTimer::singleShot(0, [=] { modal_answer_detail::answer(button, seen, 200, whileUp); });
    return seen;
}

// Answers every modal box as soon as it opens while it lives, and keeps what
// each said; count() tells how many boxes were answered. A message box is
// answered with `button` when it has it and closed otherwise (as its close
// button would); `whileUp` runs with each message box up, before the answer.
// Any other modal window is closed and noted as "<not a message box>".
class ModalCloser : public QObject {
public:
    explicit ModalCloser(QMessageBox::StandardButton button = QMessageBox::NoButton,
                         std::function<void(QMessageBox&)> whileUp = {})
        : m_button(button), m_whileUp(std::move(whileUp)) {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) {
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr) {
                m_texts.append(QStringLiteral("<not a message box>"));
                modal->close();
                return;
            }
            m_texts.append(box->text());
            if (m_whileUp) {
                m_whileUp(*box);
            }
            QAbstractButton* answer =
                m_button == QMessageBox::NoButton ? nullptr : box->button(m_button);
            if (answer != nullptr) {
                answer->click();
            } else {
                box->close();
            }
        });
        m_timer.start(5);
    }
    int count() const { return static_cast<int>(m_texts.size()); }
    QStringList texts() const { return m_texts; }

private:
    QTimer m_timer;
    QStringList m_texts;
    QMessageBox::StandardButton m_button;
    std::function<void(QMessageBox&)> m_whileUp;
};
