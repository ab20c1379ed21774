#pragma once

#include <string>

// The questions and messages of the player-file procedures. The program puts
// its message boxes behind this; tests answer the questions themselves.
namespace lesfichiers {

class PlayerDialogs
{
public:
    virtual ~PlayerDialogs() = default;

    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const std::string& text) = 0;
    // A message the director must read (a refused action, a file error).
    virtual void tell(const std::string& text) = 0;
    // A typed player or licence refused (a wrong licence, a licence or a
    // player already taken): shown as an error rather than a warning.
    virtual void refuse(const std::string& text) { tell(text); }
};

// The dialogs in use. Until the program installs its own, questions are
// answered No (nothing is written) and messages go to the error output.
PlayerDialogs& playerDialogs();
void usePlayerDialogs(PlayerDialogs* dialogs);

} // namespace lesfichiers
