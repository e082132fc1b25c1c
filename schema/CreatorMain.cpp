/*
 * Starts either creator program. It builds the configuration for the requested dictionary, checks
 * the command line against the matching dictionary kind, and shows the matching wizard until the
 * event loop ends.
 */
#include "CreatorMain.h"

#include "AppSetup.h"
#include "CreatorArgs.h"
#include "DialogService.h"
#include "TfCreateCivan14.h"
#include "TfcrKodrix14.h"

#include <QApplication>

#include <memory>

int runCreator(int argc, char *argv[], CreatorConfig::Dictionary dictionary)
{
    QApplication app(argc, argv);
    AppSetup::start(app);
    const bool municipality = dictionary == CreatorConfig::Dictionary::Municipality;
    const CreatorConfig config = municipality ? CreatorConfig::municipality() : CreatorConfig::codeLists();

    // mid(1) drops the program name, so parse sees only the path, the type and the optional
    // caller; for example "path 0 caller" gives three arguments.
    const CreatorArgs args = CreatorArgs::parse(
        app.arguments().mid(1),
        municipality ? DictionaryLocation::Kind::Municipality : DictionaryLocation::Kind::CodeLists);
    // A bad command line only shows the message and exits with 0; no wizard is created.
    if (!args.valid) {
        DialogService::instance().information(nullptr, config.applicationTitle, CreatorArgs::invalidMessage());
        return 0;
    }
    std::unique_ptr<CreatorWizard> wizard;
    if (municipality)
        wizard = std::make_unique<TfCreateCivan14>(args);
    else
        wizard = std::make_unique<TfcrKodrix14>(args);
    wizard->show();
    return app.exec();
}
