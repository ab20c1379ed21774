#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace divers {

// One question of a screen that runs on the prompt screen key after key:
// shows the prompt screen until its next key, with the table built afresh by
// `build` when `rebuild` is set, otherwise as it stands. Returns false when
// something else used the prompt screen meanwhile (reaffiche, reset here):
// the screen's table is gone, and the caller asks again with rebuild set.
bool askPrompt(bool rebuild, const std::function<void()>& build);

// A key that types into the answer (a digit, a sign, Backspace), as the
// prompt screen reports it in `touche`, rather than one that moves or
// validates: a value refused while it is typed goes back to the one stored
// before the first such key.
bool editsTheAnswer(int touche);

// Fills the prompt table with `lines` (from line 1, the rest emptied), the
// title and the help line, the cursor on `line`.
void fillPromptTable(const std::vector<std::string>& lines, std::string_view titre, std::string_view lignebas,
                     int line);

} // namespace divers
