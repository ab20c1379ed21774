#pragma once

#include "core/players/clubfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"

#include "tests/support/playerrecords.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

// Helpers of the registration tests: the player files of
// tests/support/playerrecords.h, and dialogs answered by the test.
namespace testing_players {

class ScriptedDialogs : public lesfichiers::PlayerDialogs
{
public:
    bool askYesNo(const std::string& text) override
    {
        questions.push_back(text);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void tell(const std::string& text) override { messages.push_back(text); }
    void refuse(const std::string& text) override
    {
        messages.push_back(text);
        refusals.push_back(text);
    }

    std::deque<bool> answers;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    std::vector<std::string> refusals; // the messages shown as errors
};

} // namespace testing_players
