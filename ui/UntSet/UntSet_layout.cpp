// Building the dialog's controls and placing them on its grid.
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "config/DefaultColors.h"
#include "config/IniFile.h"
#include "ui/UntSet/UntSet.h"
#include "ui/toolkit/widgets/ChoiceGroup.h"
#include "ui/toolkit/widgets/NamedColorComboBox.h"
#include "ui/toolkit/widgets/NumberBox.h"
#include "ui/toolkit/widgets/PercentGridLayout.h"

using toolkit::ChoiceGroup;
using toolkit::NamedColorComboBox;
using toolkit::NumberBox;
using toolkit::PercentGridLayout;

namespace {

// Fixed sizes, so the grid's weights move the cells when the dialog is resized but do not stretch
// the controls inside them.
const QSize EditSize(100, 32);
const QSize ChoiceSize(100, 44);
const QSize ColorSize(110, 32);
const QString ChoiceFont = QStringLiteral("Microsoft YaHei UI");

// Three caption and control pairs side by side: captions in columns 0, 2 and 4, controls in 1, 3
// and 5. The weights are percentages and add up to about 100.
const std::vector<double> GridColumns{12.59, 14.95, 20.50, 24.52, 12.46, 14.99};
const std::vector<double> GridRows{8.85, 8.77, 8.70, 8.61, 8.52, 8.43,
                                   8.32, 8.21, 8.10, 7.97, 7.83, 7.69};
// The last of the twelve rows. The settings take rows 0 to 10; eachCellOnce compares settings only
// with each other, so keeping this row free is up to the table.
constexpr int ButtonRow = 11;
// Columns 0, 2 and 4 hold nothing and serve as the space beside and between the two buttons.
const std::vector<double> ButtonColumns{17.07, 18.42, 19.89, 21.46, 23.16};
constexpr int OkColumn = 1;
constexpr int BackColumn = 3;

const QString ButtonStyle = QStringLiteral(
    "QPushButton { border: 1px solid #8c8c8c; border-radius: 3px; background: #f4f4f4; }"
    "QPushButton:hover { background: #e5f1fb; border-color: #0078d7; }"
    "QPushButton:pressed { background: #cce4f7; }");

}  // namespace

void Tfrm_set::buildControls() {
    // One control per setting, each of the kind its row holds, made in Tab
    // order: the focus chain follows the order of creation.
    const std::vector<const SettingRow*> tabOrder =
        inPositionOrder(settings(), &SettingRow::tabPosition);
    if (tabOrder.empty()) {
        qFatal("Tfrm_set: the settings' Tab positions are not 1 to %zu", settings().size());
    }
    m_controls.assign(settings().size(), nullptr);
    for (const SettingRow* entry : tabOrder) {
        const SettingRow& row = *entry;
        QWidget* made = nullptr;
        switch (row.kind) {
            case ControlKind::Choice: {
                auto* group = new ChoiceGroup({QStringLiteral("1"), QStringLiteral("2")}, this);
                group->setFixedSize(ChoiceSize);
                if (QFontDatabase::families().contains(ChoiceFont)) {
                    QFont font = group->font();
                    font.setFamily(ChoiceFont);
                    group->setFont(font);
                }
                made = group;
                break;
            }
            case ControlKind::Edit: {
                auto* edit = new QLineEdit(this);
                // Qt's default of 32,767 would cut a longer name at OK. No
                // text longer than the largest file the store saves and
                // reads back can be kept, whatever its encoding.
                edit->setMaxLength(int(config::MaxFileSize));
                edit->setFixedSize(EditSize);
                made = edit;
                break;
            }
            case ControlKind::List: {
                auto* box = new QComboBox(this);
                box->addItems({QStringLiteral("三局两胜制"), QStringLiteral("五局三胜制"),
                               QStringLiteral("七局四胜制")});
                box->setFixedSize(EditSize);
                made = box;
                break;
            }
            case ControlKind::Number:
                made = new NumberBox(row.key->maximum, this);
                made->setFixedSize(EditSize);
                break;
            case ControlKind::Colour: {
                auto* box = new NamedColorComboBox(this);
                box->setFixedSize(ColorSize);
                box->setColor(row.design);
                made = box;
                break;
            }
        }
        made->setObjectName(QLatin1String(row.controlName));
        m_controls[std::size_t(entry - settings().data())] = made;
    }

    g_btns = new QWidget(this);
    g_btns->setObjectName(QStringLiteral("g_btns"));
    btn_ok = new QPushButton(QStringLiteral("确定"), g_btns);
    btn_back = new QPushButton(QStringLiteral("取消"), g_btns);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    btn_back->setObjectName(QStringLiteral("btn_back"));
    for (QPushButton* button : {btn_ok, btn_back}) {
        button->setStyleSheet(ButtonStyle);
    }
}

void Tfrm_set::buildLayout() {
    GridPanelLayout1 = new PercentGridLayout(int(GridRows.size()), int(GridColumns.size()), this);
    GridPanelLayout1->setColumnWeights(GridColumns);
    GridPanelLayout1->setRowWeights(GridRows);

    // The caption in its cell, the control in the next column.
    for (const SettingRow& row : settings()) {
        // Labels take no keyboard focus, so making them after the controls leaves the Tab order as
        // it was.
        auto* caption = new QLabel(QString::fromUtf8(row.caption), this);
        caption->setAlignment(Qt::AlignCenter);
        GridPanelLayout1->addControl(caption, row.row, row.column);
        GridPanelLayout1->addControl(control(row), row.row, row.column + 1);
    }

    auto* buttons = new PercentGridLayout(1, int(ButtonColumns.size()), g_btns);
    buttons->setColumnWeights(ButtonColumns);
    buttons->setRowWeights({100.0});
    buttons->addControl(btn_ok, 0, OkColumn);
    buttons->addControl(btn_back, 0, BackColumn);
    // Spans all six columns, so the button weights divide the full width of the grid.
    GridPanelLayout1->addControl(g_btns, ButtonRow, 0, 1, int(GridColumns.size()));
}
