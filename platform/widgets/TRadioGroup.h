#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A captioned group of radio buttons, one column, chosen by item index (-1 none), as forms choose
// a kind ("Druh prihlásenia"). itemIndexChanged() when the clerk or a caller changes the choice.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TRadioGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton *item(int index) const { return m_items.value(index); }
    int count() const { return int(m_items.size()); }

Q_SIGNALS:
    void itemIndexChanged(int index);

private:
    QButtonGroup *m_group = nullptr;
    QList<QRadioButton *> m_items;
};
