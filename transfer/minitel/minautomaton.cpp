/*
 * Chooses, before the line opens, whether an automaton drives the session, and connects it to the
 * window. startAutomaton builds the automaton, the set of calls it acts through and the runner
 * that feeds it; runAutomaton passes on received text, and endAutomaton closes the window once the
 * automaton has asked for it. The request is only recorded in m_automatonEnded, because it can
 * arrive while the line is still handing over a chunk.
 */
#include "transfer/minitel/min.h"

#include "core/common/busywait.h"
#include "core/reports/reportfailure.h"
#include "shell/startup.h"
#include "transfer/automata/windowautomata.h"
#include "transfer/upload/connectionsettings.h"
#include "scoring/output/rankingexport.h"

#include "platform/basic/clock.h"
#include "platform/ui/messagebox.h"

// The start of the terminal's automaton (results transfer, SMS or direct
// login), the bytes it is handed and its end.

namespace ui = platform::ui;

bool min::startAutomaton()
{
    namespace automata = minitel::automata;
    // Each road reads only the settings it needs; the line reads the gateway.
    const platform::Result<transfer::ConnectionSettings> read = transfer::readConnectionSettingsFile();
    // Passed on even when the read failed, so that the line can report the refusal without reading
    // the file again.
    m_ligne->useSettings(read);
    // A failed read leaves default settings here. Only the SMS branch below turns the failure into
    // an error; the results transfer does not use them.
    const transfer::ConnectionSettings settings = read ? read.value() : transfer::ConnectionSettings{};
    const bool sms = state::demarrage.modeterminal == 0 && state::tablesms.modesms == 1;
    const bool directLogin
        = state::demarrage.modeterminal != 0 && automata::isDirectLoginNumber(state::minitel.numerominitel, settings);
    // An ordinary interactive session needs no automaton: m_runner stays null and runAutomaton
    // does nothing.
    if (state::demarrage.modeterminal != 0 && !directLogin)
        return true;
    using Made = platform::Result<std::unique_ptr<automata::Automaton>>;
    const auto make = [&]() -> Made {
        if (sms)
            return read ? automata::smsFromSession(settings) : Made(read.error());
        if (directLogin)
            return automata::directLoginFrom(settings);
        return automata::transferFromSession();
    };
    Made made = make();
    if (!made) {
        endSession();
        const char* what = sms ? "ENVOI DES SMS IMPOSSIBLE"
            : directLogin      ? "CONNEXION DIRECTE IMPOSSIBLE"
                               : "LE FICHIER DE TRANSFERT MINITEL N'A PAS PU ETRE LU";
        divers::reportFailure(what, made.error());
        leave();
        return false;
    }
    m_automaton = std::move(made.value());
    if (directLogin) {
        // opencom runs after this and calls 3614 instead of the direct-login number, which served
        // only to select this mode.
        state::minitel.numerominitel = "3614";
        m_ligne->modeterminal = 0; // the line hands every chunk to the automaton
    }
    m_dialogueLine = std::make_unique<automata::FunctionLine>(automata::FunctionLine::Calls{
        [this](const std::string& text, double delay) {
            // The delay is set for each send, since sendd waits whatever delaienvoi holds.
            m_ligne->delaienvoi = delay;
            m_ligne->sendd(text);
        },
        [](double seconds) { minitel::pause(seconds); },
        [this](const std::string& text) { showProgress(text); },
        [this](const std::string& message) {
            // Only noted here: unloading now would destroy the line and runner that are still
            // executing. The reading timer calls endAutomaton after both have returned.
            m_automatonEnded = true;
            m_automatonMessage = message;
        },
    });
    // The runner counts in seconds on the monotonic clock, so 1500 ms is 1.5; tick and received
    // must use the same clock.
    m_runner = std::make_unique<automata::DialogueRunner>(*m_automaton, *m_dialogueLine,
                                                          static_cast<double>(platform::basic::monotonicMs()) / 1000.0);
    return true;
}

void min::runAutomaton()
{
    if (!m_runner)
        return;
    const double now = static_cast<double>(platform::basic::monotonicMs()) / 1000.0;
    // Only the network road also supplies texteecho, the text received since the last line of the
    // transfer file.
    if (m_ligne->network())
        m_runner->received(m_ligne->texterecu, m_ligne->texteecho, now);
    else
        m_runner->received(m_ligne->texterecu, now);
}

void min::endAutomaton()
{
    if (!m_automatonEnded)
        return;
    // Cleared before the message box, so a further call returns at once.
    m_automatonEnded = false;
    endSession();
    // An empty message closes the window without a box.
    if (!m_automatonMessage.empty())
        ui::msgBox(m_automatonMessage);
    leave();
}
