// The remote window "远程控制": the switch, the port, the PC's addresses
// with a QR code of each phone page, the PIN, the paired devices and the
// device tokens. It knows nothing of the network: it says what the
// operator asked by its signals, and its owner's program tells it what to
// show.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "ui/toolkit/windows/SecondaryWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

class Tfrm_remote : public toolkit::SecondaryWindow {
    Q_OBJECT
public:
    explicit Tfrm_remote(QWidget* owner);

    // What the window shows; none of these emits a signal.
    void setSwitch(bool on);
    void setPort(int port);
    // The phone page's address on each of the PC's addresses.
    void setAddresses(const QStringList& urls);
    void setPin(const QString& pin);
    // Name and last seen, as shown.
    void setDevices(const QList<QPair<QString, QString>>& devices);
    // A new device token, shown until the window hides.
    void showToken(const QString& token);
    // A problem to say (empty: none), such as a port in use.
    void setProblem(const QString& text);

signals:
    void switchChanged(bool on);
    void portChosen(int port);
    void newPinRequested();
    void unpairAllRequested();
    void tokenRequested();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QCheckBox* chk_on = nullptr;
    QSpinBox* edt_port = nullptr;
    QPushButton* btn_port = nullptr;
    QLabel* lbl_problem = nullptr;
    QWidget* g_addresses = nullptr;
    QVBoxLayout* g_addressesLayout = nullptr;
    QLabel* lbl_pin = nullptr;
    QPushButton* btn_pin = nullptr;
    QLabel* lbl_devices = nullptr;
    QPushButton* btn_unpair = nullptr;
    QPushButton* btn_token = nullptr;
    QLineEdit* edt_token = nullptr;
    QLabel* lbl_open = nullptr;
    bool m_on = false;
    void showOpenLine();
};
