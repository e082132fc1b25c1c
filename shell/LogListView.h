#pragma once

#include <QListView>

// The list view of the log: fixed-height lines drawn from the top-left corner, a horizontal
// scroll range as wide as the widest line, and no lasting selection.
class LogListView : public QListView
{
    Q_OBJECT
public:
    explicit LogListView(QWidget *parent = nullptr);

    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);
    int horizontalExtent() const { return m_extent; }
    void setHorizontalExtent(int width);

Q_SIGNALS:
    void resized();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_itemHeight = 13;
    int m_extent = 0;
};
