/*
 * Holds one print's template name, data source and positional parameters, and turns them into a
 * ReportInput for preview, editing or a laid-out report without a window. SetSestavaStandardParam
 * starts a fresh parameter list and the address, filter text and other values are appended after
 * it, so template parameter n sits at index n - 1. Before each use the working template under the
 * root is completed from its copy under DEFAULT, while a restore overwrites it and its linked
 * files. During layout the input's hook calls SestavaTiskOddilu once per section, and m_domoveFlag
 * and m_opisCounter carry state between those calls.
 */
#include "Sestava.h"

#include "DialogService.h"
#include "Installation.h"
#include "LogicalPath.h"
#include "ModalRunner.h"
#include "ReportEditorDialog.h"
#include "ReportError.h"
#include "ReportPreviewDialog.h"
#include "TextParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Makes names comparable with the backslash literals used below: " REPORT/a.pts " becomes
// "REPORT\a.pts".
QString normalized(const QString &name)
{
    return QString(name).replace(QLatin1Char('/'), QLatin1Char('\\')).trimmed();
}

// The registration and deregistration slips, notices, confirmations and Obyv 5-12 reports.
bool isResidenceSlip(const QString &name)
{
    // The doubled escape is one literal backslash to the regex, so "REPORT\prihl_tp_bezpoz.pts"
    // matches in any letter case, while a name with an extra prefix does not, because of the
    // anchors.
    static const QRegularExpression slip(
        QStringLiteral("^REPORT\\\\(prihl_tp|prihl_pp|odhl_tp|civan_tp|civan_pp|potvrd|potvrd20|obyv512)_(pozadie|bezpoz)\\.pts$"),
        QRegularExpression::CaseInsensitiveOption);
    return slip.match(name).hasMatch();
}

// Clears a flag when the scope ends, however it ends.
struct BusyGuard
{
    explicit BusyGuard(bool &flag) : flag(flag) { flag = true; }
    ~BusyGuard() { flag = false; }
    bool &flag;
};

} // namespace

// The root defaults to the installation root; setRoot replaces it, and every path below is
// resolved against it.
Sestava::Sestava(QObject *parent) : QObject(parent), m_root(Installation::root()), m_emptyMessage(tr("Zoznam je prázdny")) {}

void Sestava::setRoot(const QString &root)
{
    m_root = root;
}

void Sestava::SetSestavaStandardParam(const SestavaStandardParams &params)
{
    // Clearing both list and background makes this the first call of a new print; statut becomes
    // parameter 1 and nazov parameter 2.
    Parametry.clear();
    m_background.clear();
    Parametry << params.statut << params.nazov;
}

void Sestava::SestavaAppendOcuAdresa(const std::optional<OcuAdresa> &address)
{
    // Nine empty values keep every later parameter at the same position as when the address
    // exists.
    if (!address) {
        for (int i = 0; i < 9; ++i)
            Parametry << QString();
        return;
    }
    const OcuAdresa &a = *address;
    // Each value is cut to 255 characters; the ninth is derived from posta by
    // TextParts::TextPredCislom.
    for (const QString &v : {a.obec, a.nazCObce, a.nazUlica, a.cisDomu, a.cisOrien, a.cisOrienZn, a.psc, a.posta,
                             TextParts::TextPredCislom(a.posta)})
        Parametry << v.left(255);
}

QString Sestava::podmnozina(const QList<SestavaFilter> &filters)
{
    QStringList terms;
    // Columns with empty filter text are skipped; {Priezv, "Nov"} and {Meno, ""} give "Podmnožina:
    // Priezv LIKE '%Nov%'", and two non-empty filters are joined with " AND ".
    for (const SestavaFilter &f : filters) {
        if (!f.text.isEmpty())
            terms << QStringLiteral("%1 LIKE '%%2%'").arg(f.field, f.text);
    }
    return terms.isEmpty() ? QString() : QStringLiteral("Podmnožina: ") + terms.join(QStringLiteral(" AND "));
}

void Sestava::appendPodmnozina(const QList<SestavaFilter> &filters)
{
    const QString text = podmnozina(filters);
    if (!text.isEmpty())
        Parametry << text;
}

QString Sestava::ObceMesta(const QString &statut)
{
    // The comparison is exact and case-sensitive: only "Mesto" gives "mesta", anything else, empty
    // included, gives "obce".
    return statut == QLatin1String("Mesto") ? QStringLiteral("mesta") : QStringLiteral("obce");
}

QString Sestava::workingPath() const
{
    return LogicalPath::resolve(m_root, ReportName);
}

QString Sestava::originalPath() const
{
    // The shipped copy lies under DEFAULT with the same relative name.
    const QString name = normalized(ReportName);
    // An empty name returns empty rather than resolving to the DEFAULT folder itself;
    // "REPORT\x.pts" resolves to DEFAULT\REPORT\x.pts under the root.
    if (name.isEmpty())
        return {};
    return LogicalPath::resolve(m_root, QStringLiteral("DEFAULT\\") + name);
}

QString Sestava::reportFolder() const
{
    const QString path = workingPath();
    // Without a report name the root's REPORT folder is used, otherwise the folder that holds the
    // working template.
    return path.isEmpty() ? LogicalPath::resolve(m_root, QStringLiteral("REPORT")) : QFileInfo(path).absolutePath();
}

QString Sestava::GetPredlohaSubor(const QString &path) const
{
    QList<TemplateIssue> errors;
    const auto tpl = ReportTemplate::load(path, &errors);
    // Gives the first file the template names, or empty when it does not load or names none; load
    // errors are dropped.
    return tpl ? tpl->linkedFiles().value(0) : QString();
}

void Sestava::DoplnChybajucuPredlohu()
{
    // A template arrives whole: a missing working copy comes from DEFAULT\REPORT with the files
    // it names, and files still missing beside a working copy (a picture the template names, the
    // print's own background) are completed from there too.
    const QString working = workingPath();
    if (working.isEmpty())
        return;
    const QString original = originalPath();
    // A missing working copy is restored whole, linked files included, so nothing is left to
    // complete; with no original there is nothing to do.
    if (!QFileInfo::exists(working)) {
        if (!original.isEmpty() && QFileInfo::exists(original))
            ObnovPredlohuZOriginalu(nullptr);
        return;
    }
    QList<TemplateIssue> errors;
    const auto tpl = ReportTemplate::load(working, &errors);
    QStringList files = tpl ? tpl->linkedFiles() : QStringList();
    // The background is not named inside the template, so it is added to the list by hand.
    if (!m_background.isEmpty())
        files << m_background;
    // Overwrite is off, so only files absent beside the working copy are copied.
    if (!original.isEmpty())
        kopirujSubory(files, QFileInfo(original).absolutePath(), QFileInfo(working).absolutePath(), false, nullptr);
}

void Sestava::ObnovaSestava(QWidget *parent)
{
    if (ReportName.trimmed().isEmpty())
        return;
    const QString original = originalPath();
    // Checked before asking, so the question never appears when there is nothing to restore; No is
    // the default answer.
    if (original.isEmpty() || !QFileInfo::exists(original))
        return;
    if (DialogService::instance().question(parent, tr("Predloha zostavy"), tr("Obnoviť predlohu zostavy z originálu ?"),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    ObnovPredlohuZOriginalu(parent);
}

bool Sestava::ObnovPredlohuZOriginalu(QWidget *parent)
{
    const QString original = originalPath();
    const QString working = workingPath();
    // The original must exist; the working copy may be missing, which is how
    // DoplnChybajucuPredlohu uses this.
    if (original.isEmpty() || working.isEmpty() || !QFileInfo::exists(original))
        return false;
    QList<TemplateIssue> errors;
    QFile in(original);
    if (!in.open(QIODevice::ReadOnly)) {
        DialogService::instance().error(parent, tr("Predloha zostavy"), in.errorString());
        return false;
    }
    const QByteArray xml = in.readAll();
    // The original is parsed before anything is written, so a broken original never replaces the
    // working copy; the bytes written are the ones read, not a re-serialized template.
    const auto tpl = ReportTemplate::parse(xml, &errors);
    if (!tpl) {
        DialogService::instance().error(parent, tr("Predloha zostavy"),
                                        tr("Pôvodná predloha %1 je chybná:\r\nRiadok %2: %3")
                                            .arg(original).arg(errors.value(0).line).arg(errors.value(0).message));
        return false;
    }
    // Creates the report folder when it is missing so that the save can succeed.
    QDir().mkpath(QFileInfo(working).absolutePath());
    QSaveFile out(working);
    // QSaveFile writes to a temporary file and renames it only on commit, so a short write or
    // failed commit leaves the old working copy as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(xml) != xml.size() || !out.commit()) {
        DialogService::instance().error(parent, tr("Predloha zostavy"), out.errorString());
        return false;
    }
    // The pictures the template names and the print's own background come back with it.
    QStringList files = tpl->linkedFiles();
    if (!m_background.isEmpty())
        files << m_background;
    // Copy failures here are shown per file but do not change the result: true means the template
    // itself was restored.
    kopirujSubory(files, QFileInfo(original).absolutePath(), QFileInfo(working).absolutePath(), true, parent);
    return true;
}

void Sestava::kopirujSubory(const QStringList &files, const QString &from, const QString &to, bool overwrite,
                            QWidget *parent)
{
    for (const QString &name : files) {
        // Only bare names in the same folder; a file the shipped folder lacks is left alone.
        if (!ReportTemplate::isBareFileName(name.trimmed()))
            continue;
        // Names are trimmed the same way in the check and both resolves, so " a.png" and "a.png"
        // denote one file.
        const QString source = LogicalPath::resolve(from, name.trimmed());
        const QString target = LogicalPath::resolve(to, name.trimmed());
        // A source the shipped folder lacks is skipped without a message; with overwrite off, an
        // existing target is kept.
        if (source.isEmpty() || target.isEmpty() || !QFileInfo::exists(source)
            || (!overwrite && QFileInfo::exists(target)))
            continue;
        QFile in(source);
        QSaveFile out(target);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0
            || !out.commit()) {
            // The input's error is preferred when it has one, since the output was then never
            // opened; the loop goes on with the next file.
            const QString message = in.error() != QFileDevice::NoError ? in.errorString() : out.errorString();
            DialogService::instance().error(parent, tr("Predloha zostavy"), message);
        }
    }
}

bool Sestava::isTemplate(const QString &name) const
{
    // Compares the normalized name case-insensitively, so "report/pocet-vek.pts" matches
    // "REPORT\pocet-vek.pts".
    return normalized(ReportName).compare(name, Qt::CaseInsensitive) == 0;
}

void Sestava::SestavaTiskOddilu(int section, const ReportData *data, int row, bool &print)
{
    const QString name = normalized(ReportName);
    // print is assigned only for the sections listed per template; every other section keeps the
    // value the caller passed in.
    if (isTemplate(QStringLiteral("REPORT\\domove-zoznamy.pts"))) {
        // Section 7 is printed only when section 5 has been passed since the last section 2;
        // section 9 prints in the opposite case.
        if (section == 2)
            m_domoveFlag = false;
        else if (section == 5)
            m_domoveFlag = true;
        else if (section == 7)
            print = m_domoveFlag;
        else if (section == 9)
            print = !m_domoveFlag;
    } else if (isTemplate(QStringLiteral("REPORT\\pocet-vek.pts"))) {
        // Sums the named columns of the current row; a missing column adds nothing, and without
        // data or with a negative row the sum is 0.
        auto sum = [&](std::initializer_list<const char *> fields) {
            double total = 0;
            if (!data || row < 0)
                return total;
            for (const char *f : fields) {
                const int c = data->column(QLatin1String(f));
                if (c >= 0)
                    total += data->value(row, c).toDouble();
            }
            return total;
        };
        const bool tp = sum({"Deti_M_TP_Pocet", "Deti_Z_TP_Pocet", "Dosp_M_TP_Pocet", "Dosp_Z_TP_Pocet"}) > 0;
        const bool pp = sum({"Deti_M_PP_Pocet", "Deti_Z_PP_Pocet", "Dosp_M_PP_Pocet", "Dosp_Z_PP_Pocet"}) > 0;
        // With the TP columns summing to 3 and the PP columns to 0, section 5 is printed and
        // sections 7 and 9 are suppressed.
        if (section == 5)
            print = tp;
        else if (section == 7)
            print = pp;
        else if (section == 9)
            print = tp && pp;
    } else if (isTemplate(QStringLiteral("REPORT\\VPreukaz_Opis.pts"))) {
        // Section 0 resets the count and each section 5 adds one, so section 3 appears only after
        // at least two passes of section 5.
        if (section == 0)
            m_opisCounter = 0;
        else if (section == 5)
            ++m_opisCounter;
        else if (section == 3)
            print = m_opisCounter > 1;
    } else if (name.contains(QLatin1String("ZoznVol"), Qt::CaseInsensitive)) {
        // Matches "ZoznVol" anywhere in the name; section 2 is hidden while PrazdnyZoznVol is set.
        if (section == 2)
            print = !PrazdnyZoznVol;
    } else if (isResidenceSlip(name) && section >= 20 && section <= 25) {
        // The alternatives of the residence slips: birth number or birth date (parameter 14 of
        // the confirmation), a live or an archived stay (parameter 1), a move at home or abroad.
        bool abroad = false;
        if (data && row >= 0) {
            const int c = data->column(QStringLiteral("NvTP_Zahr"));
            abroad = c >= 0 && data->value(row, c).toBool();
        }
        // value returns an empty string when the list is shorter, so a missing parameter 14 counts
        // as not "RC" and a missing parameter 1 as not "TP".
        const bool rc = Parametry.value(13) == QLatin1String("RC");
        const bool live = Parametry.value(0) == QLatin1String("TP");
        // Sections 20 to 25 index this array in order: with parameter 14 equal to "RC", section 21
        // maps to shown[1], which is false.
        const bool shown[] = {rc, !rc, live, !live, !abroad, abroad};
        print = shown[section - 20];
    }
}

ReportInput Sestava::makeInput(bool withTemplate)
{
    // Completes missing files first, so a template that exists only under DEFAULT can still be
    // printed.
    DoplnChybajucuPredlohu();
    const QString path = workingPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        throw ReportError(tr("Predloha zostavy %1 neexistuje").arg(ReportName));
    ReportInput input;
    // Without a template the input still carries data and parameters, which lets the editor open a
    // template that fails to load.
    if (withTemplate) {
        QList<TemplateIssue> errors;
        input.tpl = ReportTemplate::load(path, &errors);
        if (!input.tpl)
            throw ReportError(tr("Predloha zostavy %1 je chybná:\r\nRiadok %2: %3")
                                  .arg(ReportName).arg(errors.value(0).line).arg(errors.value(0).message));
    }
    // Parameters and background are copied here; later changes to Parametry do not reach an input
    // already made.
    input.data = m_data;
    input.params = Parametry;
    input.folder = QFileInfo(path).absolutePath();
    input.background = m_background;
    // The hook keeps a pointer to this object, so the input and any layout built from it must not
    // outlive the Sestava.
    input.hook = [this](int section, const ReportData *data, int row, bool &print) {
        SestavaTiskOddilu(section, data, row, print);
    };
    return input;
}

std::shared_ptr<ReportLayout> Sestava::prepareLayout()
{
    // ReportError from makeInput propagates to the caller; the layout is run before it is
    // returned.
    auto layout = std::make_shared<ReportLayout>(makeInput());
    layout->run();
    return layout;
}

bool Sestava::PreviewWhere(QWidget *parent)
{
    // The guard is checked and set before anything else, and the guard's destructor clears it on
    // return or throw.
    if (m_busy)
        return false;
    BusyGuard busy(m_busy);
    // Empty data is checked before makeInput, so an empty list shows the information instead of
    // template errors.
    if (!m_data || m_data->rowCount() == 0) {
        DialogService::instance().information(parent, tr("Zostava"), m_emptyMessage);
        return false;
    }
    ReportPreviewDialog preview(std::make_shared<ReportLayout>(makeInput()), parent);
    ModalRunner::exec(&preview);
    return true;
}

void Sestava::EditWhere(QWidget *parent)
{
    if (m_busy)
        return;
    BusyGuard busy(m_busy);
    // The editor also opens a template with errors, so that they can be mended.
    ReportInput input = makeInput(false);
    // The working path is passed separately because the input's folder alone does not name the
    // file to edit.
    ReportEditorDialog editor(workingPath(), input, parent);
    ModalRunner::exec(&editor);
}
