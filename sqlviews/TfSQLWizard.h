#pragma once

#include "WizardBase.h"

#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class TfSynEditSQL;
class TfrDualListBox;
class TfrSMDBGrid;

// "Nový dotaz SQL": writes a new query into the query window's editor, either from a table of the
// connected dictionary (the fields to show and to sort by chosen in two dual lists) or as the
// statement of a view stored in the dictionary.
class TfSQLWizard : public WizardBase
{
    Q_OBJECT
public:
    explicit TfSQLWizard(TfSynEditSQL *main);

    QStringList Tables;
    QStringList Fields;
    QStringList TabSQL;
    int ComboIdx = -1;

    QGroupBox *rgZdroj;
    QRadioButton *rbTabulka;
    QRadioButton *rbPohlad;
    QComboBox *cbbTabulky;
    TfrSMDBGrid *frSMDBGridViews;
    QPlainTextEdit *DBMemoSQL;
    QPlainTextEdit *DBMemoPopis;
    TfrDualListBox *frDualListBoxFields;
    TfrDualListBox *frDualListBoxSort;
    QLabel *ImageWizard;

    int JvWizardUvod = -1;
    int JvWzrdIntrPageTableName = -1;
    int JvWzrdIntrPageViews = -1;
    int JvWzrdIntrPageFields = -1;
    int JvWzrdIntrPageSortField = -1;
    int JvWzrdIntrPageKoniec = -1;

    // Set when the table list could not be read or is empty: the wizard then closes at once.
    bool closeFlag() const { return m_close; }

    bool JvWizardUvodNextButtonClick();
    void JvWzrdIntrPageTableNameEnterPage();
    bool JvWzrdIntrPageTableNameNextButtonClick();
    void JvWzrdIntrPageViewsEnterPage();
    bool JvWzrdIntrPageViewsNextButtonClick();
    void JvWzrdIntrPageFieldsEnterPage();
    bool JvWzrdIntrPageFieldsNextButtonClick();
    void JvWzrdIntrPageSortFieldEnterPage();
    void JvWzrdIntrPageKoniecFinishButtonClick();
    void PlaceWizardImage();

    // The query text the table way makes of the chosen fields.
    static QStringList tableQuery(const QString &table, const QStringList &display, const QStringList &sort);

protected:
    bool nextRequested(int page) override;
    void finishRequested() override;
    void helpRequested() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildUi();
    QWidget *buildWelcomePage();
    QWidget *buildTablesPage();
    QWidget *buildViewsPage();
    QWidget *buildFieldsPage(TfrDualListBox *&list, const QString &caption, const QString &src, const QString &dst);
    QWidget *buildEndPage();
    void loadTables();
    void onPageChanged(int index);
    void currentViewChanged();
    static QStringList items(const TfrDualListBox *list, bool right);

    TfSynEditSQL *m_main;
    bool m_close = false;
    int m_lastPage = -1;
};
