#pragma once

#include "RecordValues.h"

#include <QDialog>

#include <exception>
#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSqlQuery;
class QPushButton;
class QTabWidget;
class TEditDadoz;
class TfrCOP;
class TfrKartaStred;
class TfrMiestoNar;
class TfrObcanSR;
class TfrPrMeno;
class TfrRichEditButtons;
class TfrSkolyD;

// What the person cards share: the changed flag and its "Uložiť" button, the close rule, a load
// that failed closing the card at its first paint, the tabs shown by rule, the bottom line with
// the date of the last change and the age, Enter on the tab bars, Ctrl+I in the notes and F1.
//
// A card builds its controls (the upper person frames through buildUpperFrames(), PageControlKarta
// and frRichEditButtons, then the bottom line through buildBottomLine()), loads in FormShow() (setting m_close when the load failed) and
// checks and saves in RecordTest() and InsertOrUpdate(). Every change of an input calls zmena().
// The result is Accepted only when a changed card closed (saved, or the question answered No).
class CardDialog : public QDialog
{
    Q_OBJECT
public:
    CardDialog(QWidget *parent, bool editRight);

    // Upper frames.
    TfrPrMeno *frPrMeno1 = nullptr;
    TfrKartaStred *frKartaStred1 = nullptr;
    TfrMiestoNar *frMiestoNar1 = nullptr;
    TfrObcanSR *frObcanSR1 = nullptr;
    TfrCOP *frCOP1 = nullptr;

    QTabWidget *PageControlKarta = nullptr;
    TfrRichEditButtons *frRichEditButtons = nullptr;
    QLabel *Label1 = nullptr;
    TEditDadoz *EditDadozDatZmeny = nullptr;
    QLabel *lblVek = nullptr;
    TEditDadoz *editDadozVek = nullptr;
    QPushButton *btnUloz = nullptr;
    QPushButton *btnKoniec = nullptr;

    bool editRight() const { return m_edit; }
    bool closeFlag() const { return m_close; }
    bool questionFlag() const { return m_question; }

    virtual void FormShow() = 0;
    virtual bool RecordTest() = 0;
    virtual bool InsertOrUpdate() = 0;
    bool FormCloseQuery();
    void btnUlozClick();
    void btnKoniecClick();

    // "Titul Meno Priezvisko Titul" as the log lines name the person.
    QString celeMeno() const;

protected:
    QGridLayout *buildUpperFrames();
    QHBoxLayout *buildBottomLine();
    // The three notes of a row (Suhlas, ZaznamO, PoznI; all false: PoznI only), each emptied first.
    void nacitajPoznamky(const QSqlQuery &q, bool all);
    // A write of the card: the log line, the call and its outcome; a database error is shown and
    // completes the log line, and false keeps the card open. A write refused because another user
    // changed the record since it was read keeps the clerk's entries and offers to read the record
    // again (nacitajZnova()) instead of the error box.
    bool zapisSLogom(const QString &logLine, const std::function<void()> &call);
    // Reads the record again in place of what the clerk typed, with its current versions: every
    // input is emptied (the loads fill some only when the record has a value), then FormShow()
    // runs again; a record that is gone closes the card as a failed load does.
    void nacitajZnova();
    // The help page of the card's kind (F1).
    void setHelpKeyword(const QString &keyword);
    // A load that failed: the message in an error box; a database error also ends the log line
    // after "...(sp:<what>) ".
    void loadFailed(const std::exception &error, const QString &what);
    // When the typed birth number differs from the stored one (rc1, rc2), asks whether to change
    // it: Cancel focuses RC1 and gives false; No puts the stored number back.
    bool potvrdZmenuRC(const QString &rc1, const QString &rc2);
    void zmena();
    void closeWith(int code);
    virtual void beforeClose() {}
    void setPageShown(QWidget *page, bool shown);
    bool pageShown(QWidget *page) const;
    void showPage(QWidget *page);
    // The age on the death date when it lies before today, else today; an empty or invalid birth
    // date shows none.
    void nastavVek(const QString &datNar, const QString &datUmr);
    // The schools frame takes the card's person as its pupil and edit right; show reads its rows.
    void nastavZiaka(TfrSkolyD *skoly, const QString &rc1, const QString &rc2, bool show = true);
    // The notes frame: a stay abroad keeps only the general note, the others open on the consent.
    void nastavPoznamky(bool pobytVZahranici);

    // A group box with a caption around one input.
    static QWidget *captioned(const QString &caption, QWidget *content);
    // The year of a date text; 1899 when it is empty or no date.
    static int rokDatumu(const QString &datum);
    // A year parameter; the current year when it holds no number.
    static int rokParametra(const QString &value);

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;

    bool m_edit = false;
    bool m_loading = false;
    bool m_shown = false;
    bool m_close = false;      // the load failed: the card closes at its first paint
    bool m_question = false;   // changed: closing asks "Uložiť prevedené zmeny ?"
    bool m_closing = false;
    QString m_helpKeyword;
    // The versions of the rows the save writes, as read with them (RowVersion): the person's row
    // and the row of the card's residence or archive table; empty when the row was not there.
    QString m_verOsoby, m_verZaznam;
};
