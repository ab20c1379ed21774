#pragma once

#include "deals/dealstate.h"

#include "core/prompt/entrees.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/screenstate.h"
#include "shell/definitioncheck.h"

#include "platform/ui/screen.h"

#include "tests/support/scriptedscreen.h"
#include "tests/support/sharedstate.h"

#include <string>

// Helpers of the deal tests over the set in memory.
namespace dealsets {

// The dealer and vulnerability labels as the generator screen fills them:
// "NORD", "EST", "SUD", "OUEST" from board 1; "P", "NS", "EO", "T".
inline void labelBoards(state::TableDonnes& set)
{
    static const char* const dealers[] = {"OUEST", "NORD", "EST", "SUD"};
    for (int b = 1; b <= 64; ++b) {
        set.donneurs(b) = dealers[b % 4];
    }
    static const char* const vulnerabilities[] = {"P", "NS", "EO", "T"};
    for (int v = 1; v <= 4; ++v) {
        set.libellesvuln(v) = vulnerabilities[v - 1];
    }
}

// The screens started on a scripted 1024 x 768 screen, over the shared
// state of a fresh start.
inline void startScreens()
{
    sharedstate::resetDeals();
    startScriptedScreen();
}

// Every holding of a board of the set, seat after seat.
inline std::string boardText(int b)
{
    std::string text;
    for (int s = 1; s <= 4; ++s) {
        for (int suit = 1; suit <= 4; ++suit) {
            text += state::tabledonnes.mains(b, s, suit) + "|";
        }
    }
    return text;
}

} // namespace dealsets
