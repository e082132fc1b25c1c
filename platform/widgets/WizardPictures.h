#pragma once

#include <QWidget>

// The pictures every wizard of the suite shows: the tall watermark on the welcome page, the thin
// blue line under the header, and the village at the foot of the welcome page. They are painted,
// so they scale with the window and need no image files.
class TfrWizardWatermark : public QWidget
{
    Q_OBJECT
public:
    explicit TfrWizardWatermark(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {164, 314}; }

protected:
    void paintEvent(QPaintEvent *) override;
};

class TfrWizardModraCiara : public QWidget
{
    Q_OBJECT
public:
    explicit TfrWizardModraCiara(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {400, 3}; }

protected:
    void paintEvent(QPaintEvent *) override;
};

class TfrWizardDedina : public QWidget
{
    Q_OBJECT
public:
    explicit TfrWizardDedina(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {320, 60}; }

protected:
    void paintEvent(QPaintEvent *) override;
};

// The 60 by 60 picture at the top right of the event wizards' interior pages: a house on a green
// hill under the sky of the watermark.
class TfrWizardObrazok : public QWidget
{
    Q_OBJECT
public:
    explicit TfrWizardObrazok(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {60, 60}; }

protected:
    void paintEvent(QPaintEvent *) override;
};

// 16-pixel status pictures of a step: a green tick and a red cross.
namespace WizardIcons {
QPixmap tick();
QPixmap cross();
}
