/*
 * Lays out radio buttons in a row and gives each its list position as button-group id, so the
 * group's checked id serves directly as the selected index.
 */
#include "ui/toolkit/widgets/ChoiceGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace toolkit {

ChoiceGroup::ChoiceGroup(const QStringList& choices, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    for (int i = 0; i < choices.size(); ++i) {
        auto* choice = new QRadioButton(choices[i], this);
        m_group->addButton(choice, i);
        row->addWidget(choice, 1);
    }
}

int ChoiceGroup::choiceCount() const {
    return m_group->buttons().size();
}

int ChoiceGroup::selectedIndex() const {
    return m_group->checkedId();
}

void ChoiceGroup::setSelectedIndex(int index) {
    // An index without a button, -1 included, leaves the selection as it was, so this cannot clear
    // it.
    if (QAbstractButton* choice = m_group->button(index)) {
        choice->setChecked(true);
    }
}

}  // namespace toolkit
