#include "ui/UntRemote/UntRemote.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/UntRemote/QrCodeView.h"

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

Tfrm_remote::Tfrm_remote(QWidget* owner) : SecondaryWindow(owner, Qt::Window, Placement::Centred) {
    setObjectName(QStringLiteral("frm_remote"));
    setWindowTitle(QStringLiteral("远程控制"));
    auto* layout = new QVBoxLayout(this);

    chk_on = new QCheckBox(QStringLiteral("开启远程控制"), this);
    chk_on->setObjectName(QStringLiteral("chk_on"));
    connect(chk_on, &QCheckBox::clicked, this, &Tfrm_remote::switchChanged);
    layout->addWidget(chk_on);

    auto* portRow = new QHBoxLayout;
    portRow->addWidget(plainLabel(QStringLiteral("端口"), this));
    edt_port = new QSpinBox(this);
    edt_port->setObjectName(QStringLiteral("edt_port"));
    edt_port->setRange(1024, 65535);
    portRow->addWidget(edt_port);
    btn_port = new QPushButton(QStringLiteral("使用这个端口"), this);
    btn_port->setObjectName(QStringLiteral("btn_port"));
    connect(btn_port, &QPushButton::clicked, this, [this] { emit portChosen(edt_port->value()); });
    portRow->addWidget(btn_port);
    portRow->addStretch();
    layout->addLayout(portRow);

    lbl_problem = plainLabel(QString(), this);
    lbl_problem->setObjectName(QStringLiteral("lbl_problem"));
    lbl_problem->setStyleSheet(QStringLiteral("color: #c00000;"));
    lbl_problem->hide();
    layout->addWidget(lbl_problem);

    g_addresses = new QWidget(this);
    g_addresses->setObjectName(QStringLiteral("g_addresses"));
    g_addressesLayout = new QVBoxLayout(g_addresses);
    g_addressesLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(g_addresses);

    auto* pinRow = new QHBoxLayout;
    lbl_pin = plainLabel(QString(), this);
    lbl_pin->setObjectName(QStringLiteral("lbl_pin"));
    QFont big = lbl_pin->font();
    big.setPointSize(big.pointSize() * 2);
    lbl_pin->setFont(big);
    pinRow->addWidget(lbl_pin);
    btn_pin = new QPushButton(QStringLiteral("换一个配对码"), this);
    btn_pin->setObjectName(QStringLiteral("btn_pin"));
    connect(btn_pin, &QPushButton::clicked, this, &Tfrm_remote::newPinRequested);
    pinRow->addWidget(btn_pin);
    pinRow->addStretch();
    layout->addLayout(pinRow);

    lbl_devices = plainLabel(QString(), this);
    lbl_devices->setObjectName(QStringLiteral("lbl_devices"));
    layout->addWidget(lbl_devices);
    auto* deviceRow = new QHBoxLayout;
    btn_unpair = new QPushButton(QStringLiteral("全部解除配对"), this);
    btn_unpair->setObjectName(QStringLiteral("btn_unpair"));
    connect(btn_unpair, &QPushButton::clicked, this, &Tfrm_remote::unpairAllRequested);
    deviceRow->addWidget(btn_unpair);
    btn_token = new QPushButton(QStringLiteral("生成按键盒令牌"), this);
    btn_token->setObjectName(QStringLiteral("btn_token"));
    connect(btn_token, &QPushButton::clicked, this, &Tfrm_remote::tokenRequested);
    deviceRow->addWidget(btn_token);
    deviceRow->addStretch();
    layout->addLayout(deviceRow);
    edt_token = new QLineEdit(this);
    edt_token->setObjectName(QStringLiteral("edt_token"));
    edt_token->setReadOnly(true);
    edt_token->hide();
    layout->addWidget(edt_token);

    lbl_open = plainLabel(QString(), this);
    lbl_open->setObjectName(QStringLiteral("lbl_open"));
    layout->addWidget(lbl_open);
    layout->addStretch();

    setDevices({});
    setSwitch(false);
    resize(640, 720);
    centre();
}

void Tfrm_remote::setSwitch(bool on) {
    m_on = on;
    chk_on->setChecked(on);
    for (QWidget* part : std::initializer_list<QWidget*>{g_addresses, lbl_pin, btn_pin, lbl_devices,
                                                         btn_unpair, btn_token})
        part->setVisible(on);
    if (!on)
        edt_token->hide();
    showOpenLine();
}

void Tfrm_remote::setPort(int port) {
    edt_port->setValue(port);
}

void Tfrm_remote::setAddresses(const QStringList& urls) {
    while (QLayoutItem* item = g_addressesLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (urls.isEmpty()) {
        g_addressesLayout->addWidget(
            plainLabel(QStringLiteral("这台电脑现在没有连接任何网络。"), g_addresses));
    }
    for (const QString& url : urls) {
        auto* row = new QWidget(g_addresses);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(new QrCodeView(url, row));
        QLabel* text = plainLabel(QStringLiteral("手机扫码打开：\n") + url, row);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rowLayout->addWidget(text, 1);
        g_addressesLayout->addWidget(row);
    }
}

void Tfrm_remote::setPin(const QString& pin) {
    lbl_pin->setText(QStringLiteral("配对码：") + pin);
}

void Tfrm_remote::setDevices(const QList<QPair<QString, QString>>& devices) {
    if (devices.isEmpty()) {
        lbl_devices->setText(QStringLiteral("已配对的设备：无"));
        return;
    }
    QString text = QStringLiteral("已配对的设备：");
    for (const auto& [name, seen] : devices)
        text += QStringLiteral("\n  %1（最近使用：%2）").arg(name, seen);
    lbl_devices->setText(text);
}

void Tfrm_remote::showToken(const QString& token) {
    edt_token->setText(token);
    edt_token->setToolTip(QStringLiteral("只显示这一次，请现在复制到按键盒"));
    edt_token->show();
}

void Tfrm_remote::setProblem(const QString& text) {
    lbl_problem->setText(text);
    lbl_problem->setVisible(!text.isEmpty());
}

void Tfrm_remote::hideEvent(QHideEvent* event) {
    // A token is shown once: gone when the window goes.
    edt_token->clear();
    edt_token->hide();
    SecondaryWindow::hideEvent(event);
}

void Tfrm_remote::showOpenLine() {
    lbl_open->setText(
        m_on ? QStringLiteral(
                   "已开启：同一网络中的任何人都能查看比分（大屏页和直播叠加页）；"
                   "只有输入配对码的手机和持有令牌的按键盒能够记分。请只在可信的局域网中使用。")
             : QStringLiteral("已关闭：本机不对网络开放任何内容。"));
}
