// The backup and the restore of TfZaloha, step by step as the clerk sees them in the log.
#include "TfZaloha.h"

#include "BackupStore.h"
#include "DbError.h"
#include "DialogService.h"
#include "DictionaryNames.h"
#include "PrivateFile.h"
#include "Secrets.h"
#include "TEditDadoz.h"
#include "TMainForm.h"
#include "TfDM.h"
#include "ZipArchive.h"
#include "ZqFunctions.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QKeyEvent>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

namespace {

// Log suffix for a step that succeeded.
const QString kOk = QStringLiteral("[OK]");
// Log suffix for a failed step. Some paths append the error text after it.
const QString kChyba = QStringLiteral("[Chyba]");
const QString kTitle = QStringLiteral("Kavendra - Zálohovanie a obnova");
// Each restored table owns 100 units of the restore bar. Its copy fills them, and tableDone
// completes them.
constexpr int kStepsPerTable = 100;

QString errorText(const std::exception &e)
{
    // Formats the exception as an SQL/ACE error text for both the log and the message box.
    return ZqFunctions::GetAdsErrorText(e, ZqFunctions::AdsCode::SqlOrAce);
}

// The log of the main window; the line announced last awaits its completion.
struct Log
{
    // True while the last added line is still waiting for end. replace and end clear it.
    bool open = false;
    void add(const QString &text)
    {
        if (MainForm)
            MainForm->ListBoxLogAdd(text);
        open = true;
    }
    void end(const QString &text)
    {
        // end appends only to an open line, so a second end cannot mark an older, already finished
        // line.
        if (MainForm && open)
            MainForm->ListBoxLogUpdLastEnd(text);
        open = false;
    }
    void replace(const QString &text)
    {
        // replace rewrites the whole last line and closes it, so a later end leaves it alone.
        if (MainForm)
            MainForm->ListBoxLogUpdLast(text);
        open = false;
    }
};

void setBar(QProgressBar *bar, int value)
{
    bar->setValue(value);
    // The event loop is blocked during a run, so the bar is painted at once.
    bar->repaint();
}

bool isWithin(const QString &folder, const QString &root)
{
    // Canonical paths resolve symlinks and "..", and they are empty for paths that do not exist,
    // so a missing folder never counts as inside.
    const QString f = QFileInfo(folder).canonicalFilePath();
    const QString r = QFileInfo(root).canonicalFilePath();
    // With root "/k/TEMP/BackUp", "/k/TEMP/BackUp/x" is inside but "/k/TEMP/BackUpOld" is not,
    // because a '/' is appended before the prefix test.
    return !f.isEmpty() && !r.isEmpty() && (f == r || f.startsWith(r + QLatin1Char('/')));
}

} // namespace

bool TfZaloha::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CheckBoxHeslovat && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return or Enter on the protection box moves focus and swallows the key, so the default
        // execute button is not pressed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Backup ----

void TfZaloha::Zalohuj()
{
    DialogService &dialogs = DialogService::instance();
    const QString target = EditDadozZalohaPath->text().trimmed();
    // Checks run in this order: the target is set, it is an existing folder, and it lies outside
    // the work folder.
    if (target.isEmpty()) {
        dialogs.warning(this, kTitle, QStringLiteral("Zadajte adresár pre vytvorenie bezpečnostnej kópie"));
        return;
    }
    if (!QFileInfo(target).isDir()) {
        dialogs.warning(this, kTitle, QStringLiteral("Adresár pre vytvorenie bezpečnostnej kópie neexistuje"));
        return;
    }
    // The work folder is emptied before and after each run, so an archive written inside it would
    // be deleted.
    if (isWithin(target, workFolder())) {
        dialogs.warning(this, kTitle,
                        QStringLiteral("Adresár %1 je určený pre dočasné súbory vytvorené pri archivácii alebo obnove. "
                                       "Vyberte iný priečinok")
                            .arg(QDir::toNativeSeparators(workFolder())));
        return;
    }

    // The result of any earlier backup is cleared before a new one starts.
    LabelZalohaName->setText(QStringLiteral("...po zálohe"));
    LabelZalohaSize->setText(QStringLiteral("...po zálohe"));
    LabelZalohaNameCaption->setEnabled(false);
    LabelZalohaSizeCaption->setEnabled(false);
    resetProgress(pbArchiv, LabelZalohaPriebeh);
    // A failed preparation ends the run before any table is copied.
    if (!prepareWorkFolder()) {
        dialogs.error(this, kTitle, QStringLiteral("Adresár %1 nenájdený !").arg(QDir::toNativeSeparators(workFolder())));
        return;
    }

    // The wait cursor lasts until the function returns.
    WaitCursor wait;
    Log log;
    QList<BackupTable> copied;
    QStringList tables;
    try {
        // Table names beginning with "v_", in any letter case, are left out of the backup.
        for (const QString &t : fDM->listTables())
            if (!t.startsWith(QLatin1String("v_"), Qt::CaseInsensitive))
                tables << t;
        pbArchiv->setEnabled(true);
        // The callback indexes start at 0, so the range ends at count−1. qMax keeps it at 0..0
        // when no table is left.
        pbArchiv->setRange(0, qMax(0, int(tables.size()) - 1));
        setProgressText(LabelZalohaPriebeh, QStringLiteral("Kopírujem tabuľky..."));
        // The first callback opens a "Kopírujem" line before each table. The second replaces that
        // line with the file written and "OK".
        copied = BackupStore::copyOut(
            fDM->RAConnection(), tables, workFolder(), m_major, m_minor,
            [&](int i) {
                setBar(pbArchiv, i);
                log.add(QStringLiteral("Kopírujem: (%1)").arg(DictionaryNames::tableName(tables.at(i))));
            },
            [&](int i, const QString &file) {
                log.replace(QStringLiteral("Kopírujem: (%1) %2...OK").arg(DictionaryNames::tableName(tables.at(i)), QDir::toNativeSeparators(file)));
            });
    } catch (const std::exception &e) {
        // The interrupted table's line keeps its plain "Kopírujem" text, and clearing open keeps
        // any later end from marking it.
        log.open = false;   // the line keeps its first form
        dialogs.error(this, kTitle, errorText(e));
        // With the list empty, the archive step below is skipped.
        copied.clear();
    }

    // An archive is made only when every listed table was copied, so a partial copy or an empty
    // table list produces none.
    if (!copied.isEmpty() && copied.size() == tables.size()) {
        // Using now() lets tests fix the archive name.
        const QString archive = archiveName(target, fDM->DetailId, m_major, m_minor, now());
        setProgressText(LabelZalohaPriebeh, QStringLiteral("Vytváram archív %1...").arg(QDir::toNativeSeparators(archive)));
        log.add(QStringLiteral("Vytváram archív %1...").arg(QDir::toNativeSeparators(archive)));
        try {
            BackupManifest manifest;
            manifest.kodObce = fDM->DetailId;
            manifest.dictionaryVersion = QStringLiteral("%1.%2").arg(m_major).arg(m_minor);
            manifest.programVersion = fDM->SMVersionInfo1().FileVersion();
            manifest.created = now();
            manifest.tables = copied;
            QList<ZipArchive::Entry> entries;
            for (const BackupTable &t : copied)
                entries << ZipArchive::Entry{t.entry, QDir(workFolder()).filePath(t.entry), t.sha256};
            const QByteArray json = manifest.toJson();
            const QString manifestFile = QDir(workFolder()).filePath(BackupManifest::fileName());
            // The manifest is written to the work folder and added as the last entry. Its hash is
            // computed from the same JSON bytes.
            if (!PrivateFile::writeAtomically(manifestFile, json))
                throw std::runtime_error(QStringLiteral("%1: zápis zlyhal").arg(manifestFile).toStdString());
            entries << ZipArchive::Entry{BackupManifest::fileName(), manifestFile,
                                         QCryptographicHash::hash(json, QCryptographicHash::Sha256)};
            // ZipArchive reports a fraction, which is scaled to 0..100.
            pbArchiv->setRange(0, 100);
            const QString password = CheckBoxHeslovat->isChecked() ? Secrets::load().archivePassword : QString();
            // With protection on, a missing configured password aborts the archive. The error is
            // logged, and the existence check below reports the failure.
            if (CheckBoxHeslovat->isChecked() && password.isEmpty())
                throw std::runtime_error("Heslo archívu nie je nastavené");
            ZipArchive::write(archive, entries, password, [&](double f) { setBar(pbArchiv, int(f * 100)); });
            log.end(kOk);
            // The table copies are removed as soon as the archive exists.
            emptyWorkFolder();
        } catch (const std::exception &e) {
            // The error text goes into the open log line, and the existence check still decides
            // what the user is told.
            log.end(kChyba + QLatin1Char(' ') + QString::fromUtf8(e.what()));
        }

        // Success is judged only by whether a file now exists at the archive path.
        if (!QFile::exists(archive)) {
            LabelZalohaName->setText(QStringLiteral("???"));
            LabelZalohaSize->setText(QStringLiteral("???"));
            dialogs.warning(this, kTitle,
                            QStringLiteral("Pri vytváraní bezpečnostnej kópie %1 sa vyskytla chyba!").arg(QDir::toNativeSeparators(archive)));
        } else {
            LabelZalohaNameCaption->setEnabled(true);
            LabelZalohaSizeCaption->setEnabled(true);
            LabelZalohaName->setText(QFileInfo(archive).fileName());
            LabelZalohaSize->setText(bytesText(QFileInfo(archive).size()));
            dialogs.information(this, kTitle,
                                QStringLiteral("Bezpečnostná kópia %1 úspešne vytvorená!").arg(QDir::toNativeSeparators(archive)));
        }
    }
    // The progress is reset and the work folder emptied again after every outcome.
    resetProgress(pbArchiv, LabelZalohaPriebeh);
    emptyWorkFolder();
}

// ---- Restore ----

// Step 4: the archived office row, then the manifest against the dictionary's tables. Reports
// its own failure; true when the archive may be restored.
bool TfZaloha::checkArchive(BackupManifest &manifest)
{
    DialogService &dialogs = DialogService::instance();
    Log log;
    setProgressText(LabelObnovaPriebeh, QStringLiteral("Kontrolujem číslo verzie a kód obce..."));
    log.add(QStringLiteral("Kontrolujem číslo verzie a kód obce..."));
    // The entry name of the office table for the current dictionary version.
    const QString ocuEntry = BackupStore::entryName(QStringLiteral("OcU"), m_major, m_minor);
    // refuse closes the log line with [Chyba], shows a warning or an error, and returns false so
    // each check can end in one line.
    auto refuse = [&](bool warning, const QString &text) {
        log.end(kChyba);
        if (warning)
            dialogs.warning(this, kTitle, text);
        else
            dialogs.error(this, kTitle, text);
        return false;
    };
    try {
        // No value means the extracted office table could not be read at all.
        const std::optional<ArchivedOcu> ocu = BackupStore::readOcu(QDir(workFolder()).filePath(ocuEntry));
        if (!ocu)
            return refuse(false, QStringLiteral("Kontrola čísla verzie a kódu obce v archíve bola neúspešná"));
        if (!ocu->hasRow)
            return refuse(true, QStringLiteral("Tabuľka %1 je prázdna. Obnova bude prerušená !").arg(ocuEntry));
        if (!ocu->versionMajor || !ocu->versionMinor)
            return refuse(true, QStringLiteral("Nepodarilo sa zistiť číslo verzie archívu. Obnova bude prerušená !"));
        // Both versions are compared as major*10+minor, so archive 3.2 gives 32 and must equal the
        // current value.
        if (*ocu->versionMajor * 10 + *ocu->versionMinor != m_major * 10 + m_minor)
            return refuse(true, QStringLiteral("Archív vytvorený pre inú verziu databázy !\nAktuálna verzia databázy "
                                               "v%1.%2\nVerzia archívu v%3.%4")
                                    .arg(m_major)
                                    .arg(m_minor)
                                    .arg(*ocu->versionMajor)
                                    .arg(*ocu->versionMinor));
        if (ocu->kodObce.isEmpty())
            return refuse(true, QStringLiteral("Nepodarilo sa zistiť kód obce v súbore archívu. Obnova bude prerušená !"));
        // The archive must belong to the municipality that is logged in.
        if (ocu->kodObce != fDM->DetailId)
            return refuse(true, QStringLiteral("Nesúhlasí kód obce v súbore archívu. Obnova bude prerušená !"));

        // The manifest names every table of the restore with the columns the dictionary has now.
        QFile file(QDir(workFolder()).filePath(BackupManifest::fileName()));
        // A missing or unreadable manifest throws here and ends in the generic refusal below.
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("no manifest");
        manifest = BackupManifest::fromJson(file.readAll());
        // Each table in the restore order must be in the manifest under this version's entry name,
        // with its file extracted.
        for (const QString &table : BackupStore::restoreOrder()) {
            const BackupTable *t = manifest.find(table);
            if (!t || t->entry != BackupStore::entryName(table, m_major, m_minor)
                || !QFile::exists(QDir(workFolder()).filePath(t->entry)))
                throw std::runtime_error("table missing");
            QStringList archived = t->columns, current = BackupStore::columnsOf(fDM->RAConnection(), table);
            // Both lists are sorted, so only the set of column names counts and their order does
            // not.
            archived.sort();
            current.sort();
            if (archived != current)
                throw std::runtime_error("columns differ");
        }
    } catch (const std::exception &) {
        // Any error in this block, including manifest parsing and column queries, gives the same
        // refusal message.
        return refuse(false, QStringLiteral("Kontrola archívu bola neúspešná. Obnova bude prerušená !"));
    }
    log.end(kOk);
    return true;
}

void TfZaloha::Obnov()
{
    DialogService &dialogs = DialogService::instance();
    const QString archive = EditDadozArchName->text().trimmed();
    // Checks run in this order: the name is given, the file exists, the work folder is ready, and
    // the user confirms.
    if (archive.isEmpty()) {
        dialogs.warning(this, kTitle, QStringLiteral("Zadajte názov súboru bezpečnostnej kópie, ktorý chcete načítať !"));
        return;
    }
    if (!QFileInfo(archive).isFile()) {
        dialogs.error(this, kTitle, QStringLiteral("Súbor %1 nenájdený !").arg(QDir::toNativeSeparators(archive)));
        return;
    }
    if (!prepareWorkFolder()) {
        dialogs.error(this, kTitle, QStringLiteral("Adresár %1 nenájdený !").arg(QDir::toNativeSeparators(workFolder())));
        return;
    }
    // No is the default answer, so pressing Enter does not start the restore.
    if (dialogs.question(this, kTitle, QStringLiteral("Skutočne obnoviť databázu zo zálohy %1").arg(QDir::toNativeSeparators(archive)),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;

    WaitCursor wait;
    Log log;
    // Unzip: the expected entries only, each checked against the manifest's hash.
    pbObnova->setEnabled(true);
    pbObnova->setRange(0, 100);
    setBar(pbObnova, 0);
    setProgressText(LabelObnovaPriebeh, QStringLiteral("Rozbaľujem archív %1...").arg(QDir::toNativeSeparators(archive)));
    log.add(QStringLiteral("Rozbaľujem archív %1...").arg(QDir::toNativeSeparators(archive)));
    try {
        // Only the manifest and the current version's entries of the restore tables are requested
        // from the archive.
        QStringList names{BackupManifest::fileName()};
        for (const QString &table : BackupStore::restoreOrder())
            names << BackupStore::entryName(table, m_major, m_minor);
        // Each configured password is passed to the extraction. The result maps each extracted
        // entry to its hash.
        const QHash<QString, QByteArray> hashes =
            ZipArchive::extractWithPasswords(archive, names, workFolder(), Secrets::load().archivePasswords(),
                                             [&](double f) { setBar(pbObnova, int(f * 100)); });
        // When the manifest was extracted, every other entry's hash must match the manifest.
        // Entries the manifest does not list are not compared here.
        if (hashes.contains(BackupManifest::fileName())) {
            QFile file(QDir(workFolder()).filePath(BackupManifest::fileName()));
            std::optional<BackupManifest> manifest;
            if (file.open(QIODevice::ReadOnly)) {
                try {
                    manifest = BackupManifest::fromJson(file.readAll());
                } catch (const std::runtime_error &) {
                    // An unreadable manifest fails the archive check below.
                }
            }
            // The loop stops at once without a readable manifest, and checkArchive then refuses
            // the archive.
            for (auto it = hashes.cbegin(); manifest && it != hashes.cend(); ++it) {
                if (it.key() == BackupManifest::fileName())
                    continue;
                const auto t = std::find_if(manifest->tables.cbegin(), manifest->tables.cend(),
                                            [&](const BackupTable &b) { return b.entry == it.key(); });
                if (t != manifest->tables.cend() && t->sha256 != it.value())
                    throw ZipArchive::Error(("damaged entry " + it.key()).toStdString());
            }
        }
        log.end(kOk);
    } catch (const std::exception &) {
        log.end(kChyba);
        dialogs.error(this, kTitle, QStringLiteral("Pri rozbaľovaní archívu %1 došlo k chybe").arg(QDir::toNativeSeparators(archive)));
        // An extraction failure returns here, before the archive check, so restoreCleanup does not
        // run.
        resetProgress(pbObnova, LabelObnovaPriebeh);
        emptyWorkFolder();
        return;
    }

    BackupManifest manifest;
    // checkArchive reports its own refusals. restoreCleanup runs whether the check passes or
    // fails.
    if (checkArchive(manifest)) {
        bool done = false;
        bool copying = false;
        // For 5 tables the bar spans 0..500.
        pbObnova->setRange(0, int(BackupStore::restoreOrder().size()) * kStepsPerTable);
        setBar(pbObnova, 0);
        BackupStore::RestoreProgress progress;
        // The callbacks keep the label, the bar and the log in step with BackupStore::restore.
        progress.emptying = [&] {
            setProgressText(LabelObnovaPriebeh, QStringLiteral("Mažem pôvodné údaje z databázy Lindar..."));
            log.add(QStringLiteral("Mažem pôvodné údaje z databázy Lindar..."));
        };
        // The emptying line is closed with OK or Chyba according to the result passed in.
        progress.emptied = [&](bool ok) { log.end(ok ? kOk : kChyba); };
        progress.tableStarted = [&](int i, const QString &table) {
            // copying marks that table copies began, which decides the closing log line below.
            copying = true;
            setBar(pbObnova, i * kStepsPerTable);
            const QString text = QStringLiteral("Kopírujem údaje do tabuľky %1...").arg(table);
            setProgressText(LabelObnovaPriebeh, text);
            log.add(text);
        };
        // A table's share runs from 0 to 99 while it copies, and tableDone fills the last unit.
        // For i=2 and f=0.5 the bar shows 200+49=249.
        progress.tableBytes = [&](int i, double f) { setBar(pbObnova, i * kStepsPerTable + int(f * (kStepsPerTable - 1))); };
        progress.tableDone = [&](int i, qint64 rows) {
            setBar(pbObnova, (i + 1) * kStepsPerTable);
            // The row count is followed by the noun form SklonujZaznam gives for that count.
            log.end(QStringLiteral("%1 %2").arg(rows).arg(ZqFunctions::SklonujZaznam(rows)));
        };
        progress.checking = [&] {
            const QString text = QStringLiteral("Kontrolujem odkazy medzi tabuľkami...");
            setProgressText(LabelObnovaPriebeh, text);
            log.add(text);
        };
        progress.checked = [&] { log.end(kOk); };
        try {
            // lockWaitMs limits how long the restore waits for a table another workstation holds.
            BackupStore::restore(fDM->RAConnection(), manifest, workFolder(), progress, lockWaitMs);
            // done is set only when restore returned without throwing.
            done = true;
        } catch (const std::exception &e) {
            const QString text = errorText(e);
            log.end(kChyba + QLatin1Char(' ') + text);
            dialogs.error(this, kTitle, text);
        }
        // The closing line appears only when copying started or the restore finished, and not
        // after a failure while emptying.
        if (copying || done)
            log.add(QStringLiteral("Koniec obnovy údajov..."));
        // The closing line is left without a completion mark.
        log.open = false;
        if (done) {
            dialogs.information(this, kTitle, QStringLiteral("Obnova údajov zo zálohy úspešne dokončená"));
            if (MainForm)
                MainForm->VypisPocetTPP();
        }
    }
    restoreCleanup();
}

// Step 9, after every restore that reached the archive check.
void TfZaloha::restoreCleanup()
{
    // The bar is reset, and the header size is read again because the data was replaced.
    resetProgress(pbObnova, LabelObnovaPriebeh);
    refreshSize();
    // Triggers are switched back on and the municipality parameters reloaded. A DbException is
    // shown instead of being thrown.
    if (fDM && fDM->isRAConnected()) {
        try {
            fDM->EnableTriggers();
            fDM->GetObecSpolParams();
        } catch (const DbException &e) {
            DialogService::instance().error(this, kTitle, errorText(e));
        }
    }
    // Extracted files do not outlive the restore.
    emptyWorkFolder();
}
