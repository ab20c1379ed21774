#pragma once

#include "core/players/playerdialogs.h"

#include <string>
#include <vector>

// Player dialogs that answer Non to every question and keep each text the
// director is told, in order, for the tests that check it.
struct KeptMessages : lesfichiers::PlayerDialogs
{
    bool askYesNo(const std::string&) override { return false; }
    void tell(const std::string& text) override { told.push_back(text); }
    std::vector<std::string> told;
};
