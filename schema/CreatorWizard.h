#pragma once

#include "CreatorArgs.h"
#include "CreatorConfig.h"
#include "Secrets.h"
#include "WizardBase.h"

#include <QList>

class QLabel;
class QPlainTextEdit;
class DictionaryCreator;

// The window of both creator programs: a welcome page that names the dictionary path, and an
// interior page with one row per step (label and status picture) and the progress memo.
// Controls keep the names the programs have always used.
class CreatorWizard : public WizardBase
{
    Q_OBJECT
public:
    CreatorWizard(const CreatorArgs &args, CreatorConfig config, Secrets secrets, QWidget *parent = nullptr);
    ~CreatorWizard() override;

    // Fields of the command line.
    QString Cesta;
    int ConnType = 99;
    QString From;

    QLabel *PanelCesta = nullptr;
    QLabel *LabelCesta = nullptr;
    QLabel *LabelPopis_crDB = nullptr;
    QLabel *img_crDB = nullptr;
    QLabel *LabelPopis_Connect = nullptr;
    QLabel *img_conn = nullptr;
    QLabel *LabelPopis_crTables = nullptr;
    QLabel *img_crTables = nullptr;
    QLabel *LabelPopis_crFunc = nullptr;     // inhabitants dictionary only
    QLabel *img_crFunc = nullptr;
    QLabel *LabelPopis_crViews = nullptr;
    QLabel *img_crViews = nullptr;
    QLabel *LabelPopis_crSP = nullptr;
    QLabel *img_crSP = nullptr;
    QLabel *LabelPopis_crUsers = nullptr;
    QLabel *img_crUsers = nullptr;
    QLabel *img_OK = nullptr;                // hidden source pictures
    QLabel *img_Error = nullptr;
    QPlainTextEdit *MemoPriebeh = nullptr;

    int welcomePage() const { return m_welcomePage; }
    int interiorPage() const { return m_interiorPage; }
    bool isRunning() const { return m_running; }

    // The creation run; the Next button starts it after the page change.
    void SpustiVytvaranie();

Q_SIGNALS:
    void runFinished(bool ok);

protected:
    bool nextRequested(int page) override;
    void helpRequested() override;
    void finishRequested() override;
    void cancelRequested() override;
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Row { QString key; QLabel *label; QLabel *image; };

    void buildUi();
    QWidget *buildWelcomePage();
    QWidget *buildInteriorPage();
    bool VytvorDatabazu(bool *created);
    bool VytvorObjektyDatabazy();
    void showResult(QLabel *image, bool ok);
    void reportError(QLabel *image, const QString &text);
    void onMemoChanged();
    Row row(const QString &key) const;

    CreatorConfig m_config;
    DictionaryLocation m_location;
    Secrets m_secrets;
    std::unique_ptr<DictionaryCreator> m_creator;
    QList<Row> m_rows;
    int m_welcomePage = -1;
    int m_interiorPage = -1;
    bool m_running = false;
    bool m_started = false;
};
