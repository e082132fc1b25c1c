/*
 * Builds a captioned single column of radio buttons whose ids in the shared QButtonGroup equal
 * their list positions, so the group's checked id doubles as the item index. Toggles from the
 * group are filtered to the checked side and re-emitted as itemIndexChanged.
 */
#include "TRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        m_group->addButton(button, i);
        m_items.append(button);
        layout->addWidget(button);
    }
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT itemIndexChanged(id);
    });
}

int TRadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::setItemIndex(int index)
{
    // m_items.value returns null for -1 or any index past the end, so such an index clears every
    // button and itemIndex then returns -1.
    if (QRadioButton *button = m_items.value(index)) {
        button->setChecked(true);
        return;
    }
    // No choice: the group must let go of its checked button for a moment.
    m_group->setExclusive(false);
    for (QRadioButton *button : std::as_const(m_items))
        button->setChecked(false);
    m_group->setExclusive(true);
}
