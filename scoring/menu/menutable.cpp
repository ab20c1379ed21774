#include "scoring/menu/menutable.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

namespace principal {

namespace {

using platform::basic::cp1252;

std::string modeLetter(const std::string& mode)
{
    if (mode == "normal")
        return "N";
    if (mode == "multidup")
        return "M";
    if (mode == "serpent")
        return "S";
    if (mode == "unique")
        return "U";
    // An unknown mode leaves the value of its prompt line empty.
    return {};
}

} // namespace

MenuTable menuTable(const MenuView& view)
{
    MenuTable table;
    const std::string handicap = view.coefhandicap > 0 ? std::to_string(view.coefhandicap) + view.referencemax : "";
    // The position in this list is the line number on the screen. With one section an S is added,
    // so section "2" shows "2S", which sectionChoice reads back as section 2 alone.
    table.prompts = {
        cp1252("NB DE SECTIONS OU N° SUIVI DE  S::3:") + view.section + (view.nbsections == 1 ? "S" : ""),
        cp1252("RESULTATS N°Club,Ecran,Imp,Tél:C/E/I/T/F:1:"),
        "SAISIE(E/I),TRANSFERT SUR DISQUETTE:E/I/T:2:",
        "FEUILLE DE ROUTE,FREQUENCES:R/F:1:",
        view.optionsnouvelles == 1 ? "TRANFERT QELU/SIMULTANE/SMS:R/S/M:1:"
                                   : "TRANFERT QELU/SIMULT/DORFI/SMS:R/S/B/M:1:",
        "NORM/ MULTIDUP/ SERPENT/ UNIQUE:N/M/S/U:1:" + modeLetter(view.modeclassement),
        "HANDICAP (+M pour Ref.Max) :(% ou P.M.):4:" + handicap,
        "MODIF. DATE / INVERSION SECTION:D/I::",
        "LECTURE DES SAISIES SUR DISQUETTE:::",
        "PENALISATION D'EQUIPE",
    };
    table.titre = " MENU RESULTATS (" + view.modecalcul + ")";
    const std::string service = view.lastTransferKind == "B" ? "DORFI" : "QELU";
    // Padding then cutting keeps the date six characters wide, even when none is recorded.
    table.lignebas = cp1252(" Dernier tournoi transferé sur  ") + service + "  "
        + platform::basic::left(view.lastTransferDate + std::string(6, ' '), 6) + " ";
    if (view.tourmarathon > 0)
        table.lignebas = cp1252(" TOUR N° ") + view.tour + " (Appuyez sur X pour le cumul) ";
    return table;
}

SectionChoice sectionChoice(const std::string& reponse, double valeurnum)
{
    SectionChoice choice;
    choice.numsection = platform::basic::cint(valeurnum);
    // The empty test must come first, since back() needs a character. "2S" with 2 gives section 2
    // and a count of 1; "3" with 3 gives 3 for both.
    const bool alone = !reponse.empty() && (reponse.back() == 'S' || reponse.back() == 's');
    choice.nbsections = alone ? 1 : choice.numsection;
    return choice;
}

std::string noSuchSectionText(const std::string& reponse, int maxsections)
{
    return "SECTION " + platform::basic::trim(reponse) + " : LES SECTIONS SONT NUMEROTEES DE 1 A "
        + std::to_string(maxsections);
}

} // namespace principal
