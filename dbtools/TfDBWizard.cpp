/*
 * A four-page wizard that stores where the population database lives and how the program reaches
 * it. The pages are welcome, a choice between the local default and advanced setup, server
 * settings, and installation passwords. ReadParams loads the stored settings into m_params and
 * into the widgets. The radio buttons then call optionChanged and connTypeChanged, which give each
 * page its buttons and enable or disable the pages after it. A Finish press goes through
 * finishRequested to the handler of the current page, which checks the fields, tries a connection,
 * asks before saving a failed one, and ends in SaveParamsAndClose. Passwords go to a separate
 * secrets file, written only when a field was filled.
 */
#include "TfDBWizard.h"

#include "DialogService.h"
#include "HelpPages.h"
#include "Installation.h"
#include "Secrets.h"
#include "WizardPictures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Titles shown in each page's header; the choice and server pages share the path title and
// subtitle.
const QString kTitle = QStringLiteral("Tarvo - Kavendra");
const QString kSubtitle = QStringLiteral("Nastavenie pripojenia k databáze");
const QString kPathTitle = QStringLiteral("Hlavný adresár databázy a spôsob pripojenia");
const QString kPathSubtitle =
    QStringLiteral("Nastavenie umiestnenia databázy obyvateľov a druhu pripojenia k databáze");
const QString kPasswordsTitle = QStringLiteral("Heslá inštalácie");
const QString kPasswordsSubtitle = QStringLiteral("Heslá databázového servera v sieti a heslo bezpečnostných kópií");
// Maximum number of characters each password field accepts.
constexpr int kPasswordLength = 128;

// Builds a read-only, borderless explanation box that takes no focus, so tabbing skips it; it
// scrolls only when the text overflows.
QPlainTextEdit *memo(QWidget *parent, const QString &text)
{
    auto *m = new QPlainTextEdit(text, parent);
    m->setReadOnly(true);
    m->setFrameShape(QFrame::NoFrame);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m->setFocusPolicy(Qt::NoFocus);
    return m;
}

// The memo of the chosen option gets the normal base colour and the other gets the window colour,
// so the option not taken looks greyed.
void setMemoColour(QPlainTextEdit *m, bool chosen)
{
    QPalette p = m->palette();
    p.setColor(QPalette::Base, chosen ? QApplication::palette().color(QPalette::Base)
                                      : QApplication::palette().color(QPalette::Window));
    m->setPalette(p);
}

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Adds a trailing '/' when missing, e.g. "C:/Data" becomes "C:/Data/"; it checks only '/', so
// native separators must be converted first, as the folder button does.
QString withSeparator(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
} // namespace

TfDBWizard::TfDBWizard(QWidget *parent) : WizardBase(parent)
{
    setObjectName(QStringLiteral("fDBWizard"));
    setWindowTitle(tr("Pripojenie k databáze Tarvo - Lindar"));
    // Must run before ReadParams, which writes into the widgets and page indexes created here.
    buildUi();
    button(FinishButton)->setText(tr("&Uložiť"));
    button(CancelButton)->setText(tr("&Prerušiť"));
    button(HelpButton)->setText(tr("&Pomocník"));
    // Replaceable folder picker; the default opens the standard directory dialog over the wizard,
    // and an empty result means the user cancelled.
    browseForFolder = [this](const QString &title, const QString &start) {
        return QFileDialog::getExistingDirectory(this, title, start);
    };
    ReadParams();
    // The size is fixed, so the pages' margins and the fixed memo heights must fit 593 by 400.
    setFixedSize(593, 400);
}

void TfDBWizard::buildUi()
{
    // The page indexes returned here identify pages in every later button, enabling and Finish
    // decision; the password page's hook refreshes its state labels from the stored secrets and
    // focuses the first field.
    JvWizardUvod = addPage(buildWelcomePage(), {kTitle, kSubtitle, true, Buttons(NextButton | CancelButton | HelpButton)});
    JvWzrdIntrPageDBPath = addPage(buildChoicePage(), {kPathTitle, kPathSubtitle, false,
                                                       Buttons(BackButton | FinishButton | CancelButton | HelpButton)});
    JvWzrdIntrPageServer = addPage(buildServerPage(), {kPathTitle, kPathSubtitle, false,
                                                       Buttons(BackButton | FinishButton | CancelButton | HelpButton)});
    JvWzrdIntrPageHesla = addPage(buildPasswordsPage(), {kPasswordsTitle, kPasswordsSubtitle, false,
                                                         Buttons(BackButton | FinishButton | CancelButton | HelpButton)});
    setPageHooks(JvWzrdIntrPageHesla, [this] { showPasswordStates(); EditDadozHesloAdsSys->setFocus(); });
}

QWidget *TfDBWizard::buildWelcomePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(18, 18, 18, 0);
    auto *heading = boldLabel(tr("Vita Vás sprievodca nastavením pripojenia k databáze !"), page);
    QFont hf = heading->font();
    // The heading is set 15 % larger than the default font.
    hf.setPointSizeF(hf.pointSizeF() * 1.15);
    heading->setFont(hf);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    layout->addSpacing(10);
    auto *intro = new QLabel(tr("Pred začatím práce s programom je potrebné nastaviť, kde je umiestnená "
                                "databáza obyvateľov a akým spôsobom sa program k nej pripája. Sprievodca "
                                "Vás týmito základnými nastaveniami prevedie krok za krokom."), page);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addSpacing(10);
    layout->addWidget(new QLabel(tr("Pre pokračovanie kliknite na tlačidlo \"Ďalej >\"."), page));
    layout->addWidget(new QLabel(tr("Ak nechcete pokračovať, kliknite na tlačidlo \"Prerušiť\"."), page));
    layout->addStretch(1);
    layout->addWidget(new TfrWizardDedina(page));
    return page;
}

QWidget *TfDBWizard::buildChoicePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(18, 12, 18, 8);
    // The group makes the two options mutually exclusive; both toggled signals lead to
    // optionChanged, which only reads the checked state, so a double call is harmless.
    auto *group = new QButtonGroup(page);

    layout->addWidget(boldLabel(tr("Lokálna databáza:"), page));
    rbNewDB = new QRadioButton(tr("Vytvoriť pripojenie k lokálnej databáze ( implicitné nastavenie - odporúča sa )"), page);
    group->addButton(rbNewDB);
    layout->addWidget(rbNewDB);
    MemoLocal = memo(page, tr("Databáza bude umiestnená na tom istom počítači ako program. Jej hlavný priečinok "
                              "je podpriečinok Data priečinka programu (%1). Program sa pripája k lokálnemu "
                              "databázovému serveru, ktorý uchováva údaje v tomto priečinku. Nič ďalšie netreba "
                              "nastavovať, tlačidlom \" Uložiť \" nastavenia uložíte.")
                               .arg(QDir::toNativeSeparators(KelmorParams::defaultDataPath())));
    layout->addWidget(MemoLocal);
    layout->addSpacing(6);

    layout->addWidget(boldLabel(tr("Pokročilé nastavenia:"), page));
    rbPrevDB = new QRadioButton(tr("Pripojiť aplikáciu k existujúcej databáze na inom počítači,\npríp. vzdialené "
                                   "pripojenie na databázový server"), page);
    group->addButton(rbPrevDB);
    layout->addWidget(rbPrevDB);
    MemoServer = memo(page, tr("Databáza sa nachádza na inom počítači v sieti a(lebo) je prístupná cez databázový "
                               "server v sieti. V nasledujúcom kroku nastavíte hlavný priečinok databázy a spôsob "
                               "pripojenia; pokračujte tlačidlom \" Ďalej > \"."));
    layout->addWidget(MemoServer);

    connect(rbNewDB, &QRadioButton::toggled, this, &TfDBWizard::optionChanged);
    connect(rbPrevDB, &QRadioButton::toggled, this, &TfDBWizard::optionChanged);
    return page;
}

QWidget *TfDBWizard::buildServerPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(18, 8, 18, 4);
    layout->setSpacing(4);

    rgConnType = new QGroupBox(tr("Typ pripojenia"), page);
    auto *types = new QGridLayout(rgConnType);
    rbConnLocal = new QRadioButton(tr("Lokálna databáza"), rgConnType);
    rbConnServer = new QRadioButton(tr("Databázový server v sieti"), rgConnType);
    types->addWidget(rbConnLocal, 0, 0);
    types->addWidget(rbConnServer, 0, 1);
    auto *typeMemo = memo(rgConnType, tr("Lokálna databáza (implicitné nastavenie): server programu beží na tomto "
                                         "počítači a údaje uchováva v zvolenom priečinku. Databázový server v sieti "
                                         "zvoľte pre server PostgreSQL v sieti a zadajte jeho adresu a port."));
    typeMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed to three text lines plus 10 px with the scroll bar off, so the text must stay short
    // enough to fit.
    typeMemo->setFixedHeight(3 * typeMemo->fontMetrics().lineSpacing() + 10);
    setMemoColour(typeMemo, false);
    types->addWidget(typeMemo, 1, 0, 1, 2);
    layout->addWidget(rgConnType);

    auto *server = new QFormLayout;
    server->setContentsMargins(4, 0, 4, 0);
    EditServerHost = new QLineEdit(page);
    SpinServerPort = new QSpinBox(page);
    // The port is limited to the valid TCP range, and 5432 is PostgreSQL's usual port.
    SpinServerPort->setRange(1, 65535);
    SpinServerPort->setValue(5432);
    ComboServerSslMode = new QComboBox(page);
    // Each item's data is the sslMode string kept in the settings; ReadParams finds the stored
    // mode by this data.
    ComboServerSslMode->addItem(tr("šifrované (require)"), QStringLiteral("require"));
    ComboServerSslMode->addItem(tr("šifrované, overená certifikačná autorita (verify-ca)"), QStringLiteral("verify-ca"));
    ComboServerSslMode->addItem(tr("šifrované, overený certifikát servera (verify-full)"), QStringLiteral("verify-full"));
    auto *hostRow = new QHBoxLayout;
    hostRow->addWidget(EditServerHost, 1);
    hostRow->addWidget(new QLabel(tr("Port:"), page));
    hostRow->addWidget(SpinServerPort);
    server->addRow(tr("Adresa servera:"), hostRow);
    server->addRow(tr("Zabezpečenie:"), ComboServerSslMode);
    layout->addLayout(server);

    layout->addWidget(new QLabel(tr("Umiestnenie databázy:"), page));
    auto *pathRow = new QHBoxLayout;
    EditDadozDataPath = new QLineEdit(page);
    // The path can only change through the "..." button; the window-coloured base makes it look
    // read-only.
    EditDadozDataPath->setReadOnly(true);
    QPalette readOnly = EditDadozDataPath->palette();
    readOnly.setColor(QPalette::Base, QApplication::palette().color(QPalette::Window));
    EditDadozDataPath->setPalette(readOnly);
    btnDataPath = new QToolButton(page);
    btnDataPath->setText(QStringLiteral("..."));
    pathRow->addWidget(EditDadozDataPath, 1);
    pathRow->addWidget(btnDataPath);
    layout->addLayout(pathRow);
    auto *pathMemo = memo(page, tr("Nastavte absolútnu cestu k hlavnému priečinku databázy (napr. %1). Cestu nie je "
                                   "možné prepísať, dá sa len zvoliť tlačidlom \"...\".")
                                    .arg(QDir::toNativeSeparators(KelmorParams::defaultDataPath())));
    pathMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pathMemo->setFixedHeight(2 * pathMemo->fontMetrics().lineSpacing() + 10);
    setMemoColour(pathMemo, false);
    layout->addWidget(pathMemo);

    connect(btnDataPath, &QToolButton::clicked, this, &TfDBWizard::EditDadozDataPathButtonClick);
    connect(rbConnLocal, &QRadioButton::toggled, this, &TfDBWizard::connTypeChanged);
    connect(rbConnServer, &QRadioButton::toggled, this, &TfDBWizard::connTypeChanged);
    return page;
}

QWidget *TfDBWizard::buildPasswordsPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(18, 8, 18, 4);
    layout->setSpacing(6);
    auto *intro = new QLabel(tr("Zadajte heslá, ktoré pre túto inštaláciu nastavil správca databázového servera. "
                                "Pôvodné heslá sú rovnaké v každej inštalácii programu, preto ich na serveri "
                                "v sieti treba zmeniť. Heslá sa uložia len na tomto počítači do súboru, ktorý "
                                "môže čítať iba jeho vlastník."), page);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addSpacing(4);

    auto *form = new QGridLayout;
    form->setContentsMargins(4, 0, 4, 0);
    form->setHorizontalSpacing(8);
    form->setColumnStretch(1, 1);
    // Each password takes two grid rows: caption and field at row*2, and the state label under the
    // field at row*2+1, so row 1 uses grid rows 2 and 3. The pointers are passed by reference so
    // the member fields receive the new widgets.
    auto addRow = [&](int row, const QString &caption, QLineEdit *&edit, QLabel *&state) {
        edit = new QLineEdit(page);
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(kPasswordLength);
        edit->setPlaceholderText(tr("(ponechať doterajšie)"));
        state = new QLabel(page);
        auto *label = new QLabel(caption, page);
        label->setBuddy(edit);
        form->addWidget(label, row * 2, 0);
        form->addWidget(edit, row * 2, 1);
        form->addWidget(state, row * 2 + 1, 1);
    };
    addRow(0, tr("Heslo správcu &databázy (adssys):"), EditDadozHesloAdsSys, LabelHesloAdsSys);
    addRow(1, tr("Heslo používateľa Pub&lic:"), EditDadozHesloPublic, LabelHesloPublic);
    addRow(2, tr("Heslo &bezpečnostných kópií:"), EditDadozHesloArchiv, LabelHesloArchiv);
    layout->addLayout(form);

    layout->addSpacing(4);
    auto *note = new QLabel(tr("Prázdne pole ponechá doterajšie heslo. Bezpečnostné kópie chránené pôvodným heslom "
                               "sa dajú obnoviť aj po jeho zmene."), page);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
    return page;
}

// Beside each field: whether the installation still uses the built-in password (never the value).
void TfDBWizard::showPasswordStates()
{
    // Only equality with the built-in defaults is shown, never the stored text.
    const Secrets current = Secrets::load();
    const Secrets builtIn = Secrets::defaults();
    auto show = [](QLabel *label, bool isBuiltIn) {
        label->setText(isBuiltIn ? tr("Teraz: pôvodné heslo, rovnaké v každej inštalácii")
                                 : tr("Teraz: vlastné heslo inštalácie"));
        QPalette p = label->palette();
        // A built-in password is shown in dark red as a warning; a custom one uses the normal text
        // colour.
        p.setColor(QPalette::WindowText, isBuiltIn ? QColor(0xa0, 0x10, 0x10) : QApplication::palette().color(QPalette::WindowText));
        label->setPalette(p);
    };
    show(LabelHesloAdsSys, current.adminPassword == builtIn.adminPassword);
    show(LabelHesloPublic, current.publicPassword == builtIn.publicPassword);
    show(LabelHesloArchiv, current.archivePassword == builtIn.archivePassword);
}

// Returns 0 for local, 1 for a network server and -1 when neither is checked, which
// checkServerPage rejects.
int TfDBWizard::connTypeIndex() const
{
    if (rbConnLocal->isChecked())
        return 0;
    if (rbConnServer->isChecked())
        return 1;
    return -1;
}

// Any other index leaves the buttons as they are. connTypeChanged is called directly because
// setChecked emits no toggled signal when the button is already checked.
void TfDBWizard::setConnTypeIndex(int index)
{
    if (index == 0)
        rbConnLocal->setChecked(true);
    else if (index == 1)
        rbConnServer->setChecked(true);
    connTypeChanged();
}

void TfDBWizard::ReadParams()
{
    // m_params holds every setting read from the ini file; the wizard edits it and SaveParams
    // writes it back whole.
    m_params = KelmorParams::ReadParams(Installation::lindarIni());
    DataPath = m_params.dataPath;
    ConnType = m_params.connType;
    const QString stored = DataPath.trimmed();
    // An empty stored path shows the default data path in the field, while DataPath itself stays
    // empty.
    EditDadozDataPath->setText(stored.isEmpty() ? KelmorParams::defaultDataPath() : stored);
    EditServerHost->setText(m_params.server.host);
    SpinServerPort->setValue(m_params.server.port);
    const int mode = ComboServerSslMode->findData(m_params.server.sslMode);
    ComboServerSslMode->setCurrentIndex(mode < 0 ? 0 : mode);

    // Type 1 always means advanced. Otherwise the local default is chosen only for an empty path
    // or the program's own data folder. E.g. type 0 with a foreign folder selects advanced with
    // the local connection type.
    if (ConnType == 1)
        rbPrevDB->setChecked(true);
    else if (stored.isEmpty() || KelmorParams::isOwnDataFolder(stored))
        rbNewDB->setChecked(true);
    else
        rbPrevDB->setChecked(true);
    // Any stored type other than 1 is shown as local.
    setConnTypeIndex(ConnType == 1 ? 1 : 0);
    // Called directly so the buttons and page states are right even if no toggled signal fired.
    optionChanged();
}

void TfDBWizard::optionChanged()
{
    const bool local = rbNewDB->isChecked();
    // The local default finishes on this page, and the server page is then disabled. The advanced
    // option goes on with Next.
    setPageButtons(JvWzrdIntrPageDBPath, local ? Buttons(BackButton | FinishButton | CancelButton | HelpButton)
                                               : Buttons(BackButton | NextButton | CancelButton | HelpButton));
    setPageEnabled(JvWzrdIntrPageServer, !local);
    setMemoColour(MemoLocal, local);
    setMemoColour(MemoServer, !local);
}

void TfDBWizard::connTypeChanged()
{
    // Only a remote server uses host, port and encryption, so these fields follow the type.
    const bool remote = rbConnServer->isChecked();
    EditServerHost->setEnabled(remote);
    SpinServerPort->setEnabled(remote);
    ComboServerSslMode->setEnabled(remote);
    // A remote server goes on to the installation's passwords.
    setPageButtons(JvWzrdIntrPageServer, remote ? Buttons(BackButton | NextButton | CancelButton | HelpButton)
                                                : Buttons(BackButton | FinishButton | CancelButton | HelpButton));
    // The password page is reachable only for a remote server.
    setPageEnabled(JvWzrdIntrPageHesla, remote);
}

void TfDBWizard::EditDadozDataPathButtonClick()
{
    const QString start = EditDadozDataPath->text().trimmed();
    // Without a picker or on cancel the field keeps its path.
    QString chosen = browseForFolder ? browseForFolder(tr("Nastavte hlavný priečinok pre databázu"), start) : QString();
    if (chosen.isEmpty())
        return;
    EditDadozDataPath->setText(withSeparator(QDir::fromNativeSeparators(chosen)));
}

bool TfDBWizard::nextRequested(int page)
{
    // Only leaving the server page is checked; that check also copies the page's fields into
    // m_params.
    return page != JvWzrdIntrPageServer || checkServerPage();
}

void TfDBWizard::finishRequested()
{
    // Finish acts on the page shown, and each page has its own handler.
    if (currentIndex() == JvWzrdIntrPageHesla)
        JvWzrdIntrPageHeslaFinishButtonClick();
    else if (currentIndex() == JvWzrdIntrPageServer)
        JvWzrdIntrPageServerFinishButtonClick();
    else
        JvWzrdIntrPageDBPathFinishButtonClick();
}

// The private server keeps its files in the data path: never on a network file system.
bool TfDBWizard::checkLocalFolder(const QString &path)
{
    // Anything not on a network file system passes; otherwise the user is told and nothing is
    // saved.
    if (!KelmorParams::isOnNetworkFileSystem(path))
        return true;
    DialogService::instance().error(this, windowTitle(),
                                    tr("Lokálna databáza nemôže byť umiestnená na sieťovom disku !\n"
                                       "Zvoľte priečinok na disku tohto počítača."));
    return false;
}

// The trial connection; a failure saves only when the user confirms it.
bool TfDBWizard::testAndConfirm(const QString &path, int type)
{
    QString message;
    // The test uses m_params.server, so the server fields must already be copied in, as
    // checkServerPage does.
    if (ZqFunctions::TestAdsConnection(path, type, m_params.server, message))
        return true;
    const QString question = type == 0
        ? tr("Na zvolenej adrese lokálny databázový server nenájdený !\nUložiť nastavenia ?")
        : tr("Na zvolenej adrese databázový server nenájdený !\nUložiť nastavenia ?");
    // No is the default button, so pressing Enter does not save settings that failed the test.
    return DialogService::instance().question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                              QMessageBox::No)
        == QMessageBox::Yes;
}

void TfDBWizard::JvWzrdIntrPageDBPathFinishButtonClick()
{
    // The local default always uses the program's data path and ignores the server page.
    // m_params.server keeps the values read at start.
    ConnType = 0;
    DataPath = KelmorParams::defaultDataPath();
    if (!checkLocalFolder(DataPath))
        return;
    // The private server is set up at once, so the user sees now whether it works.
    QDir().mkpath(DataPath);
    m_params.dataPath = DataPath;
    m_params.connType = ConnType;
    if (!testAndConfirm(DataPath, ConnType))
        return;
    SaveParamsAndClose();
}

// The server page's fields: a path, a type and, for a remote server, its address. Taken into the
// settings to save when they pass.
bool TfDBWizard::checkServerPage()
{
    // The checks run in this order: path, type, host for a remote server, and folder location for
    // a local one. Members and m_params change only after all of them pass.
    const QString path = EditDadozDataPath->text().trimmed();
    if (path.isEmpty()) {
        EditDadozDataPath->setFocus();
        DialogService::instance().error(this, windowTitle(), tr("Nastavte cestu k databáze !"));
        return false;
    }
    const int type = connTypeIndex();
    if (type < 0) {
        DialogService::instance().error(this, windowTitle(), tr("Nastavte typ pripojenia k databáze !"));
        return false;
    }
    if (type == 1 && EditServerHost->text().trimmed().isEmpty()) {
        EditServerHost->setFocus();
        DialogService::instance().error(this, windowTitle(), tr("Nastavte adresu databázového servera !"));
        return false;
    }
    if (type == 0 && !checkLocalFolder(path))
        return false;
    ConnType = type;
    DataPath = path;
    m_params.dataPath = DataPath;
    m_params.connType = ConnType;
    m_params.server.host = EditServerHost->text().trimmed();
    m_params.server.port = SpinServerPort->value();
    m_params.server.sslMode = ComboServerSslMode->currentData().toString();
    return true;
}

void TfDBWizard::JvWzrdIntrPageServerFinishButtonClick()
{
    if (!checkServerPage())
        return;
    if (ConnType == 1) {
        // The passwords of a remote server come first.
        next();
        return;
    }
    if (!testAndConfirm(DataPath, ConnType))
        return;
    SaveParamsAndClose();
}

void TfDBWizard::JvWzrdIntrPageHeslaFinishButtonClick()
{
    // The server fields are checked again here, and the passwords are written only after the
    // connection is accepted. If writing fails, the settings are not saved and the wizard stays
    // open.
    if (!checkServerPage() || !testAndConfirm(DataPath, ConnType))
        return;
    if (!savePasswords()) {
        DialogService::instance().error(this, windowTitle(),
                                        tr("Heslá sa nepodarilo uložiť do súboru %1 !")
                                            .arg(QDir::toNativeSeparators(Secrets::defaultFile())));
        return;
    }
    SaveParamsAndClose();
}

// The entered passwords replace the installation's; empty fields keep theirs. The file is
// written only when something was entered.
bool TfDBWizard::savePasswords()
{
    // Starts from the stored secrets and replaces only the filled fields. E.g. with only the
    // Public field filled, publicPassword changes and the other two are kept.
    Secrets secrets = Secrets::load();
    bool changed = false;
    for (const auto &[edit, value] : {std::pair{EditDadozHesloAdsSys, &secrets.adminPassword},
                                      std::pair{EditDadozHesloPublic, &secrets.publicPassword},
                                      std::pair{EditDadozHesloArchiv, &secrets.archivePassword}}) {
        if (edit->text().isEmpty())
            continue;
        *value = edit->text();
        changed = true;
    }
    // With no field filled, no file is written and the result is still success.
    if (changed && !secrets.save(Secrets::defaultFile()))
        return false;
    // The fields are cleared after success, so typed passwords do not stay in the widgets.
    for (QLineEdit *edit : {EditDadozHesloAdsSys, EditDadozHesloPublic, EditDadozHesloArchiv})
        edit->clear();
    return true;
}

void TfDBWizard::SaveParamsAndClose()
{
    // The members are copied again so the saved settings hold the final path and type whichever
    // page finished.
    m_params.dataPath = DataPath;
    m_params.connType = ConnType;
    // m_saved records whether writing succeeded; the wizard closes with accept either way.
    m_saved = m_params.SaveParams(Installation::lindarIni());
    accept();
}

void TfDBWizard::helpRequested()
{
    QUrl url = QUrl::fromLocalFile(HelpPages::pageFor(QStringLiteral("kelmor.chm")));
    // The help anchor is the page index plus one, e.g. index 2 opens "kontext-3".
    url.setFragment(QStringLiteral("kontext-%1").arg(currentIndex() + 1));
    HelpPages::show(url, this);
}
