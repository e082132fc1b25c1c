#pragma once

#include "ReportData.h"
#include "ReportLayout.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

// The municipality's values every print starts with (parameters 1 and 2).
struct SestavaStandardParams
{
    QString statut;   // DetailStatut: "Obec", "Mesto", ...
    QString nazov;    // DetailNazov
};

// The office's address as the data module reads it from the office record.
struct OcuAdresa
{
    QString obec, nazCObce, nazUlica, cisDomu, cisOrien, cisOrienZn, psc, posta;
};

// One filtered grid column: its field name and the filter text typed for it.
struct SestavaFilter
{
    QString field;
    QString text;
};

// The one report object of the program: template name, data, positional parameters, the section
// hook of the templates that need one, and the restore of templates from their shipped copies.
// Templates live in REPORT under the installation root, their originals in DEFAULT\REPORT.
class Sestava : public QObject
{
    Q_OBJECT
public:
    explicit Sestava(QObject *parent = nullptr);

    void setRoot(const QString &root);       // installation root (default: Installation::root())
    QString root() const { return m_root; }

    // "REPORT\" + file name + ".pts"
    QString ReportName;
    void SetReportName(const QString &name) { ReportName = name; }
    void SetDataSource(std::shared_ptr<ReportData> data) { m_data = std::move(data); }
    std::shared_ptr<ReportData> dataSource() const { return m_data; }
    QStringList Parametry;                    // parameter n of a template is Parametry[n - 1]
    // The report's own background picture (a bare name in REPORT, printed); empty removes it.
    void SetBackground(const QString &fileName) { m_background = fileName; }
    QString background() const { return m_background; }
    // The information shown instead of an empty preview.
    void setEmptyMessage(const QString &text) { m_emptyMessage = text; }

    void SetSestavaStandardParam(const SestavaStandardParams &params);
    // Nine parameters of the office's address; nine empty ones when the office row is missing.
    void SestavaAppendOcuAdresa(const std::optional<OcuAdresa> &address);
    // "Podmnožina: " + the conditions of the filtered columns, appended only when there is one.
    void appendPodmnozina(const QList<SestavaFilter> &filters);
    static QString podmnozina(const QList<SestavaFilter> &filters);
    static QString ObceMesta(const QString &statut);

    // Opens the preview; false when it was not opened (empty data: the information is shown;
    // another preview running). Template and data errors are thrown as ReportError.
    bool PreviewWhere(QWidget *parent);
    void EditWhere(QWidget *parent);
    bool isBusy() const { return m_busy; }
    // The laid-out report without a window (PDF output, tests).
    std::shared_ptr<ReportLayout> prepareLayout();

    QString workingPath() const;              // native path of ReportName
    QString originalPath() const;             // native path of its shipped copy
    QString reportFolder() const;
    // Before a print or editing: a missing working template comes from DEFAULT\REPORT with every
    // file it names and the print's own background; files missing beside an existing working
    // template are completed the same way.
    void DoplnChybajucuPredlohu();
    void ObnovaSestava(QWidget *parent);
    bool ObnovPredlohuZOriginalu(QWidget *parent);
    QString GetPredlohaSubor(const QString &path) const;

    // The section hook: sections suppressed for the templates that ask for it.
    void SestavaTiskOddilu(int section, const ReportData *data, int row, bool &print);
    bool PrazdnyZoznVol = false;

private:
    ReportInput makeInput(bool withTemplate = true);
    bool isTemplate(const QString &name) const;
    // Copies the named files (bare names) from the shipped folder into the report folder: missing
    // ones only, or all of them when restoring; a copy that fails is shown.
    static void kopirujSubory(const QStringList &files, const QString &from, const QString &to, bool overwrite,
                              QWidget *parent);

    QString m_root;
    std::shared_ptr<ReportData> m_data;
    QString m_background;
    QString m_emptyMessage;
    bool m_busy = false;
    // Values the section hook keeps between calls.
    bool m_domoveFlag = false;
    int m_opisCounter = 0;
};
