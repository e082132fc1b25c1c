#pragma once

#include "MatrikaRiadok.h"

#include <QDialog>

#include <memory>

class QAction;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class RowSetData;
class TAComboBox;
class TEditDadoz;
class TfrDatum;

// The common body of the registry documents (birth, death and marriage certificate and their
// notifications): the print choice, number and date, the register references, the registrar's
// name kept in [Matrika] Matrikar of Lindar.ini, the note, and the print of one row held in
// memory through the report object. A form adds its person blocks under the register group and
// names its columns, checks and fourth parameter.
class TfMatrikaDoklad : public QDialog
{
    Q_OBJECT
public:
    struct Popis
    {
        QString caption;        // the window's caption
        QStringList volby;      // print choices: the certificate, the notification
        QStringList sablony;    // their templates
        QString kniha;          // "narodení", "úmrtí", "manželstiev"
    };
    TfMatrikaDoklad(const Popis &popis, QWidget *parent = nullptr);

    TAComboBox *AComboBoxZostava = nullptr;
    QFrame *PanelCislo = nullptr;
    TEditDadoz *EditDadozCislo = nullptr;
    TfrDatum *frDatum1 = nullptr;             // "Dňa:"
    QGroupBox *GroupBoxKniha = nullptr;
    TEditDadoz *EditDadozZvazok = nullptr;
    TEditDadoz *EditDadozRocnik = nullptr;
    TEditDadoz *EditDadozStrana = nullptr;
    TEditDadoz *EditDadozPorC = nullptr;
    TEditDadoz *EditDadozMatrikar = nullptr;
    QPlainTextEdit *MemoPoznamka = nullptr;
    QLabel *PanelPredloha = nullptr;
    QToolButton *btnSablona = nullptr;        // "&Predloha"
    QMenu *PopupMenuBtn = nullptr;
    QAction *mnuUpravaSablony = nullptr;
    QAction *mnuOriginal = nullptr;
    QPushButton *btnPreview = nullptr;        // "&Tlačivo /ukážka/"

    void NastavZostavu();
    void NastavTlacidla();
    // Checks, the row and the parameters; Stop when the print must not go on.
    void PripravSestavu(bool &Stop);
    void btnPreviewClick();
    void mnuUpravaSablonyClick();
    void mnuOriginalClick();
    void LoadIni();
    void SaveIni();
    void DoplnMiesto(TEditDadoz *edit);
    QString sablona() const;   // the template of the current choice

    // The row of the last preparation (none before it or after a template edit).
    std::shared_ptr<RowSetData> riadok() const { return m_riadok; }
    static bool busy(const TfMatrikaDoklad &form) { return form.busyFlag(); }

protected:
    QVBoxLayout *telo() const { return m_telo; }
    // An edit of the form: its limit, entry and exit colouring.
    TEditDadoz *edit(int limit, QWidget *parent = nullptr);
    TfrDatum *datum(const QString &caption, QWidget *parent = nullptr);
    // "Doplniť \"<municipality>\"" on the edit's context menu.
    QAction *doplnMenu(TEditDadoz *edit);

    virtual bool &busyFlag() const = 0;
    virtual QList<MatrikaRiadok::Stlpec> stlpce() const = 0;
    virtual QHash<QString, QString> texty() const = 0;
    // The form's own checks in their order.
    virtual void kontroly(bool &Stop) = 0;
    virtual QString datumParametra4() const = 0;
    // At the end of the first show.
    virtual void naZobrazenie() {}
    // The texts every form prints alike.
    QHash<QString, QString> spolocneTexty() const;
    static void testDatum(TfrDatum *frame, bool &Stop);

    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildUi();
    void upravMemo();
    template <typename Action> void akcia(Action action);

    Popis m_popis;
    QVBoxLayout *m_telo = nullptr;
    QList<QAction *> m_doplnAkcie;
    std::shared_ptr<RowSetData> m_riadok;
    bool m_shown = false;
};
