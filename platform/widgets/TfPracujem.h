#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

// A small modeless window that long work shows and updates: set lblPopis, call KresliLabel.
class TfPracujem : public QDialog
{
    Q_OBJECT
public:
    explicit TfPracujem(QWidget *parent = nullptr);

    QLabel *LabelPopis;
    QPushButton *btnStop;   // hidden and disabled; it has no action
    QString lblPopis;

    // Shows the text; shows the window when hidden and paints it at once.
    void KresliLabel();
};
