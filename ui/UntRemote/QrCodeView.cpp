#include "ui/UntRemote/QrCodeView.h"

#include <QPainter>
#include <qrcodegen/qrcodegen.hpp>

QrCodeView::QrCodeView(const QString& text, QWidget* parent) : QWidget(parent) {
    const QByteArray utf8 = text.toUtf8();
    try {
        const qrcodegen::QrCode code =
            qrcodegen::QrCode::encodeText(utf8.constData(), qrcodegen::QrCode::Ecc::MEDIUM);
        m_side = code.getSize();
        m_modules.resize(std::size_t(m_side) * std::size_t(m_side));
        for (int y = 0; y < m_side; ++y)
            for (int x = 0; x < m_side; ++x)
                m_modules[std::size_t(y * m_side + x)] = code.getModule(x, y);
    } catch (const qrcodegen::data_too_long&) {
        m_side = 0;
    }
    setFixedSize(180, 180);
}

void QrCodeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_side == 0)
        return;
    // Four modules of quiet zone around the code, as readers expect.
    const int cells = m_side + 8;
    const int unit = std::max(1, std::min(width(), height()) / cells);
    const int origin = (std::min(width(), height()) - unit * cells) / 2 + 4 * unit;
    for (int y = 0; y < m_side; ++y)
        for (int x = 0; x < m_side; ++x)
            if (m_modules[std::size_t(y * m_side + x)])
                painter.fillRect(origin + x * unit, origin + y * unit, unit, unit, Qt::black);
}
