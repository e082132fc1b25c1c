// The residents list's event and certificate commands: the selected person and what each
// command needs go to the launcher the program installed for it.

#include "TfTP.h"

#include "DbError.h"
#include "DbQuery.h"
#include "DialogService.h"
#include "GridModel.h"
#include "Kontroly.h"
#include "TfDM.h"
#include "TfrSMDBGrid.h"
#include "ZqFunctions.h"

#include <QApplication>
#include <QSqlRecord>

namespace {

// Reads a named column as trimmed text; NULL gives an empty string.
QString trimmed(const QSqlQuery &q, const char *field)
{
    const QVariant v = q.value(QString::fromLatin1(field));
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

ListCommands::Context TfTP::commandContext(ListCommands::Command command) const
{
    ListCommands::Context context;
    context.command = command;
    context.kind = DruhPob;
    context.list = const_cast<TfTP *>(this);
    // Without a current row, RC1 stays empty, which keeps runCommand from changing the data
    // module's person.
    if (!hasRow())
        return context;
    context.RC1 = rowText(QStringLiteral("RC1"));
    context.RC2 = rowText(QStringLiteral("RC2"));
    // 0 gives M and 1 gives Z; any other result leaves Pohlavie empty.
    switch (Kontroly::GetPohlavieRC(context.RC1)) {
    case 0:
        context.Pohlavie = QStringLiteral("M");
        break;
    case 1:
        context.Pohlavie = QStringLiteral("Z");
        break;
    default:
        break;
    }
    // Only Vycestovanie gets the place and state, read from the ZP list's Obec and Stat columns.
    if (command == ListCommands::Command::Vycestovanie) {
        context.Obec = rowText(QStringLiteral("Obec"));
        context.Stat = rowText(QStringLiteral("Stat"));
    }
    // Only Narod reads the parents; a DbException from this query is reported by runCommand.
    if (command == ListCommands::Command::Narod)
        readParents(context);
    return context;
}

void TfTP::readParents(ListCommands::Context &context) const
{
    QSqlQuery q = DbQuery::exec(frSMDBGrid1->SMDBGridDataSource->database(),
                                QStringLiteral("SELECT RC1, RC2, Priezv, Meno, Rodeny, TitulPred, TitulZa, ManzRC1, ManzRC2, "
                                               "ManzPriezv, ManzMeno, ManzRodeny, ManzTitulPred, ManzTitulZa "
                                               "FROM Osoby WHERE RC1 = :RC1 AND RC2 = :RC2"),
                                {{QStringLiteral(":RC1"), context.RC1}, {QStringLiteral(":RC2"), context.RC2}});
    // With no Osoby row for the birth number, the parents stay unset.
    if (!q.next())
        return;
    PersonRef person{trimmed(q, "RC1"), trimmed(q, "RC2"),
                     {trimmed(q, "Priezv"), trimmed(q, "Meno"), trimmed(q, "Rodeny"), trimmed(q, "TitulPred"),
                      trimmed(q, "TitulZa")}};
    PersonRef spouse{trimmed(q, "ManzRC1"), trimmed(q, "ManzRC2"),
                     {trimmed(q, "ManzPriezv"), trimmed(q, "ManzMeno"), trimmed(q, "ManzRodeny"),
                      trimmed(q, "ManzTitulPred"), trimmed(q, "ManzTitulZa")}};
    // A man becomes the father and his spouse the mother. Any other Pohlavie, including empty,
    // makes the person the mother.
    if (context.Pohlavie == QLatin1String("M")) {
        context.Otec = person;
        context.Matka = spouse;
    } else {
        context.Matka = person;
        context.Otec = spouse;
    }
}

void TfTP::runCommand(ListCommands::Command command)
{
    const ListCommands::Launcher launcher = ListCommands::find(command, DruhPob);
    // Nothing happens when no launcher is installed for this command and kind, or in picker mode.
    if (!launcher || btn_OK)
        return;
    // Only a registration starts without a person.
    if (!hasRow() && command != ListCommands::Command::Prihl)
        return;
    ListCommands::Context context;
    try {
        context = commandContext(command);
    } catch (const DbException &e) {
        DialogService::instance().error(this, windowTitle(), ZqFunctions::GetAdsErrorText(e.error()));
        return;
    }
    // The data module's current person follows the row, so a later re-read can return to it.
    if (fDM && !context.RC1.isEmpty()) {
        fDM->Current_RC1 = context.RC1;
        fDM->Current_RC2 = context.RC2;
    }
    const bool wizard = ListCommands::isWizard(command);
    // Before a wizard that ends a residence, the neighbouring row's key is kept in NextRC1/NextRC2
    // for locateRow to use after the re-read.
    if (wizard && ListCommands::endsResidence(command)) {
        const QVariantList next = neighbourValues({QStringLiteral("RC1"), QStringLiteral("RC2")});
        NextRC1 = next.value(0).toString().trimmed();
        NextRC2 = next.value(1).toString().trimmed();
    }
    launcher(context);
    // Commands that are not wizards return without re-reading the list.
    if (!wizard)
        return;
    UkazQuery();
}
