// The query window's settings: tarvoSQL.ini, the alias file and the main program's settings.
#include "TfSynEditSQL.h"

#include "DialogService.h"
#include "IniFile.h"
#include "Installation.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

QString TfSynEditSQL::ProgramFolderName()
{
    // cleanPath drops a trailing separator, so fileName() returns the last folder's name and not
    // an empty string. An empty root skips QFileInfo and gives an empty name.
    const QString root = QDir::cleanPath(Installation::root());
    const QString name = root.isEmpty() ? QString() : QFileInfo(root).fileName();
    // An empty name is reported to the user and still returned. Both callers treat it as "no key"
    // and return early.
    if (name.isEmpty())
        DialogService::instance().information(nullptr, tr("Informácia"),
                                              tr("Nepodarilo sa identifikovať aktuálny adresár"));
    return name;
}

void TfSynEditSQL::LoadIni()
{
    settings = TarvoSqlIni::load(TarvoSqlIni::file());
    setGeometry(settings.left, settings.top, settings.width, settings.height);
    // A saved position of exactly (0,0) counts as unset, and the window moves to the top-left
    // corner of its screen's available area.
    if (settings.top == 0 && settings.left == 0)
        if (const QScreen *s = screen())
            move(s->availableGeometry().topLeft());
    // Before layout the splitter's height is 0, so the saved window height is used instead.
    // Example: total 600 with logHeight -1 gives panel 300 and sizes {300, 300}. qMax keeps the
    // upper pane at 0 or more when logHeight exceeds total.
    const int total = Splitter->height() > 0 ? Splitter->height() : settings.height;
    const int panel = settings.logHeight >= 0 ? settings.logHeight : qRound(total / 2.0);
    Splitter->setSizes({qMax(0, total - panel), panel});
    if (settings.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    else
        setWindowState(windowState() & ~Qt::WindowMaximized);
    DataPath = settings.dataPath;
    ConnType = settings.connType;
    Current_User = settings.userName;
}

void TfSynEditSQL::DataPathFromAdsIni()
{
    // A data path already loaded from tarvoSQL.ini wins. The alias file is read only when the path
    // is blank.
    if (!DataPath.trimmed().isEmpty())
        return;
    const QString key = ProgramFolderName();
    if (key.isEmpty())
        return;
    IniFile ads(Installation::filePath(QStringLiteral("ads.ini")));
    ads.load();
    const QString value = ads.value(QStringLiteral("Databases"), key);
    // Removes the alias value's last two characters: "/data/obec;D" becomes "/data/obec". A value
    // shorter than two characters gives an empty path.
    DataPath = value.size() >= 2 ? value.left(value.size() - 2) : QString();
}

void TfSynEditSQL::ConnTypeFromMainIni()
{
    // Only a ConnType above 1 is replaced. The default 99 marks a missing key, and of the main
    // settings only 0 or 1 is taken.
    if (ConnType <= 1 || ProgramFolderName().isEmpty())
        return;
    IniFile main(Installation::lindarIni());
    main.load();
    const int type = main.intValue(QStringLiteral("Params"), QStringLiteral("ConnType"), 99);
    if (type >= 0 && type < 2)
        ConnType = type;
}

void TfSynEditSQL::SaveConnectionToIni()
{
    settings.dataPath = DataPath;
    settings.connType = ConnType;
    settings.userName = Current_User;
    settings.saveConnection(TarvoSqlIni::file());
}

void TfSynEditSQL::SaveIni()
{
    // normalGeometry() keeps the restored frame while the window is maximized, so the maximized
    // flag and the normal size are saved separately.
    const QRect normal = normalGeometry();
    settings.top = normal.top();
    settings.left = normal.left();
    settings.height = normal.height();
    settings.width = normal.width();
    // Falls back to PanelUdaje's height when the splitter reports fewer than two sizes.
    settings.logHeight = Splitter->sizes().value(1, PanelUdaje->height());
    settings.maximized = isMaximized();
    settings.userName = Current_User;
    settings.saveForm(TarvoSqlIni::file());
}
