/*
 * Checks the texts of the results menu and the reading of its sections answer. The first test
 * builds one view, compares the table made from it, then changes part of the same view and builds
 * a second table, so fields not reassigned carry over. The second test runs typed answers through
 * sectionChoice.
 */
#include "scoring/menu/menutable.h"

#include <gtest/gtest.h>

TEST(ResultsMenu, PromptTableShowsTheChoicesMade)
{
    principal::MenuView view;
    view.section = "2";
    view.nbsections = 1;
    view.modeclassement = "serpent";
    view.coefhandicap = 50;
    view.referencemax = "M";
    view.lastTransferDate = "070304";
    const principal::MenuTable table = principal::menuTable(view);
    ASSERT_EQ(table.prompts.size(), 10u);
    EXPECT_EQ(table.prompts[0], "NB DE SECTIONS OU N\xB0 SUIVI DE  S::3:2S");
    EXPECT_EQ(table.prompts[1],
              "RESULTATS N\xB0"
              "Club,Ecran,Imp,T\xE9l:C/E/I/T/F:1:");
    EXPECT_EQ(table.prompts[4], "TRANFERT QELU/SIMULT/DORFI/SMS:R/S/B/M:1:");
    // The answer after the last colon is S for "serpent"; "maratmulti" further down leaves it
    // blank.
    EXPECT_EQ(table.prompts[5], "NORM/ MULTIDUP/ SERPENT/ UNIQUE:N/M/S/U:1:S");
    EXPECT_EQ(table.prompts[6], "HANDICAP (+M pour Ref.Max) :(% ou P.M.):4:50M");
    EXPECT_EQ(table.titre, " MENU RESULTATS (M)");
    EXPECT_EQ(table.lignebas, " Dernier tournoi transfer\xE9 sur  QELU  070304 ");

    // referencemax is still "M" here, yet the handicap answer comes out empty: the M is shown
    // beside a coefficient, not beside 0.
    view.nbsections = 3;
    view.section = "3";
    view.modeclassement = "maratmulti";
    view.coefhandicap = 0;
    view.optionsnouvelles = 1;
    view.tourmarathon = 2;
    view.tour = "2";
    const principal::MenuTable other = principal::menuTable(view);
    EXPECT_EQ(other.prompts[0], "NB DE SECTIONS OU N\xB0 SUIVI DE  S::3:3");
    EXPECT_EQ(other.prompts[4], "TRANFERT QELU/SIMULTANE/SMS:R/S/M:1:");
    EXPECT_EQ(other.prompts[5], "NORM/ MULTIDUP/ SERPENT/ UNIQUE:N/M/S/U:1:");
    EXPECT_EQ(other.prompts[6], "HANDICAP (+M pour Ref.Max) :(% ou P.M.):4:");
    EXPECT_EQ(other.lignebas, " TOUR N\xB0 2 (Appuyez sur X pour le cumul) ");
}

TEST(ResultsMenu, SectionsAnswer)
{
    struct Row
    {
        const char* reponse;
        double valeurnum;
        int nbsections;
        int numsection;
    };
    // A trailing S picks one section by its number, so "2S" is section 2 alone while "3" means
    // three sections.
    const Row rows[] = {{"3", 3, 3, 3}, {"2S", 2, 1, 2}, {"1", 1, 1, 1}, {"1S", 1, 1, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reponse);
        const principal::SectionChoice choice = principal::sectionChoice(row.reponse, row.valeurnum);
        EXPECT_EQ(choice.nbsections, row.nbsections);
        EXPECT_EQ(choice.numsection, row.numsection);
    }
}
