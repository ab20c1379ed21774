#pragma once

#include "transfer/automata/dialogue.h"
#include "transfer/upload/connectionsettings.h"

#include "platform/basic/result.h"

#include <memory>
#include <string>

// The automaton of each automatic mode of the Minitel window, made from the
// shared state, the options and the settings when the line opens.
namespace minitel::automata {

// The results transfer: the codes of the transfer screen and the session,
// the lines of "MINIF". Fails when "MINIF" cannot be read.
platform::Result<std::unique_ptr<Automaton>> transferFromSession();

// Whether the number typed at the number prompt is the hidden code of the
// direct login (never when the settings give none).
bool isDirectLoginNumber(const std::string& number, const transfer::ConnectionSettings& settings);

// The direct login needs `qelu_adresse` and `qelu_motdepasse`; a missing
// one is an error that names it (never a value).
platform::Result<std::unique_ptr<Automaton>> directLoginFrom(const transfer::ConnectionSettings& settings);

// The result messages of the ranking export (state::tablesms), through the
// account `sms_compte`; without it, an error that names it.
platform::Result<std::unique_ptr<Automaton>> smsFromSession(const transfer::ConnectionSettings& settings);

} // namespace minitel::automata
