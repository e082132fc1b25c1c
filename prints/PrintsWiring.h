#pragma once

// How the prints and certificates join the lists of records: the program calls install() once at
// start-up (as it calls EventsWiring::install() for the wizards), and install() puts one launcher
// per command and list kind into the lists' command registry (ListCommands):
// - "Ohlasovacie lístky" (TlacOhl): the slip prints of the person's stay, on the residence
//   confirmation, in the residents lists "TP", "PP", "ZP" and in the four archive lists (with the
//   start of the archived stay);
// - "Potvrdenie pre ÚPSVaR" (UPSVaR): the confirmation for the labour office at the person's
//   address, in the residents lists "TP" and "PP";
// - "Matričné doklady" ("Rodný list" RodList, "Sobášny list" SobList, "Úmrtný list" UmrList) in
//   the residents lists "TP", "PP", "ZP"; "Úmrtný list" also in the archive of the deceased
//   ("VyradUM"), filled from the archive. The lists show them only where the municipality keeps
//   its own registry office.
namespace PrintsWiring {

void install();

} // namespace PrintsWiring
