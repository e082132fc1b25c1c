/*
 * Exercises the birth, death and marriage certificate forms over a municipality fixture built from
 * kCodeLists and registerRows, with the six report templates copied into the temporary root. Every
 * modal dialog passes through a ModalRunner hook. The default hook, answer, counts each preview,
 * keeps the row set the report prints from and rejects every dialog, while whileOpen installs a
 * hook that hands one form class to a check while it is shown and then restores answer. Tests read
 * the kept row through cell and the report's Parametry through fDM->sestava(). init clears the
 * recorded messages, the preview count and the row before each test, and cleanup removes the
 * birth-number picker hook.
 */
#include "BirthNumberPicker.h"
#include "IniFile.h"
#include "Installation.h"
#include "MatrikaDoklady.h"
#include "MatrikaRiadok.h"
#include "ModalRunner.h"
#include "MunicipalityFixture.h"
#include "PdfCheck.h"
#include "ReportData.h"
#include "ReportPainter.h"
#include "ReportPreviewDialog.h"
#include "Sestava.h"
#include "TAComboBox.h"
#include "TEditDadoz.h"
#include "TestSupport.h"
#include "TfDM.h"
#include "TfRodList.h"
#include "TfSobasList.h"
#include "TfUmrList.h"
#include "TfrDatum.h"
#include "TfrRCDadoz.h"
#include "ZqFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The birth, death and marriage certificates and notifications over a municipality made by the
// creators' own run: the pre-fill from the register and the archive, the checks before a print,
// the printed row and parameters, and the six templates.
class tst_MatrikaDoklady : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void row();
    void addressLines_data();
    void addressLines();
    void birthPrefill();
    void birthPrint();
    void birthChecks();
    void registrar();
    void deathPrefill_data();
    void deathPrefill();
    void marriage();
    void marriageContradictions();
    void marriagePicker();
    void templates();

private:
    QVariant cell(const QString &column) const;
    int answer(QDialog *dialog);
    // Shows the form of an entry function and hands it to check while it is open.
    template <typename Form> void whileOpen(const std::function<void()> &open, const std::function<void(Form &)> &check);

    QTemporaryDir m_root;
    std::unique_ptr<MunicipalityFixture> m_fixture;
    RecordingDialogs *m_dialogs = nullptr;
    // Number of previews opened in the current test; init sets it back to zero.
    int m_previews = 0;
    // Row set of the last preview. It stays null until a preview opens, and init resets it.
    std::shared_ptr<RowSetData> m_row;
};

namespace {

// Passed to the fixture as its code-list statements; the DELETE clears the id so the INSERT cannot
// collide.
const QStringList kCodeLists{
    "DELETE FROM obce WHERE idobce = '526382'",
    "INSERT INTO obce(idobce, nazpls) VALUES ('526382', 'Dolná Ves')",
};

// Address 1 Hlavná 12/3A, 2 the office without a street, 3 house 12 in the part Záhumnie without
// streets. A child with both parents in the register (the father's citizenship Slovak although a
// state is stored, the mother's a state), a child whose father is not in the register, a married
// woman whose husband is stored as a woman, the deceased in each kind of residence and the archive.
QStringList registerRows()
{
    // The statements run between replica and DEFAULT, so PostgreSQL skips triggers and foreign-key
    // checks while rows that point at each other go in in any order.
    return {
        "SET session_replication_role = replica",
        "INSERT INTO ocu(kodobce, idadresa) VALUES ('526382', 2)",
        "INSERT INTO castiobc(idcobce, nazcobce) VALUES ('0001', 'Dolná Ves'), ('0002', 'Záhumnie')",
        "INSERT INTO ulice(idulica, nazulica, idcobce) VALUES ('0001', 'Hlavná', '0001')",
        "INSERT INTO adresy(idadresa, idobce, idcobce, cisdomu, idulice, cisorien, cisorienzn, psc, pcd) VALUES"
        " (1, '526382', '0001', 12, '0001', 3, 'A', '03699', '1'),"
        " (2, '526382', '0001', 1, NULL, NULL, NULL, '03699', '2'),"
        " (3, '526382', '0002', 12, NULL, NULL, NULL, '03699', '3')",
        "INSERT INTO osoby(rc1, rc2, titulpred, titulza, priezv, meno, rodeny, datnar, miestonar, pohlavie, rodstav,"
        " obcansr, statobc, manzrc1, manzrc2, manzpriezv, manzmeno, manzrodeny, manztitulpred, datzmrodstav,"
        " otecrc1, otecrc2, otecpriezv, otecmeno, otectitulpred, otectitulza, matkarc1, matkarc2, matkapriezv,"
        " matkameno, matkarodena, tp, pp, zp) VALUES"
        " ('150101', '1006', NULL, NULL, 'Malý', 'Peter', NULL, '2015-01-01', 'Martin', 'M', '0', true, NULL,"
        "  NULL, NULL, NULL, NULL, NULL, NULL, NULL, '800101', '1007', 'Malý', 'Ján', 'Ing.', 'PhD.', '855101',"
        "  '1007', 'Malá', 'Jana', 'Veselá', true, false, false),"
        " ('150102', '1005', NULL, NULL, 'Horný', 'Adam', NULL, '2015-01-02', 'Martin', 'M', '0', true, NULL,"
        "  NULL, NULL, NULL, NULL, NULL, NULL, NULL, '700101', '1006', 'Horný', 'Karol', NULL, NULL, NULL, NULL,"
        "  NULL, NULL, NULL, true, false, false),"
        " ('800101', '1007', 'Ing.', 'PhD.', 'Malý', 'Ján', 'Malý', '1980-01-01', 'Žilina', 'M', '2', true,"
        "  'Česká republika', '855101', '1007', 'Malá', 'Jana', 'Veselá', NULL, '2010-06-12', NULL, NULL, 'Malý',"
        "  'Jozef', NULL, NULL, NULL, NULL, 'Malá', 'Mária', 'Kováčová', true, false, false),"
        " ('855101', '1007', NULL, NULL, 'Malá', 'Jana', 'Veselá', '1985-01-01', 'Brno', 'Z', '2', NULL,"
        "  'Česká republika', '800101', '1007', 'Malý', 'Ján', 'Malý', 'Ing.', '2010-06-12', NULL, NULL, 'Veselý',"
        "  'Karol', NULL, NULL, NULL, NULL, 'Veselá', 'Eva', 'Hrubá', true, false, false),"
        " ('655101', '1005', NULL, NULL, 'Biela', 'Oľga', 'Čierna', '1965-01-01', 'Nitra', 'Z', '5', true, NULL,"
        "  '650101', '1000', 'Biely', 'Ivan', 'Biely', NULL, '1990-05-05', NULL, NULL, NULL, NULL, NULL, NULL,"
        "  NULL, NULL, NULL, NULL, NULL, true, false, false),"
        " ('650101', '1000', NULL, NULL, 'Biely', 'Ivan', 'Biely', '1965-01-01', 'Nitra', 'Z', '2', true, NULL,"
        "  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
        "  NULL, true, false, false),"
        " ('600101', '1005', NULL, NULL, 'Starý', 'Jozef', NULL, '1960-01-01', 'Martin', 'M', '1', true, NULL,"
        "  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
        "  NULL, true, false, false),"
        " ('550101', '1010', NULL, NULL, 'Dlhý', 'Pavol', NULL, '1955-01-01', 'Martin', 'M', '1', true, NULL,"
        "  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
        "  NULL, true, false, false),"
        " ('905101', '1002', NULL, NULL, 'Krátka', 'Zuzana', NULL, '1990-01-01', 'Martin', 'Z', '1', true, NULL,"
        "  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
        "  NULL, true, false, false),"
        " ('705101', '1000', NULL, NULL, 'Novotná', 'Lea', NULL, '1970-01-01', 'Wien', 'Z', '1', false, 'Rakúsko',"
        "  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
        "  NULL, false, true, false)",
        "INSERT INTO tp(rc1, rc2, idadresa, tp_bez, datprihl) VALUES"
        " ('600101', '1005', 2, true, '2000-01-01'), ('550101', '1010', 1, false, '2000-01-01'),"
        " ('905101', '1002', 3, false, '2000-01-01')",
        "INSERT INTO pp(rc1, rc2, idadresa, datprihl, tp_obec, tp_cast, tp_ulica, tp_cisdomu, tp_cisorien, tp_stat,"
        " tp_zahr) VALUES ('705101', '1000', 1, '2020-01-01', 'Wien', 'Innere Stadt', 'Ringstraße', '12a', '3',"
        " 'Rakúsko', true)",
        "INSERT INTO vyradum(rc1, rc2, priezv, meno, titulpred, rodeny, datnar, miestonar, pohlavie, datumr,"
        " miestoumr, tp_bez, tp_obec, tp_cast, tp_ulica, tp_cisdomu, tp_cisorien, tp_cisorienzn) VALUES"
        " ('450101', '1009', 'Zelený', 'Emil', 'MUDr.', 'Zelený', '1945-01-01', 'Trnava', 'M', '2024-03-04',"
        "  'Martin', false, 'Dolná Ves', 'Dolná Ves', 'Nová', 45, 2, 'b')",
        "SET session_replication_role = DEFAULT",
    };
}

// The order matters to templates(): the first two are used with the birth form, the next two with
// the death form and the last two with the marriage form. The even entry of each pair is chosen at
// combo index 0 and the odd one at index 1.
const QStringList kTemplates{"rodny_list.pts", "ozn_narod.pts", "umrtny_list.pts",
                             "ozn_umrti.pts",  "sobasny_list.pts", "ozn_manz.pts"};

// Does nothing unless the keep-shots environment variable is set; otherwise it saves the window as
// a PNG named after name in that folder.
void keepShot(QWidget *window, const QString &name)
{
    if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOTS"))
        window->grab().save(QDir(qEnvironmentVariable("LINDAR_KEEP_SHOTS")).filePath(name + QStringLiteral(".png")));
}

QString text(const TEditDadoz *edit)
{
    return edit->text();
}

} // namespace

void tst_MatrikaDoklady::initTestCase()
{
    TestSupport::useFreshRoot(m_root);
    // The report folder is created first because QFile::copy does not create missing directories.
    QDir().mkpath(m_root.filePath(QStringLiteral("DEFAULT/REPORT")));
    // Each template is copied from the source tree's report folder. A failed copy stops the whole
    // run here, because later tests print with these files.
    for (const QString &name : kTemplates)
        QVERIFY(QFile::copy(QStringLiteral(LINDAR_SOURCE_DIR "/DEFAULT/REPORT/") + name,
                            m_root.filePath(QStringLiteral("DEFAULT/REPORT/")) + name));
    m_dialogs = new RecordingDialogs;
    // Uses the same municipality code as kCodeLists, so the fixture's office and its code-list row
    // agree.
    m_fixture = std::make_unique<MunicipalityFixture>(QStringLiteral("526382"), kCodeLists, registerRows());
    m_fixture->start();
    // Set after the fixture starts. birthPrint expects these three values as the report's first
    // three parameters.
    fDM->DetailStatut = QStringLiteral("Obec");
    fDM->DetailNazov = QStringLiteral("Dolná Ves");
    fDM->DetailNazovSkl = QStringLiteral("Dolnej Vsi");
}

void tst_MatrikaDoklady::cleanupTestCase()
{
    // The hook is emptied before the fixture and the dialogs go, since its lambda captures this
    // object.
    ModalRunner::setHook({});
    m_fixture.reset();
    delete m_dialogs;
}

void tst_MatrikaDoklady::init()
{
    m_dialogs->infos.clear();
    m_dialogs->warnings.clear();
    m_dialogs->errors.clear();
    m_previews = 0;
    m_row.reset();
    // Every test starts with answer as the hook; tests that replace it, such as birthPrint, leave
    // it to the next init to restore.
    ModalRunner::setHook([this](QDialog *dialog) { return answer(dialog); });
}

// The default hook, installed by init and restored by whileOpen. It never accepts a dialog, so any
// print or wizard stops at its first form.
int tst_MatrikaDoklady::answer(QDialog *dialog)
{
    // A preview counts and keeps the row it shows; any other form is closed.
    if (qobject_cast<ReportPreviewDialog *>(dialog)) {
        ++m_previews;
        // The cast yields null if the data source is not a RowSetData; cell then reports every
        // column as missing.
        m_row = std::dynamic_pointer_cast<RowSetData>(fDM->sestava()->dataSource());
    }
    return int(QDialog::Rejected);
}

void tst_MatrikaDoklady::cleanup()
{
    // Removes the picker hook marriagePicker installs, whose lambda captures that test's locals.
    BirthNumberPicker::install({});
}

QVariant tst_MatrikaDoklady::cell(const QString &column) const
{
    // Returns a marker text instead of failing, so a QCOMPARE shows which column was missing; for
    // example, with no preview, cell("Cislo") gives "<missing Cislo>". Only a set of exactly one
    // row is read.
    if (!m_row || m_row->rowCount() != 1 || m_row->column(column) < 0)
        return QStringLiteral("<missing %1>").arg(column);
    return m_row->value(0, m_row->column(column));
}

template <typename Form>
void tst_MatrikaDoklady::whileOpen(const std::function<void()> &open, const std::function<void(Form &)> &check)
{
    bool seen = false;
    // Dialogs of any other class fall back to answer, so a preview opened from inside check still
    // counts and keeps its row.
    ModalRunner::setHook([&](QDialog *dialog) {
        if (auto *form = qobject_cast<Form *>(dialog)) {
            seen = true;
            form->show();
            check(*form);
            form->hide();
            return int(QDialog::Rejected);
        }
        return answer(dialog);
    });
    open();
    // answer is restored right after open returns, because this hook captures seen and check by
    // reference.
    ModalRunner::setHook([this](QDialog *dialog) { return answer(dialog); });
    // Fails if open never showed a Form, which would otherwise let check go unrun without notice.
    QVERIFY(seen);
}

void tst_MatrikaDoklady::row()
{
    using MatrikaRiadok::Druh;
    // Ten characters longer than the 60 declared for MePr, to show the cut.
    const QString meno70 = QString(70, QLatin1Char('x'));
    // Each field is declared by name, kind and, where given, a length; the values are matched to
    // the fields by name.
    const auto data = MatrikaRiadok::riadok(
        {{"MePr", Druh::Text, 60}, {"DatNar", Druh::Datum}, {"Dna", Druh::Datum}, {"Pohlavie", Druh::Pohlavie, 1},
         {"Poznamka", Druh::Memo}},
        {{"MePr", meno70}, {"DatNar", "  "}, {"Dna", "05.03.2024"}, {"Pohlavie", ""}, {"Poznamka", "a\nb\nc"}});
    QCOMPARE(data->rowCount(), 1);
    QCOMPARE(data->columnNames(), (QStringList{"MePr", "DatNar", "Dna", "Pohlavie", "Poznamka"}));
    // Text is cut to its declared length: 70 characters in, the first 60 out.
    QCOMPARE(data->value(0, 0).toString(), meno70.left(60));
    // A date of blanks becomes null, not an invalid date.
    QVERIFY(data->value(0, 1).isNull());
    QCOMPARE(data->value(0, 2).toDate(), QDate(2024, 3, 5));
    // An empty sex value becomes null.
    QVERIFY(data->value(0, 3).isNull());
    QCOMPARE(data->value(0, 4).toString(), QStringLiteral("a\nb\nc"));
    // The parts are trimmed, and the empty fourth part adds no trailing space.
    QCOMPARE(MatrikaRiadok::celeMeno(" Ing. ", "Ján", " Malý ", ""), QStringLiteral("Ing. Ján Malý"));
}

void tst_MatrikaDoklady::addressLines_data()
{
    QTest::addColumn<QStringList>("parts");   // municipality, part, house, street, orientation
    QTest::addColumn<QString>("r1");
    QTest::addColumn<QString>("r2");
    // With every part empty, the first line falls back to the last argument passed to
    // NastavAdresu, and the second line stays empty.
    QTest::newRow("nothing") << QStringList{"", "", "", "", ""} << "Dolná Ves" << "";
    // Without a part or a street, the house number joins the municipality on the first line.
    QTest::newRow("house only") << QStringList{"Lúčky", "", "7", "", ""} << "Lúčky 7" << "";
    // A part without a street goes to the second line with the house number.
    QTest::newRow("part without streets") << QStringList{"Dolná Ves", "Záhumnie", "12", "", ""} << "Dolná Ves"
                                          << "Záhumnie 12";
    // With a street present, the part is dropped and the second line reads street, house, slash
    // and orientation.
    QTest::newRow("street, house, orientation") << QStringList{"Dolná Ves", "Stred", "12", "Hlavná", "3A"}
                                                << "Dolná Ves" << "Hlavná 12/3A";
    // Without a house number, the orientation number follows the street after a space, with no
    // slash.
    QTest::newRow("street and orientation") << QStringList{"Dolná Ves", "", "", "Hlavná", "3A"} << "Dolná Ves"
                                            << "Hlavná 3A";
    // Spaces around the parts are trimmed from both lines.
    QTest::newRow("street and house") << QStringList{" Dolná Ves ", "", "12 ", "Hlavná", ""} << "Dolná Ves"
                                      << "Hlavná 12";
}

void tst_MatrikaDoklady::addressLines()
{
    QFETCH(QStringList, parts);
    const auto a = MatrikaRiadok::NastavAdresu(parts[0], parts[1], parts[2], parts[3], parts[4], "Dolná Ves");
    QFETCH(QString, r1);
    QFETCH(QString, r2);
    QCOMPARE(a.r1, r1);
    QCOMPARE(a.r2, r2);
}

void tst_MatrikaDoklady::birthPrefill()
{
    {
        TfRodList form;
        form.RC1 = "150101";
        form.RC2 = "1006";
        form.show();
        // The caption carries the same municipality name the fixture and initTestCase use.
        QCOMPARE(form.GroupBoxKniha->title(), QStringLiteral("V knihe narodení matričného úradu Dolná Ves je zapísané"));
        QCOMPARE(form.mnuMNarod->text(), QStringLiteral("Doplniť \"Dolná Ves\""));
        // The issue date of a new form is today, in the form's dd.MM.yyyy format.
        QCOMPARE(form.frDatum1->EditDadozDatum->text(), QDate::currentDate().toString("dd.MM.yyyy"));
        QCOMPARE(text(form.EditDadozMeno) + "|" + text(form.EditDadozPriezv) + "|" + text(form.EditDadozMiestoNar)
                     + "|" + form.frRC1->EditDadozDatNar->text() + "|" + form.AComboBoxPohlavie->currentText(),
                 QStringLiteral("Peter|Malý|Martin|01.01.2015|mužské"));
        // The father is Slovak whatever state is stored; the mother without ObcanSR has her state.
        QCOMPARE(QStringList({text(form.Otec.MePr), text(form.Otec.Rod), form.Otec.DNar->EditDadozDatum->text(),
                              text(form.Otec.MiestoNar), text(form.Otec.StObcianstvo), text(form.Otec.RC1),
                              text(form.Otec.RC2)}),
                 QStringList({"Ing. Ján Malý PhD.", "", "01.01.1980", "Žilina", "Slovenská republika", "800101", "1007"}));
        QCOMPARE(QStringList({text(form.Matka.MePr), text(form.Matka.Rod), form.Matka.DNar->EditDadozDatum->text(),
                              text(form.Matka.MiestoNar), text(form.Matka.StObcianstvo)}),
                 QStringList({"Jana Malá", "Veselá", "01.01.1985", "Brno", "Česká republika"}));
        // The birth date is locked while a birth number is shown; birthChecks shows that it
        // unlocks once both parts are cleared.
        QVERIFY(!form.frRC1->EditDadozDatNar->isEnabled());
        keepShot(&form, QStringLiteral("rodny_list"));
    }
    {
        // A father outside the register: his name from the child's record, nothing else, no message.
        TfRodList form;
        form.RC1 = "150102";
        form.RC2 = "1005";
        form.show();
        QCOMPARE(text(form.Otec.MePr), QStringLiteral("Karol Horný"));
        QVERIFY(text(form.Otec.MiestoNar).isEmpty());
        QVERIFY(form.Otec.DNar->EditDadozDatum->text().isEmpty());
        QVERIFY(text(form.Otec.StObcianstvo).isEmpty());
    }
    {
        // A child outside the register opens with its number only.
        TfRodList form;
        form.RC1 = "150103";
        form.RC2 = "1004";
        form.show();
        QCOMPARE(form.frRC1->EditDadozRC1->text() + "/" + form.frRC1->EditDadozRC2->text(), QStringLiteral("150103/1004"));
        QVERIFY(text(form.EditDadozMeno).isEmpty());
        QVERIFY(text(form.Otec.MePr).isEmpty());
        // With no record, no sex is chosen, so the combo's index is -1.
        QCOMPARE(form.AComboBoxPohlavie->currentIndex(), -1);
    }
    // None of the three openings recorded an error or a warning.
    QVERIFY(m_dialogs->errors.isEmpty());
    QVERIFY(m_dialogs->warnings.isEmpty());
}

void tst_MatrikaDoklady::birthPrint()
{
    TfRodList form;
    form.RC1 = "150101";
    form.RC2 = "1006";
    form.show();
    // The template path is stored with a backslash separator, as the report name is compared in
    // templates() too.
    QCOMPARE(form.PanelPredloha->text(), QStringLiteral("REPORT\\rodny_list.pts"));
    form.EditDadozCislo->setText("I-123");
    form.MemoPoznamka->setPlainText("prvý\ndruhý");
    // The notification hides the number but still prints it.
    form.AComboBoxZostava->setCurrentIndex(1);
    QCOMPARE(form.PanelPredloha->text(), QStringLiteral("REPORT\\ozn_narod.pts"));
    QVERIFY(!form.EditDadozCislo->isEnabled());
    QCOMPARE(form.EditDadozCislo->text(), QStringLiteral("I-123"));
    // A name longer than its column (a composed name) is cut, and the print goes on.
    form.Otec.MePr->setMaxLength(100);
    // Seventy characters against the 60-character OtMePr column; the cut is checked at OtMePr
    // below.
    form.Otec.MePr->setText(QString(70, QLatin1Char('N')));

    // A second click while the preview is open is ignored.
    ModalRunner::setHook([&](QDialog *dialog) {
        if (qobject_cast<ReportPreviewDialog *>(dialog)) {
            ++m_previews;
            m_row = std::dynamic_pointer_cast<RowSetData>(fDM->sestava()->dataSource());
            form.btnPreviewClick();
        }
        return int(QDialog::Rejected);
    });
    form.btnPreview->click();
    // One preview means the nested click added none.
    QCOMPARE(m_previews, 1);
    // The busy state is released once the preview returns, so a later click can print again.
    QVERIFY(!TfMatrikaDoklad::busy(form));
    // The row's columns in the template's order; a renamed or moved column fails here.
    QCOMPARE(m_row->columnNames(),
             QStringList({"Cislo", "Zvazok", "Rocnik", "Strana", "PorC", "RC1", "RC2", "DatNar", "Pohlavie",
                          "MiestoNar", "Priezv", "Meno", "OtMePr", "OtRod", "OtDNar", "OtMiestoNar", "OtStObcianstvo",
                          "OtRC1", "OtRC2", "MaMePr", "MaRod", "MaDNar", "MaMiestoNar", "MaStObcianstvo", "MaRC1",
                          "MaRC2", "Matrikar", "Poznamka", "Dna"}));
    QCOMPARE(cell("Cislo").toString(), QStringLiteral("I-123"));
    QCOMPARE(cell("DatNar").toDate(), QDate(2015, 1, 1));
    QCOMPARE(cell("Pohlavie").toString(), QStringLiteral("M"));
    // The 70-character name arrives cut to its first 60 characters, and the print is not stopped.
    QCOMPARE(cell("OtMePr").toString(), QString(60, QLatin1Char('N')));
    QCOMPARE(cell("MaDNar").toDate(), QDate(1985, 1, 1));
    QCOMPARE(cell("Poznamka").toString(), QStringLiteral("prvý\ndruhý"));
    QCOMPARE(cell("Dna").toDate(), QDate::currentDate());
    // Parameters are the statute, the name, the name in the genitive and the birth date in words,
    // as set in initTestCase and in the child's record.
    QCOMPARE(fDM->sestava()->Parametry,
             QStringList({"Obec", "Dolná Ves", "Dolnej Vsi", ZqFunctions::DatumSlovom("01.01.2015")}));
    QVERIFY(fDM->sestava()->Parametry.at(3).contains(QStringLiteral("január")));
    QVERIFY(m_dialogs->errors.isEmpty());
}

void tst_MatrikaDoklady::birthChecks()
{
    TfRodList form;
    form.RC1 = "150101";
    form.RC2 = "1006";
    form.show();
    // Both parts cleared: the birth date is free for a typed date.
    form.frRC1->EditDadozRC1->clear();
    form.frRC1->EditDadozRC2->clear();
    // With both parts of the number empty, the date can be typed again.
    QVERIFY(form.frRC1->EditDadozDatNar->isEnabled());
    QVERIFY(!form.frRC1->EditDadozDatNar->isReadOnly());
    // Leaving an empty part is no error, and keeps a typed date.
    form.frRC1->EditDadozDatNar->setText("02.03.2015");
    form.frRC1->EditDadozRC1->setFocus();
    // Tabbing out of the empty first part must leave the typed date and record no error.
    QTest::keyClick(form.frRC1->EditDadozRC1, Qt::Key_Tab);
    QCOMPARE(form.frRC1->EditDadozDatNar->text(), QStringLiteral("02.03.2015"));
    QVERIFY(m_dialogs->errors.isEmpty());

    // 31 February is not a date, so the print stops before any preview.
    form.frRC1->EditDadozDatNar->setText("31.02.2020");
    form.btnPreviewClick();
    QCOMPARE(m_previews, 0);
    // Exactly one error, whose text starts with the rejected date in quotes.
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.first().startsWith(QStringLiteral("\"31.02.2020\" je neplatný dátum.")),
             qPrintable(m_dialogs->errors.first()));
    // The failed check releases the busy state, so the next click can go on.
    QVERIFY(!TfMatrikaDoklad::busy(form));

    // Without a birth date the fourth parameter is the blank text.
    form.frRC1->EditDadozDatNar->clear();
    form.btnPreviewClick();
    QCOMPARE(m_previews, 1);
    // value(3) yields an empty string when the fourth parameter is blank.
    QCOMPARE(fDM->sestava()->Parametry.value(3), QString());
    // The row keeps the date null and the cleared number empty.
    QVERIFY(cell("DatNar").isNull());
    QVERIFY(cell("RC1").toString().isEmpty());

    // A wrong number stops the print with the frame's message; so does a wrong date of a frame.
    m_dialogs->errors.clear();
    form.frRC1->EditDadozRC1->setText("151301");
    form.frRC1->EditDadozRC2->setText("1000");
    form.btnPreviewClick();
    // The count is still 1 from the earlier print, so no new preview opened.
    QCOMPARE(m_previews, 1);
    QCOMPARE(m_dialogs->errors.size(), 1);
    form.frRC1->EditDadozRC1->setText("150101");
    form.frRC1->EditDadozRC2->setText("1006");
    // 30 February in the father's date frame, checked the same way as the number.
    form.Otec.DNar->EditDadozDatum->setText("30.02.1980");
    m_dialogs->errors.clear();
    form.btnPreviewClick();
    QCOMPARE(m_previews, 1);
    QCOMPARE(m_dialogs->errors.size(), 1);
}

void tst_MatrikaDoklady::registrar()
{
    // Reads the stored registrar name from the installation's ini file, section Matrika, key
    // Matrikar.
    const auto stored = [] {
        IniFile ini(Installation::lindarIni());
        ini.load();
        return ini.value("Matrika", "Matrikar");
    };
    {
        TfUmrList form;
        form.show();
        form.EditDadozMatrikar->setText("Mgr. Anna Nová");
        // Closing with reject still stores the typed name, as the comparison after this block
        // shows.
        form.reject();
    }
    QCOMPARE(stored(), QStringLiteral("Mgr. Anna Nová"));
    {
        // Shared by the three forms; an empty edit keeps the stored name.
        TfSobasList form;
        // A new form reads the stored name when it is constructed, before it is shown.
        QCOMPARE(form.EditDadozMatrikar->text(), QStringLiteral("Mgr. Anna Nová"));
        form.show();
        form.EditDadozMatrikar->clear();
        form.reject();
    }
    QCOMPARE(stored(), QStringLiteral("Mgr. Anna Nová"));
}

void tst_MatrikaDoklady::deathPrefill_data()
{
    QTest::addColumn<QString>("rc");
    // The source is passed as an int and cast back to MatrikaDoklady::Zdroj in the test.
    QTest::addColumn<int>("zdroj");
    QTest::addColumn<QStringList>("shown");   // name, birth date, r1, r2
    using Z = MatrikaDoklady::Zdroj;
    // The tp row points at address 2, which has no street, so only the municipality shows and the
    // second line is empty.
    QTest::newRow("without address") << "600101/1005" << int(Z::TP)
                                     << QStringList{"Jozef Starý", "01.01.1960", "Dolná Ves", ""};
    // Address 1 gives street Hlavná, house 12 and orientation 3 with letter A.
    QTest::newRow("street") << "550101/1010" << int(Z::TP)
                            << QStringList{"Pavol Dlhý", "01.01.1955", "Dolná Ves", "Hlavná 12/3A"};
    // Address 3 lies in the part Záhumnie, which has no streets, so the part and house form the
    // second line.
    QTest::newRow("part without streets") << "905101/1002" << int(Z::TP)
                                          << QStringList{"Zuzana Krátka", "01.01.1990", "Dolná Ves", "Záhumnie 12"};
    // The temporary resident's address comes from the tp_ fields of her pp row: Wien, and
    // Ringstraße 12a/3.
    QTest::newRow("temporary residence") << "705101/1000" << int(Z::PP)
                                         << QStringList{"Lea Novotná", "01.01.1970", "Wien", "Ringstraße 12a/3"};
    // The archive row gives the titled name and Nová 45/2b, built from house 45, orientation 2 and
    // letter b.
    QTest::newRow("archive") << "450101/1009" << int(Z::Archiv)
                             << QStringList{"MUDr. Emil Zelený", "01.01.1945", "Dolná Ves", "Nová 45/2b"};
}

void tst_MatrikaDoklady::deathPrefill()
{
    QFETCH(QString, rc);
    QFETCH(int, zdroj);
    QFETCH(QStringList, shown);
    whileOpen<TfUmrList>(
        [&] { MatrikaDoklady::UmrtnyList(rc.left(6), rc.mid(7), MatrikaDoklady::Zdroj(zdroj)); },
        [&](TfUmrList &form) {
            QCOMPARE(QStringList({text(form.EditDadozMePr), form.frRC1->EditDadozDatNar->text(),
                                  text(form.EditDadozAdrR1), text(form.EditDadozAdrR2)}),
                     shown);
            QCOMPARE(form.frRC1->EditDadozRC1->text() + "/" + form.frRC1->EditDadozRC2->text(), rc);
            QCOMPARE(form.GroupBoxKniha->title(), QStringLiteral("V knihe úmrtí matričného úradu Dolná Ves je zapísané"));
            if (zdroj == int(MatrikaDoklady::Zdroj::Archiv)) {
                QCOMPARE(form.frDatumUmr->EditDadozDatum->text(), QStringLiteral("04.03.2024"));
                QCOMPARE(text(form.EditDadozMiestoUmr), QStringLiteral("Martin"));
                QCOMPARE(text(form.EditDadozRodeny), QStringLiteral("Zelený"));
                keepShot(&form, QStringLiteral("umrtny_list"));
                // The preview opened here passes through answer, so cell reads the archive row.
                form.btnPreviewClick();
                QCOMPARE(fDM->sestava()->Parametry.value(3), ZqFunctions::DatumSlovom("04.03.2024"));
                QCOMPARE(cell("AdrR2").toString(), QStringLiteral("Nová 45/2b"));
                QCOMPARE(cell("Pohlavie").toString(), QStringLiteral("M"));
                QCOMPARE(cell("DatUmr").toDate(), QDate(2024, 3, 4));
            }
        });
    QVERIFY(m_dialogs->errors.isEmpty());
    // After the form closes, the data module's current person is the one the certificate was for.
    QCOMPARE(fDM->Current_RC1 + "/" + fDM->Current_RC2, rc);
}

void tst_MatrikaDoklady::marriage()
{
    // The married woman: her block from her record, her husband's from her spouse data and then
    // from his own record with his parents; the marriage date from her record.
    whileOpen<TfSobasList>([] { MatrikaDoklady::SobasnyList("855101", "1007"); }, [&](TfSobasList &form) {
        // The bride's block comes from the record the entry function was given.
        QCOMPARE(form.frRCNevesta->EditDadozRC1->text(), QStringLiteral("855101"));
        QCOMPARE(QStringList({text(form.Nevesta.MePr), text(form.Nevesta.Rodeny), form.frRCNevesta->EditDadozDatNar->text(),
                              text(form.Nevesta.MiestoNar), form.Nevesta.RodStav->currentText(),
                              text(form.Nevesta.OtMePr), text(form.Nevesta.MaMePr), text(form.Nevesta.MaRod)}),
                 QStringList({"Jana Malá", "Veselá", "01.01.1985", "Brno", "vydatá", "Karol Veselý", "Eva Veselá",
                              "Hrubá"}));
        QCOMPARE(form.frRCZenich->EditDadozRC1->text() + "/" + form.frRCZenich->EditDadozRC2->text(),
                 QStringLiteral("800101/1007"));
        QCOMPARE(QStringList({text(form.Zenich.MePr), text(form.Zenich.Rodeny), form.frRCZenich->EditDadozDatNar->text(),
                              text(form.Zenich.MiestoNar), form.Zenich.RodStav->currentText(),
                              text(form.Zenich.OtMePr), text(form.Zenich.MaMePr), text(form.Zenich.MaRod)}),
                 QStringList({"Ing. Ján Malý PhD.", "Malý", "01.01.1980", "Žilina", "ženatý", "Jozef Malý",
                              "Mária Malá", "Kováčová"}));
        // The marriage date comes from the bride's datzmrodstav, 2010-06-12.
        QCOMPARE(form.frDatumSobasa->EditDadozDatum->text(), QStringLiteral("12.06.2010"));
        keepShot(&form, QStringLiteral("sobasny_list"));
        QCOMPARE(form.GroupBoxKniha->title(),
                 QStringLiteral("V knihe manželstiev matričného úradu Dolná Ves je zapísané"));

        // Typed status text prints as shown; the common surnames go to their fixed columns.
        form.Zenich.RodStav->setEditText("druh");
        form.EditDadozSpolPriezv_M->setText("Malý");
        form.EditDadozSpolPriezv_Z->setText("Malá");
        form.EditDadozSpolPriezvD_M->setText("Malý");
        form.EditDadozSpolPriezvD_Z->setText("Malá");
        form.btnPreviewClick();
        QCOMPARE(m_previews, 1);
        QCOMPARE(cell("RodStav_Z").toString(), QStringLiteral("druh"));
        QCOMPARE(cell("RodStav_N").toString(), QStringLiteral("vydatá"));
        QCOMPARE(cell("MePr_Z").toString(), QStringLiteral("Ing. Ján Malý PhD."));
        QCOMPARE(cell("Rodena_N").toString(), QStringLiteral("Veselá"));
        // Two columns are joined so that one comparison shows each value landed in its own column.
        QCOMPARE(cell("SpolPriezv_Z").toString() + cell("SpolPriezvD_M").toString(), QStringLiteral("MaláMalý"));
        QCOMPARE(cell("DatSob").toDate(), QDate(2010, 6, 12));
        // The marriage row has 36 columns in all.
        QCOMPARE(m_row->columnCount(), 36);
        QCOMPARE(fDM->sestava()->Parametry.value(3), ZqFunctions::DatumSlovom("12.06.2010"));
    });
    QVERIFY(m_dialogs->errors.isEmpty());
    QVERIFY(m_dialogs->warnings.isEmpty());
}

void tst_MatrikaDoklady::marriageContradictions()
{
    // Her status "5" leaves the combo alone; her husband is stored as a woman.
    whileOpen<TfSobasList>([] { MatrikaDoklady::SobasnyList("655101", "1005"); }, [&](TfSobasList &form) {
        QCOMPARE(text(form.Nevesta.MePr), QStringLiteral("Oľga Biela"));
        // An unrecognised stored status leaves the combo at index -1 rather than picking an item.
        QCOMPARE(form.Nevesta.RodStav->currentIndex(), -1);
        QCOMPARE(text(form.Zenich.MePr), QStringLiteral("Ivan Biely"));
        // The groom's number and name come from her spouse fields.
        QCOMPARE(form.frRCZenich->EditDadozRC1->text(), QStringLiteral("650101"));
        // His own record holds a birthplace, yet the field stays empty after the sex mismatch; the
        // single warning below records that mismatch.
        QVERIFY(text(form.Zenich.MiestoNar).isEmpty());
        QCOMPARE(form.frDatumSobasa->EditDadozDatum->text(), QStringLiteral("05.05.1990"));
    });
    QCOMPARE(m_dialogs->warnings, QStringList{"Nesúhlasí pohlavie"});
}

void tst_MatrikaDoklady::marriagePicker()
{
    TfSobasList form;
    form.show();
    // The picker button of the bride's number is hidden on an empty form.
    QVERIFY(!form.frRCNevesta->EditDadozRC1->buttonVisible());
    int shown = 0;
    QString chosen;
    // The hook counts each call. It rejects while chosen is empty, and otherwise sets the data
    // module's current person from chosen, split at the slash, and accepts.
    BirthNumberPicker::install([&](QWidget *) {
        ++shown;
        if (chosen.isEmpty())
            return int(QDialog::Rejected);
        fDM->Current_RC1 = chosen.left(6);
        fDM->Current_RC2 = chosen.mid(7);
        return int(QDialog::Accepted);
    });
    // Cancelled: nothing changes.
    form.vyberZoZoznamu("Z");
    QCOMPARE(shown, 1);
    QVERIFY(form.frRCNevesta->EditDadozRC1->text().isEmpty());
    QVERIFY(text(form.Nevesta.MePr).isEmpty());
    // A woman picked for the groom: the warning, the block stays empty.
    chosen = "855101/1007";
    // A woman chosen for the groom gives one warning and leaves his block empty.
    form.vyberZoZoznamu("M");
    QCOMPARE(m_dialogs->warnings, QStringList{"Nesúhlasí pohlavie"});
    QVERIFY(form.frRCZenich->EditDadozRC1->text().isEmpty());
    // The bride picked: her block only, the spouse data left alone, the focus moved on.
    form.vyberZoZoznamu("Z");
    QCOMPARE(form.frRCNevesta->EditDadozRC1->text() + "/" + form.frRCNevesta->EditDadozRC2->text(),
             QStringLiteral("855101/1007"));
    QCOMPARE(text(form.Nevesta.MePr), QStringLiteral("Jana Malá"));
    QVERIFY(form.frRCZenich->EditDadozRC1->text().isEmpty());
    QVERIFY(form.frDatumSobasa->EditDadozDatum->text().isEmpty());
    QVERIFY(form.focusWidget() != form.frRCNevesta->EditDadozRC1);
}

void tst_MatrikaDoklady::templates()
{
    // Every template lays out its form's row with the date in words.
    int i = 0;
    // i picks the form and the combo index; the kTemplates comment gives the order.
    for (const QString &name : kTemplates) {
        std::unique_ptr<TfMatrikaDoklad> form;
        if (i < 2) {
            auto *f = new TfRodList;
            f->RC1 = "150101";
            f->RC2 = "1006";
            form.reset(f);
        } else if (i < 4) {
            auto *f = new TfUmrList;
            f->RC1 = "450101";
            f->RC2 = "1009";
            bool ok = false;
            // Loads the archive record before showing; ok must come back true or the template
            // would print empty fields.
            f->GetVyradUm(ok);
            QVERIFY(ok);
            form.reset(f);
        } else {
            auto *f = new TfSobasList;
            f->RC1 = "855101";
            f->RC2 = "1007";
            // The sex is set before GetObcan so the record fills the bride's block.
            f->Pohlavie = "Z";
            bool ok = false;
            f->GetObcan(true, ok);
            QVERIFY(ok);
            form.reset(f);
        }
        form->show();
        form->EditDadozCislo->setText("C-77");
        form->EditDadozMatrikar->setText("Mgr. Anna Nová");
        // An even i chooses the certificate and an odd i the notification.
        form->AComboBoxZostava->setCurrentIndex(i % 2);
        bool stop = true;
        // stop comes back false only when the checks pass and the report is prepared.
        form->PripravSestavu(stop);
        QVERIFY(!stop);
        Sestava &s = *fDM->sestava();
        // The chosen template must be the one this loop pass expects.
        QCOMPARE(s.ReportName, "REPORT\\" + name);
        s.DoplnChybajucuPredlohu();
        const QString pdf = m_root.filePath(QString(name).replace(".pts", ".pdf"));
        // Exported to the temporary root so the PDF's text can be read back.
        ReportPainter::exportPdf(*s.prepareLayout(), pdf);
        if (qEnvironmentVariableIsSet("LINDAR_KEEP_SHOTS"))
            QFile::copy(pdf, QDir(qEnvironmentVariable("LINDAR_KEEP_SHOTS")).filePath(QFileInfo(pdf).fileName()));
        const QString printed = PdfCheck::flat(pdf);
        // Each template must print the date in words that the form put into the fourth parameter.
        QVERIFY2(printed.contains(s.Parametry.at(3)), qPrintable(name + ": " + printed));
        QVERIFY2(printed.contains("Mgr. Anna Nová"), qPrintable(name));
        // The number prints only on the certificates; the notifications omit it.
        QCOMPARE(printed.contains("C-77"), i % 2 == 0);
        ++i;
    }
}

// Creates the application the forms need and runs the test slots in their declared order.
QTEST_MAIN(tst_MatrikaDoklady)
#include "tst_MatrikaDoklady.moc"
