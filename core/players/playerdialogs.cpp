#include "core/players/playerdialogs.h"

#include <cstdio>

namespace lesfichiers {

namespace {

class ConsoleDialogs : public PlayerDialogs
{
public:
    bool askYesNo(const std::string& text) override
    {
        std::fprintf(stderr, "question left unanswered (No): %s\n", text.c_str());
        return false;
    }
    void tell(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

ConsoleDialogs consoleDialogs;
PlayerDialogs* current = &consoleDialogs;

} // namespace

PlayerDialogs& playerDialogs()
{
    return *current;
}

void usePlayerDialogs(PlayerDialogs* dialogs)
{
    current = dialogs ? dialogs : &consoleDialogs;
}

} // namespace lesfichiers
