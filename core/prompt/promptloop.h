#pragma once

#include <functional>

namespace divers {

// One question of a screen that runs on the prompt screen key after key:
// shows the prompt screen until its next key, with the table built afresh by
// `build` when `rebuild` is set, otherwise as it stands. Returns false when
// something else used the prompt screen meanwhile (reaffiche, reset here):
// the screen's table is gone, and the caller asks again with rebuild set.
bool askPrompt(bool rebuild, const std::function<void()>& build);

} // namespace divers
