#include "app/wiring.h"

#include "app/program.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/messagebox.h"
#include "core/players/playerdialogs.h"
#include "core/prompt/entrees.h"
#include "deals/menudonnes.h"
#include "points/challenge/menuchallenge.h"
#include "shell/datechooser/choixdate.h"
#include "points/menu/menupoints.h"
#include "registration/inscription.h"
#include "registration/maintenance/enrejoueur.h"
#include "registration/maintenance/gestionfichier.h"
#include "registration/visfich.h"
#include "scoring/menu/menuresultats.h"
#include "scoring/sheet/saisiscore.h"
#include "shell/definition.h"
#include "shell/horloge.h"
#include "shell/options/optionsgenerales.h"
#include "shell/sectionloader.h"
#include "shell/startup.h"
#include "transfer/minitel/appelminitel.h"
#include "transfer/setup/transfertminitel.h"
#include "transfer/transferentries.h"
#include "transfer/upload/qelunet.h"

namespace app {

namespace {

namespace ui = platform::ui;

// The player file's questions and messages in the program's message boxes.
class MessageBoxPlayerDialogs : public lesfichiers::PlayerDialogs
{
public:
    bool askYesNo(const std::string& text) override
    {
        return ui::msgBox(text, ui::msgbox::YesNo | ui::msgbox::Question) == ui::answer::Yes;
    }
    void tell(const std::string& text) override { ui::msgBox(text, ui::msgbox::Exclamation); }
    void refuse(const std::string& text) override { ui::msgBox(text, ui::msgbox::Critical); }
};

} // namespace

void closeFilesAtEnd()
{
    platform::files::fileTable().closeAll();
}

void fillEntryPoints()
{
    entrees::EntryPoints& e = entrees::entryPoints();
    e.horloge = [] { horlogeForm().showModal(); };
    e.visfich = inscriptionm::montrevisfich;
    e.inscription = inscriptionm::openRegistrationSheet;
    e.definition = [] { principal::definition(); };
    e.saisiscore = scoring::openScoreSheet;
    e.menuresultats = [] { principal::menuresultats(); };
    e.choixdate = gestionpoints::montrechoixdate;
    e.gestionfichier = [] { maintfi::gestionfichier(); };
    e.menupoints = gestionpoints::menupoints;
    e.menuchallenge = challenge::menuchallenge;
    e.appelminitel = minitel::appelminitel;
    e.optionsgenerales = [] { divers::optionsgenerales(); };
    e.menudonnes = [] { geneimpridonne::menudonnes(); };
    e.qelunet = [] { transfer::showQelunet(); };
    e.enrejoueur = [] { maintfi::montreenrejoueur(); };
    e.transfertminitel = [](int simultane) { minitel::transfertminitel(simultane); };
    // Every loader of a section (the results menu too) rebuilds its movement.
    e.mouvement = movements::buildLoadedSection;
    transfer::installTransferTerminal();
}

void wireProgram()
{
    static MessageBoxPlayerDialogs dialogs;
    lesfichiers::usePlayerDialogs(&dialogs);
    setStartup(principal::Main);
}

} // namespace app
