// How the drawn controls turn mouse events into clicks: the left press is
// taken so the release comes back to the same control, and a left release
// inside the control is a click. One filter serves every drawn shape.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace toolkit {

class ClickFilter : public QObject {
public:
    // Owned by `control`; runs `onClick` for each click on it.
    ClickFilter(QWidget* control, std::function<void()> onClick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_control;
    std::function<void()> m_onClick;
};

// Makes a control run `onClick` (usually emitting its clicked()) on a click.
inline void forwardClicks(QWidget* control, std::function<void()> onClick) {
    new ClickFilter(control, std::move(onClick));
}

}  // namespace toolkit
