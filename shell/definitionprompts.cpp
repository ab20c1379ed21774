#include "shell/definitionprompts.h"

#include "core/session/dates.h"
#include "core/session/registrations.h"
#include "core/session/sectionstate.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"

#include <algorithm>

namespace principal {

std::string titleOfDefinition()
{
    const std::string slot = divers::slotName(state::seance.numseance);
    const std::string& date = state::datesseance.dateseance;
    if (state::tableinscrits.tourmarathon > 0) {
        return platform::basic::cp1252(" TOUR N°") + state::tableinscrits.tour + " du " + slot + " " + date + " ";
    }
    return platform::basic::cp1252(" Séance ") + " du " + slot + " " + date + " ";
}

std::string promptLine(int line, const std::string& coteRelais, int skip)
{
    const state::DefinitionSection& d = state::definitionsection;
    switch (line) {
    case 1:
        return "NUMERO DE SECTION :1 -" + platform::basic::str(state::fusion.maxsections) + ":3:" + d.section;
    case 2:
        return platform::basic::cp1252("DATE/REEDITION/RAZ SAISIE:D/Entrée/W9A:3:");
    case 3: {
        const std::string kind = d.typeevenement == 1 ? "T" : (d.typeevenement == 2 ? "C" : "");
        return platform::basic::cp1252("NB DE PAIRES + (Coucou,Trophée France)::3:")
            + (d.nbpaires == 0 ? std::string() : std::to_string(d.nbpaires)) + kind;
    }
    case 4:
        return "NOMBRE DE POSITIONS JOUEES ::3:" + std::to_string(d.nbpositions);
    case 5:
        return "NOMBRE DE DONNES PAR POSITION  ::1:" + std::to_string(d.donnesparposition);
    case 6:
        return "GUERIDON, SAUT EQUIPE  JEUX:G/E/J:1:" + (skip > 0 ? std::to_string(skip) : d.gueridon);
    case 7:
        return "Howell H/E/F/Z/3/M/Pat/Rel/ghAna/Sued/Indiv::1:" + d.lettremouvement;
    case 8:
        return "Duplic Avec EO/Sans EO/Recul EO:A/S/R:1:" + d.modeeo;
    case 9:
        return platform::basic::cp1252("N° de TABLE RELAIS SUIVI de N ou E::3:")
            + (d.tablerelais == 0 ? std::string() : std::to_string(d.tablerelais) + coteRelais);
    case 10:
        return "NUMERO DU TOUR SI MARATHON::1:" + std::to_string(state::tableinscrits.tourmarathon);
    case 11:
        return platform::basic::cp1252("Créer ou modifier le Mouvement/Utilisation :M/U:1:") + d.modemouvement;
    case 12:
        return std::string("PATTON SAUT MILIEU / SANS RECUL DEBUT:M/S:1: ")
            + (d.patton == 1 ? "M" : (d.patton == 2 ? "S" : ""));
    default:
        return {};
    }
}

bool validSection(const std::string& typed, int maxsections)
{
    if (typed.empty() || typed.size() > 2
        || !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const int number = std::stoi(typed);
    return number >= 1 && number <= maxsections;
}

bool knownMovementLetter(const std::string& letter)
{
    static const std::string letters[] = {"", " ", "H", "E", "F", "Z", "3", "M", "X", "P", "R", "A", "S", "I"};
    return std::find(std::begin(letters), std::end(letters), letter) != std::end(letters);
}

} // namespace principal
