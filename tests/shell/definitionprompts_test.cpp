/*
 * Checks the texts and input rules of the section-definition screen. promptLine and
 * titleOfDefinition take their values from the shared state globals, so the tests that use them
 * reset that state, fill in fields, then compare whole strings, blanks included. validSection and
 * knownMovementLetter are tested through their arguments alone.
 */
#include "shell/definitionprompts.h"

#include "core/session/dates.h"
#include "core/session/sectionstate.h"
#include "tests/support/sharedstate.h"

#include <gtest/gtest.h>

TEST(definitionPrompts, LinesCarryTheDefinition)
{
    sharedstate::resetShell();
    // A reference, not a copy: the assignments below have to reach the shared section, which
    // promptLine reads without being handed it.
    state::DefinitionSection& d = state::definitionsection;
    d.section = "1";
    d.nbpaires = 24;
    d.nbpositions = 12;
    d.donnesparposition = 2;
    d.gueridon = "G";
    struct Row
    {
        int line;
        std::string expected;
    };
    // Accented letters are single bytes written as hex escapes. A literal is cut after \xE9 when
    // the next letter is e, because a hex escape swallows the hex digits that follow it.
    const Row rows[] = {
        {1, "NUMERO DE SECTION :1 - 5:3:1"},
        {2,
         "DATE/REEDITION/RAZ SAISIE:D/Entr\xE9"
         "e/W9A:3:"},
        {3,
         "NB DE PAIRES + (Coucou,Troph\xE9"
         "e France)::3:24"},
        {4, "NOMBRE DE POSITIONS JOUEES ::3:12"},
        {5, "NOMBRE DE DONNES PAR POSITION  ::1:2"},
        {6, "GUERIDON, SAUT EQUIPE  JEUX:G/E/J:1:G"},
        {7, "Howell H/E/F/Z/3/M/Pat/Rel/ghAna/Sued/Indiv::1: "},
        {8, "Duplic Avec EO/Sans EO/Recul EO:A/S/R:1: "},
        {9, "N\xB0 de TABLE RELAIS SUIVI de N ou E::3:"},
        {10, "NUMERO DU TOUR SI MARATHON::1:0"},
        {11,
         "Cr\xE9"
         "er ou modifier le Mouvement/Utilisation :M/U:1: "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(principal::promptLine(row.line, "", 0), row.expected);
    }

    d.typeevenement = 2;
    d.nbpaires = 25;
    d.tablerelais = 13;
    d.patton = 2;
    state::fusion.maxsections = 30;
    EXPECT_EQ(principal::promptLine(1, "", 0), "NUMERO DE SECTION :1 - 30:3:1");
    EXPECT_EQ(principal::promptLine(3, "", 0),
              "NB DE PAIRES + (Coucou,Troph\xE9"
              "e France)::3:25C");
    // gueridon is still G from the first half, but the third argument, 3, takes its place at the
    // end of the line.
    EXPECT_EQ(principal::promptLine(6, "", 3), "GUERIDON, SAUT EQUIPE  JEUX:G/E/J:1:3");
    EXPECT_EQ(principal::promptLine(9, "N", 0), "N\xB0 de TABLE RELAIS SUIVI de N ou E::3:13N");
    EXPECT_EQ(principal::promptLine(12, "", 0), "PATTON SAUT MILIEU / SANS RECUL DEBUT:M/S:1: S");
}

TEST(definitionPrompts, TitleNamesTheSessionAndRound)
{
    sharedstate::resetShell();
    divers::initdivers();
    state::seance.numseance = 3;
    state::datesseance.dateseance = "15/12/2026";
    EXPECT_EQ(principal::titleOfDefinition(),
              " S\xE9"
              "ance  du mardi A.M. 15/12/2026 ");
    state::tableinscrits.tourmarathon = 2;
    state::tableinscrits.tour = "2";
    EXPECT_EQ(principal::titleOfDefinition(),
              " TOUR N\xB0"
              "2 du mardi A.M. 15/12/2026 ");
}

TEST(definitionPrompts, OnlyTheSessionsSectionsAndKnownLettersAreTaken)
{
    struct Row
    {
        const char* typed;
        int maxsections;
        bool valid;
    };
    // Both bounds count as valid. 007 is refused under a maximum of 30 although its value is 7, so
    // the form of the text matters as well as its number.
    const Row sections[] = {
        {"1", 5, true},   {"5", 5, true},   {"6", 5, false},  {"0", 5, false},   {"", 5, false},
        {"1a", 5, false}, {"..", 5, false}, {"30", 30, true}, {"31", 30, false}, {"007", 30, false},
    };
    for (const Row& row : sections) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(principal::validSection(row.typed, row.maxsections), row.valid);
    }
    // Empty and blank input pass too. Matching is case-sensitive: H passes and h does not.
    for (const char* letter : {"", " ", "H", "E", "F", "Z", "3", "M", "X", "P", "R", "A", "S", "I"}) {
        EXPECT_TRUE(principal::knownMovementLetter(letter)) << letter;
    }
    for (const char* letter : {"h", "Q", "/", "HH", "*"}) {
        EXPECT_FALSE(principal::knownMovementLetter(letter)) << letter;
    }
}
