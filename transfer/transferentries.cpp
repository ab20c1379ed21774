#include "transfer/transferentries.h"

#include "transfer/minitel/min.h"
#include "transfer/results/creeminif.h"
#include "transfer/setup/transfertminitel.h"

#include "core/reports/scroll.h"
#include "shell/startup.h"

namespace transfer {

void installTransferTerminal()
{
    // The transfer screen's F10: the terminal calls Minitel over the
    // internet and its automaton sends "MINIF".
    minitel::setTransferTerminal([] {
        state::minitel.numerominitel = minitel::internetNumber;
        state::demarrage.modeterminal = 0;
        minitel::showTerminal();
        minitel::supprimeminif();
        if (state::minitel.ouvrirword == 1) {
            state::minitel.ouvrirword = 0;
            divers::openInTextProgram("copecran");
        }
    });
}

} // namespace transfer
