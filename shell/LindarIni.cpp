/*
 * Reads and writes the main window's settings in an INI file through IniFile. load starts from a
 * default-constructed LindarIni and passes each field's current value as the fallback, so a key
 * missing from the file keeps the initialiser from the header. save loads the file first and then
 * overwrites only the main window's keys, so entries other programs stored stay; DataPath,
 * ConnType, [Internet] and [ZoznamObci] are read but never written.
 */
#include "LindarIni.h"

#include "IniFile.h"
#include "Installation.h"

namespace {
// Section names shared by load and save, so both address the same sections.
const QString kForm = QStringLiteral("Form");
const QString kParams = QStringLiteral("Params");
const QString kVolby = QStringLiteral("Volby");
const QString kLog = QStringLiteral("Log");
const QString kInternet = QStringLiteral("Internet");
const QString kZoznamObci = QStringLiteral("ZoznamObci");
}

QString LindarIni::datumVolieb() const
{
    // Only druh 4 with prez2K set picks datum2K; druh 3 with prez2K true still yields datum1K, and
    // so does druh 4 with prez2K false.
    return druh == 4 && prez2K ? datum2K : datum1K;
}

QString LindarIni::defaultBackUpDir()
{
    // Computed at run time from the installation root, which is why backUpDir has no initialiser
    // in the header.
    return Installation::filePath(QStringLiteral("Archiv"));
}

LindarIni LindarIni::load(const QString &file)
{
    IniFile ini(file);
    ini.load();
    LindarIni s;
    s.top = ini.intValue(kForm, QStringLiteral("Top"), s.top);
    s.left = ini.intValue(kForm, QStringLiteral("Left"), s.left);
    s.height = ini.intValue(kForm, QStringLiteral("Height"), s.height);
    s.width = ini.intValue(kForm, QStringLiteral("Width"), s.width);
    s.logHeight = ini.intValue(kForm, QStringLiteral("LogHeight"), s.logHeight);
    s.maximized = ini.boolValue(kForm, QStringLiteral("Maximized"), s.maximized);

    s.iKalendar = ini.boolValue(kParams, QStringLiteral("iKalendar"), s.iKalendar);
    s.predlohy = ini.boolValue(kParams, QStringLiteral("Predlohy"), s.predlohy);
    s.dataPath = ini.value(kParams, QStringLiteral("DataPath"));
    s.connType = ini.intValue(kParams, QStringLiteral("ConnType"), s.connType);
    s.userName = ini.value(kParams, QStringLiteral("UserName"), s.userName);
    // The fallback here is defaultBackUpDir(), not s.backUpDir, because the field starts empty.
    s.backUpDir = ini.value(kParams, QStringLiteral("BackUpDir"), defaultBackUpDir());

    s.druh = ini.intValue(kVolby, QStringLiteral("Druh"), s.druh);
    s.datum1K = ini.value(kVolby, QStringLiteral("Datum1K"));
    s.cas1K = ini.value(kVolby, QStringLiteral("Cas1K"));
    s.datum2K = ini.value(kVolby, QStringLiteral("Datum2K"));
    s.cas2K = ini.value(kVolby, QStringLiteral("Cas2K"));
    s.vuc2K = ini.boolValue(kVolby, QStringLiteral("VUC2K"), s.vuc2K);
    s.prez2K = ini.boolValue(kVolby, QStringLiteral("Prez2K"), s.prez2K);
    s.volbyCisByt = ini.boolValue(kVolby, QStringLiteral("Volby_CisByt"), s.volbyCisByt);
    s.oznameniaNesvojpr = ini.boolValue(kVolby, QStringLiteral("Oznamenia_Nesvojpr"), s.oznameniaNesvojpr);
    s.oznameniaTrest = ini.boolValue(kVolby, QStringLiteral("Oznamenia_Trest"), s.oznameniaTrest);
    s.oznameniaPreukaz = ini.boolValue(kVolby, QStringLiteral("Oznamenia_Preukaz"), s.oznameniaPreukaz);
    s.zoznVolNesvojpr = ini.boolValue(kVolby, QStringLiteral("ZoznVol_Nesvojpr"), s.zoznVolNesvojpr);
    s.zoznVolTrest = ini.boolValue(kVolby, QStringLiteral("ZoznVol_Trest"), s.zoznVolTrest);
    s.zoznVolPreukaz = ini.boolValue(kVolby, QStringLiteral("ZoznVol_Preukaz"), s.zoznVolPreukaz);
    s.zoznVolUlicnyZV = ini.boolValue(kVolby, QStringLiteral("ZoznVol_UlicnyZV"), s.zoznVolUlicnyZV);
    s.zoznVolTrieditId = ini.intValue(kVolby, QStringLiteral("ZoznVol_TrieditId"), s.zoznVolTrieditId);
    s.zoznVolPodpis = ini.boolValue(kVolby, QStringLiteral("ZoznVol_Podpis"), s.zoznVolPodpis);
    s.zoznVolSirka = ini.boolValue(kVolby, QStringLiteral("ZoznVol_Sirka"), s.zoznVolSirka);
    s.zoznVolVyska = ini.boolValue(kVolby, QStringLiteral("ZoznVol_Vyska"), s.zoznVolVyska);
    // Never read from the file: each load resets it to false even though save writes
    // Oznamenia_NaMeno.
    s.oznameniaNaMeno = false;

    // Belongs to [Params] like the keys above, though read after [Volby].
    s.backupOnExit = ini.boolValue(kParams, QStringLiteral("BackupOnExit"), s.backupOnExit);

    // Trimmed so that a value of only spaces counts as empty, which the header treats as not set
    // up.
    s.calendarServer = ini.value(kInternet, QStringLiteral("KalendarServer")).trimmed();
    s.updateServer = ini.value(kInternet, QStringLiteral("AktualizacieServer")).trimmed();
    s.homePage = ini.value(kInternet, QStringLiteral("DomovskaStranka")).trimmed();
    s.supportContact = ini.value(kInternet, QStringLiteral("Podpora")).trimmed();
    // Each key of [ZoznamObci] becomes one Obec: the trimmed key is the code, and the value is
    // split at its first semicolon.
    for (const QString &key : ini.keys(kZoznamObci)) {
        const QString value = ini.value(kZoznamObci, key);
        // Example: "Name;123" gives nazov "Name" and ico "123"; a value without ";" is all name
        // with an empty ico; "A;B;C" gives nazov "A" and ico "B;C".
        const qsizetype cut = value.indexOf(QLatin1Char(';'));
        s.zoznamObci.append({key.trimmed(), (cut < 0 ? value : value.left(cut)).trimmed(),
                             cut < 0 ? QString() : value.mid(cut + 1).trimmed()});
    }
    return s;
}

bool LindarIni::save(const QString &file, QString *error) const
{
    IniFile ini(file);
    // Reading the current file first is what keeps keys written by other programs; saving a fresh
    // IniFile would drop them.
    ini.load();
    ini.setInt(kForm, QStringLiteral("Top"), top);
    ini.setInt(kForm, QStringLiteral("Left"), left);
    ini.setInt(kForm, QStringLiteral("Height"), height);
    ini.setInt(kForm, QStringLiteral("Width"), width);
    ini.setInt(kForm, QStringLiteral("LogHeight"), logHeight);
    ini.setBool(kForm, QStringLiteral("Maximized"), maximized);

    // DataPath and ConnType are not written, so the values Kelmor stored stay as they are.
    ini.setBool(kParams, QStringLiteral("iKalendar"), iKalendar);
    ini.setBool(kParams, QStringLiteral("Predlohy"), predlohy);
    ini.setValue(kParams, QStringLiteral("UserName"), userName);
    ini.setValue(kParams, QStringLiteral("BackUpDir"), backUpDir);
    ini.setBool(kParams, QStringLiteral("BackupOnExit"), backupOnExit);

    ini.setInt(kVolby, QStringLiteral("Druh"), druh);
    ini.setValue(kVolby, QStringLiteral("Datum1K"), datum1K);
    ini.setValue(kVolby, QStringLiteral("Cas1K"), cas1K);
    ini.setValue(kVolby, QStringLiteral("Datum2K"), datum2K);
    ini.setValue(kVolby, QStringLiteral("Cas2K"), cas2K);
    ini.setBool(kVolby, QStringLiteral("VUC2K"), vuc2K);
    ini.setBool(kVolby, QStringLiteral("Prez2K"), prez2K);
    ini.setBool(kVolby, QStringLiteral("Volby_CisByt"), volbyCisByt);
    ini.setBool(kVolby, QStringLiteral("Oznamenia_Nesvojpr"), oznameniaNesvojpr);
    ini.setBool(kVolby, QStringLiteral("Oznamenia_Trest"), oznameniaTrest);
    ini.setBool(kVolby, QStringLiteral("Oznamenia_Preukaz"), oznameniaPreukaz);
    ini.setBool(kVolby, QStringLiteral("Oznamenia_NaMeno"), oznameniaNaMeno);
    ini.setBool(kVolby, QStringLiteral("ZoznVol_Nesvojpr"), zoznVolNesvojpr);
    ini.setBool(kVolby, QStringLiteral("ZoznVol_Trest"), zoznVolTrest);
    ini.setBool(kVolby, QStringLiteral("ZoznVol_Preukaz"), zoznVolPreukaz);
    ini.setBool(kVolby, QStringLiteral("ZoznVol_UlicnyZV"), zoznVolUlicnyZV);
    ini.setInt(kVolby, QStringLiteral("ZoznVol_TrieditId"), zoznVolTrieditId);
    ini.setBool(kVolby, QStringLiteral("ZoznVol_Podpis"), zoznVolPodpis);
    ini.setBool(kVolby, QStringLiteral("ZoznVol_Sirka"), zoznVolSirka);
    ini.setBool(kVolby, QStringLiteral("ZoznVol_Vyska"), zoznVolVyska);

    // A blank logPath writes nothing, leaving any existing [Log] Path as it was rather than
    // clearing it.
    if (!logPath.trimmed().isEmpty())
        ini.setValue(kLog, QStringLiteral("Path"), logPath);
    if (ini.save())
        return true;
    // error is optional; with nullptr the caller gets only false.
    if (error)
        *error = ini.errorString();
    return false;
}
