#pragma once

#include "SaveCloseDialog.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QLabel;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QPushButton;
class QWidget;

// The picture editor: keeps one picture that prints place on their forms (the stamp, the mayor's
// signature, a notice background) at nazov_suboru under the installation root. The user loads a
// BMP or JPEG, views it whole or at its own size, changes its size and resolution, erases it and
// saves it; the file is always written as JPEG. Loads, saves and deletions are logged.
class TfObrazok : public SaveCloseDialog
{
    Q_OBJECT
public:
    explicit TfObrazok(QWidget *parent = nullptr);
    ~TfObrazok() override;

    // The picture's path relative to the installation root ("REPORT\\peciatka_obce.jpg").
    QString nazov_suboru;

    enum { ImgNone = 0, ImgBitmap = 1, ImgJpeg = 2 };

    QScrollArea *ScrollBox1;
    QLabel *img4View;
    QLabel *LabelInfo;
    QWidget *pnlPodRG;
    QRadioButton *rbCely;
    QRadioButton *rbOrig;
    QToolButton *btnLoad;
    QToolButton *btnErase;
    QToolButton *btnImageInfo;
    QPushButton *btnSave;
    QPushButton *btnKoniec;

    // The open dialog's filter.
    static const QString PictureFilter;

    // The absolute path of nazov_suboru.
    QString filePath() const;
    // Loads a picture file (logged); false after an error, which leaves the editor empty.
    bool LoadFile(const QString &path);
    void btnLoadClick();
    void btnEraseClick();
    void btnImageInfoClick();
    // Sets the picture's size and resolution as the information dialog returned them.
    void applyInfo(int horzDpi, int width, int height);

    bool Dotaz() const { return m_dotaz; }
    int Typ_Img() const { return m_typ; }
    int Velkost_Img() const { return m_velkost; }
    int FHorzDPIOrig() const { return m_dpi; }
    const QImage &picture() const { return m_img1; }
    // "bez kompresie", or "JPEG, quality: n" for a JPEG.
    QString kompresia() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool saveRecord() override;

private:
    void buildUi();
    // The view mode is kept in Lindar.ini for the next opening.
    void writeViewMode() const;
    // Completes the save's log line; a failure is shown and keeps the editor open.
    bool saveFinished(const QString &error, const QString &shownPath);
    void clearPicture();
    void setDotaz(bool changed);
    void refreshButtons();
    void showPreview();
    void fitWindowToPreview();
    void layOut();
    void setViewMode(int mode);
    QRect workArea() const;
    // The box "Celý obrázok" fits a picture into, and whether the picture is larger than it (the
    // two view modes then differ).
    QSize fitBox() const;
    bool exceedsFitBox() const;

    QImage m_img1;
    QByteArray m_bytes;          // the file as loaded, written back unchanged while untouched
    bool m_untouched = false;
    bool m_dotaz = false;
    int m_typ = ImgNone;
    int m_velkost = 0;
    int m_dpi = 0;
    bool m_shown = false;
};

// Opens the editor modally over owner for one picture file.
void ShowObrazok(QWidget *owner, const QString &caption, const QString &nazovSuboru, const QIcon &icon = {});
