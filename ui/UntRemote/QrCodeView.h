// A QR code of a text, drawn square and crisp at any size.
#pragma once

#include <QWidget>
#include <vector>

class QrCodeView : public QWidget {
    Q_OBJECT
public:
    explicit QrCodeView(const QString& text, QWidget* parent = nullptr);
    // The modules, row by row (true is dark); empty when the text is too
    // long for a code.
    const std::vector<bool>& modules() const { return m_modules; }
    int side() const { return m_side; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<bool> m_modules;
    int m_side = 0;
};
