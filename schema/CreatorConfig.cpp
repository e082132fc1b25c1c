/*
 * Builds the two fixed configurations the creator programs run from. Each factory registers the
 * bundled SQL scripts, fills in the window and progress texts, the connection name and alias, and
 * lists the steps with the scripts each one runs. The wizard draws one interior row per step, and
 * the creator runs the steps and their scripts in list order, so the order here is the order of
 * execution.
 */
#include "CreatorConfig.h"

#include <QCoreApplication>

// The scripts are resources of this static library: they must be registered before use.
static void initSchemaResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it lives in this plain static
    // function. Both factories call it before handing out paths under :/sql/.
    Q_INIT_RESOURCE(schema);
}

namespace {
// Texts are translated under the context name CreatorConfig, so translation files must list them
// under that context.
QString tr(const char *text)
{
    return QCoreApplication::translate("CreatorConfig", text);
}
} // namespace

CreatorConfig CreatorConfig::municipality()
{
    initSchemaResources();
    CreatorConfig c;
    c.dictionary = Dictionary::Municipality;
    c.applicationTitle = tr("Vytvorenie databázy obyvateľov");
    c.helpFile = QStringLiteral("crCivan.chm");
    c.connectionName = QStringLiteral("conCivan");
    c.alias = QStringLiteral("Lindar");
    c.createCaption = tr("Vytváram databázu obyvateľov...");
    c.connectCaption = tr("Pripájam databázu Tarvo - Lindar... ");
    c.successLine = tr("Vazuzavo zevidadava programu Tarvo - Kavendra úspešne vytvorená.");
    c.welcomeHeading = tr("Vytvorenie databázy obyvateľov Tarvo - Lindar !");
    c.interiorSubtitle = tr("Databáza obyvateľov obce");
    // Five steps in execution order. Each key matches one of the wizard's row names; a step whose
    // key it does not know would still run, but without a row of its own.
    c.steps = {
        {QStringLiteral("tables"), tr("Vytvorenie tabuliek databázy"), tr("Vytváram tabuľky databázy... "),
         {QStringLiteral(":/sql/civan/01_tables.sql"), QStringLiteral(":/sql/civan/02_archive.sql"),
          QStringLiteral(":/sql/civan/03_references.sql"), QStringLiteral(":/sql/civan/04_triggers.sql")}},
        {QStringLiteral("functions"), tr("Vytvorenie funkcií"), tr("Vytváram užívateľské funkcie... "),
         {QStringLiteral(":/sql/civan/10_functions.sql"), QStringLiteral(":/sql/civan/11_functions_v14.sql")}},
        {QStringLiteral("views"), tr("Vytvorenie pohľadov"), tr("Vytváram pohľady... "),
         {QStringLiteral(":/sql/civan/20_views.sql"), QStringLiteral(":/sql/civan/21_views_v14.sql")}},
        {QStringLiteral("procedures"), tr("Vytvorenie uložených procedúr"), tr("Vytváram uložené procedúry... "),
         {QStringLiteral(":/sql/civan/30_procedures.sql"), QStringLiteral(":/sql/civan/31_events.sql"),
          QStringLiteral(":/sql/civan/35_maintenance.sql")}},
        {QStringLiteral("users"), tr("Vytvorenie používateľov databázy"), tr("Vytváram používateľov databázy... "),
         {QStringLiteral(":/sql/civan/40_users.sql"), QStringLiteral(":/sql/civan/41_grants.sql")}},
    };
    return c;
}

CreatorConfig CreatorConfig::codeLists()
{
    initSchemaResources();
    CreatorConfig c;
    c.dictionary = Dictionary::CodeLists;
    c.applicationTitle = tr("Vytvorenie databázy štatistických číselníkov");
    c.helpFile = QStringLiteral("crKodrix.chm");
    c.connectionName = QStringLiteral("conKodrix");
    c.alias = QStringLiteral("Kodrix");
    c.createCaption = tr("Vytváram databázu Kodrix...");
    c.connectCaption = tr("Pripájam databázu Kodrix... ");
    c.successLine = tr("Databáza štatistických číselníkov úspešne vytvorená.");
    c.welcomeHeading = tr("Vytvorenie databázy štatistických číselníkov !");
    // Only this configuration sets welcomeExtra, so only the code-list wizard shows the extra
    // welcome paragraph.
    c.welcomeExtra = tr("Ak chcete použiť existujúcu databázu v inom umiestnení, kliknite na \"Prerušiť\" "
                        "a zmeňte cestu k údajom programom Kelmor.");
    c.interiorSubtitle = tr("Databáza štatistických číselníkov");
    // With only two steps, the wizard builds no function, view or procedure rows, and their label
    // and image pointers stay null for this dictionary.
    c.steps = {
        {QStringLiteral("tables"), tr("Vytvorenie tabuliek databázy"), tr("Vytváram tabuľky databázy... "),
         {QStringLiteral(":/sql/kodrix/01_tables.sql")}},
        {QStringLiteral("users"), tr("Vytvorenie používateľov databázy"), tr("Vytváram používateľov databázy... "),
         {QStringLiteral(":/sql/kodrix/02_users.sql")}},
    };
    return c;
}
