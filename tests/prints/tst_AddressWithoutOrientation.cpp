#include "EventsWiring.h"
#include "GridModel.h"
#include "ListCommands.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "PdfCheck.h"
#include "PrintAkcie.h"
#include "PrintsWiring.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "SchemaTestSupport.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfHlasenieZmien.h"
#include "TfKarta.h"
#include "TfPrihlaseniePP.h"
#include "TfPrihlasenieTP.h"
#include "TfTP.h"
#include "TfrAdresa.h"
#include "TfrAdresaPred.h"
#include "TfrDatum.h"
#include "TfrDatumPP.h"
#include "TfrSMDBGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// A house without an orientation number: the piece is missing, an empty text, through the
// wizards that read a previous address, the stored columns, the card and the overview print.
class tst_AddressWithoutOrientation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void moveWithinTheMunicipality();
    void temporaryStayContinued();

private:
    // Triggers the list's command and runs `check` on the wizard it opens.
    template <class Wizard> void launch(QAction *item, const std::function<void(Wizard &)> &check);
    QString value(const QString &sql) { return SchemaTestSupport::value(m_fixture->dm->RAConnection(), sql); }

    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {

const QString kKod = QStringLiteral("526384");

const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '526384'",
    "DELETE FROM okresy WHERE idokres = '996'",
    "INSERT INTO okresy(idokres, nazsks, nazpls, akr) VALUES ('996', 'Lehotský', 'Lehotský', 'LH')",
    "INSERT INTO obce(idobce, nazpls, idokres) VALUES ('526384', 'Dolná Lehota', '996')",
};

// Hlavná 12/3 and Hlavná 14 (no orientation number) in the part Centrum. Mrkva lives at Hlavná 14
// with permanent residence, Repa there with a temporary one.
const QStringList kRegister{
    "SET session_replication_role = replica",
    "INSERT INTO ocu(kodobce, idadresa) VALUES ('526384', 1)",
    "INSERT INTO castiobc(idcobce, nazcobce, trpor) VALUES ('0001', 'Centrum', 1)",
    "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
    "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, psc) VALUES"
    " (1, '526384', '0001', 12, '0001', 3, '03601'), (2, '526384', '0001', 14, '0001', NULL, '03601')",
    "INSERT INTO osoby(rc1, rc2, priezv, meno, datnar, pohlavie, rodstav, obcansr, svojpravny, tp, pp) VALUES"
    " ('800101', '1007', 'Mrkva', 'Ján', '1980-01-01', 'M', '1', true, true, true, false),"
    " ('705101', '1000', 'Repa', 'Lea', '1970-01-01', 'Z', '1', true, true, false, true)",
    "INSERT INTO tp(rc1, rc2, idadresa, tp_bez, datprihl, prvetp) VALUES ('800101', '1007', 2, false, '2000-01-01', true)",
    "INSERT INTO pp(rc1, rc2, idadresa, datprihl, pp_do, tp_obec) VALUES"
    " ('705101', '1000', 2, '2020-01-01', '2021-01-01', 'Žilina')",
    "SET session_replication_role = DEFAULT",
};

const QString kDnes = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

// The residents list of the kind, shown and standing on the person.
void showListOn(TfTP &list, const QString &kind, const QString &rc1)
{
    list.DruhPob = kind;
    list.show();
    QApplication::processEvents();
    GridModel *m = list.frSMDBGrid1->SMDBGridDataSource;
    list.frSMDBGrid1->SMDBGrid->setCurrentRow(m->locate({QStringLiteral("RC1")}, {rc1}, false));
}

} // namespace

void tst_AddressWithoutOrientation::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    m_dialogs = new RecordingDialogs;
    m_fixture = std::make_unique<MunicipalityFixture>(kKod, kCodeLists, kRegister);
    m_fixture->start();
    QDir root(m_root.path());
    QVERIFY(root.mkpath(QStringLiteral("DEFAULT/REPORT")));
    QVERIFY(QFile::copy(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/hlasenie-stahov.pts"),
                        root.filePath(QStringLiteral("DEFAULT/REPORT/hlasenie-stahov.pts"))));
    fDM->sestava()->setRoot(m_root.path());
    TfDM *dm = m_fixture->dm;
    dm->DetailId = kKod;
    dm->DetailNazov = QStringLiteral("Dolná Lehota");
    dm->DetailStatut = QStringLiteral("Obec");
    dm->DetailEdit = true;
    dm->Obyv512_Od = QStringLiteral("2012");
    ListCommands::clear();
    // The program's own wiring, as apps/Lindar/main.cpp runs it.
    EventsWiring::install({});
    PrintsWiring::install();
}

void tst_AddressWithoutOrientation::cleanupTestCase()
{
    ModalRunner::setHook({});
    ListCommands::clear();
    m_fixture.reset();
    delete m_dialogs;
}

void tst_AddressWithoutOrientation::init()
{
    m_dialogs->errors.clear();
    m_dialogs->warnings.clear();
    m_dialogs->answer = QMessageBox::Yes;
    fDM->btn_OK = false;
}

template <class Wizard> void tst_AddressWithoutOrientation::launch(QAction *item, const std::function<void(Wizard &)> &check)
{
    bool shown = false;
    ModalRunner::setHook([&](QDialog *d) {
        if (auto *w = qobject_cast<Wizard *>(d)) {
            shown = true;
            w->show();
            QApplication::setActiveWindow(w);
            check(*w);
            w->hide();
        }
        return int(QDialog::Rejected);
    });
    item->trigger();
    ModalRunner::setHook({});
    QVERIFY(shown);
}

// "Sťahovanie v obci" of the residents list for a resident of Hlavná 14: the previous address
// shows no orientation number, none is stored, the card shows none and the overview of moves
// prints "Hlavná (14)".
void tst_AddressWithoutOrientation::moveWithinTheMunicipality()
{
    TfTP list;
    showListOn(list, QStringLiteral("TP"), QStringLiteral("800101"));
    QVERIFY(list.mnuStahObci->isVisible());

    launch<TfPrihlasenieTP>(list.mnuStahObci, [&](TfPrihlasenieTP &w) {
        QCOMPARE(w.currentIndex(), 1);
        w.frDatum1->EditDadozDatum->setText(kDnes);
        w.button(WizardBase::NextButton)->click();
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(w.pageWidget(w.currentIndex()), w.JvWzrdIntrPageAdresaPred);
        const TfrAdresaPred *pred = w.frAdresaPred1;
        QCOMPARE(pred->EditDadozNazUlica->text(), QStringLiteral("Hlavná"));
        QCOMPARE(pred->EditDadozCisDomu->text(), QStringLiteral("14"));
        QCOMPARE(pred->EditDadozCisOrien->text(), QString());
        w.button(WizardBase::NextButton)->click();
        QCOMPARE(w.pageWidget(w.currentIndex()), w.JvWzrdIntrPageAdresa);
        TfrAdresa *a = w.frAdresa1;
        a->AComboBoxNazUlica->setCurrentIndex(a->AComboBoxNazUlica->findText(QStringLiteral("Hlavná")));
        a->AComboBoxCObce->setCurrentIndex(a->AComboBoxCObce->findText(QStringLiteral("Centrum")));
        a->EditDadozCisDomu->setText(QStringLiteral("12"));
        a->EditDadozCisOrien->setText(QStringLiteral("3"));
        for (int i = 0; i < 10 && w.pageWidget(w.currentIndex()) != w.JvWzrdIntrPageKoniec; ++i)
            w.button(WizardBase::NextButton)->click();
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(w.pageWidget(w.currentIndex()), w.JvWzrdIntrPageKoniec);
    });
    QCOMPARE(value(QStringLiteral("SELECT idadresa || '|' || coalesce(prtp_ulica, '?') || '|' || coalesce(prtp_cisdomu, '?')"
                                  " || '|' || coalesce(btrim(prtp_cisorien), 'NULL') FROM tp WHERE rc1 = '800101'")),
             QStringLiteral("1|Hlavná|14|NULL"));

    TfKarta karta(nullptr, false);
    karta.RC1 = QStringLiteral("800101");
    karta.RC2 = QStringLiteral("1007");
    karta.From = QStringLiteral("TP");
    karta.show();
    QApplication::processEvents();
    QCOMPARE(karta.frAdresaPred1->EditDadozCisDomu->text(), QStringLiteral("14"));
    QCOMPARE(karta.frAdresaPred1->EditDadozCisOrien->text(), QString());
    karta.close();

    // "Tlačové zostavy > Prehľad zmien", tab "Sťahovanie v obci", read back from the PDF.
    TfHlasenieZmien form;
    form.show();
    form.pgcZmeny->setCurrentIndex(1);
    form.frDatumOd->EditDadozDatum->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
    form.frDatumDo->EditDadozDatum->setText(kDnes);
    QVERIFY(form.PripravSestavu());
    const QString pdf = m_root.filePath(QStringLiteral("stahovanie.pdf"));
    ReportPainter::exportPdf(*fDM->sestava()->prepareLayout(), pdf);
    const QString text = PdfCheck::flat(pdf);
    QVERIFY2(text.contains(QStringLiteral("Mrkva Ján")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Hlavná (14)")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral(" 0 ")), qPrintable(text));
}

// "Predĺženie PP" of the temporary residents: the continued stay's address, at Hlavná 14, keeps
// its orientation number empty.
void tst_AddressWithoutOrientation::temporaryStayContinued()
{
    TfTP list;
    showListOn(list, QStringLiteral("PP"), QStringLiteral("705101"));
    QVERIFY(list.mnuPredlzPP->isVisible());

    launch<TfPrihlaseniePP>(list.mnuPredlzPP, [&](TfPrihlaseniePP &w) {
        w.frDatumPP1->frDatum1->EditDadozDatum->setText(kDnes);
        w.button(WizardBase::NextButton)->click();
        QCOMPARE(m_dialogs->errors, QStringList());
        QCOMPARE(w.frAdresa1->EditDadozCisDomu->text(), QStringLiteral("14"));
        QCOMPARE(w.frAdresa1->EditDadozCisOrien->text(), QString());
    });
}

QTEST_MAIN(tst_AddressWithoutOrientation)
#include "tst_AddressWithoutOrientation.moc"
