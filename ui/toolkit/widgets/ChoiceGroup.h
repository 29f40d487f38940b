// A row of radio choices side by side, without title or background.
#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;

namespace toolkit {

class ChoiceGroup : public QWidget {
    Q_OBJECT
public:
    explicit ChoiceGroup(const QStringList& choices, QWidget* parent = nullptr);

    int choiceCount() const;
    // Index of the checked choice; -1 when none is.
    int selectedIndex() const;
    void setSelectedIndex(int index);

private:
    QButtonGroup* m_group;
};

}  // namespace toolkit
