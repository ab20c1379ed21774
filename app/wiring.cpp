#include "app/wiring.h"

#include "app/program.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/messagebox.h"
#include "core/players/clubfile.h"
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
#include "scoring/compute/ranking.h"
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

// The character code of a club player's strength index, read from the
// player's record; a blank for an empty slot or a missing record.
platform::Result<int> strengthCode(int record)
{
    if (record < 1) {
        return ' ';
    }
    constexpr lesfichiers::PlayerField strength = lesfichiers::playerfield::strength;
    const std::string byte = lesfichiers::fichejoueur().read(lesfichiers::playerFieldPosition(record, strength),
                                                             strength.width);
    return byte.empty() ? ' ' : static_cast<unsigned char>(byte[0]);
}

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
    movements::installSectionLoader();
    transfer::installTransferTerminal();
}

void wireProgram()
{
    static MessageBoxPlayerDialogs dialogs;
    lesfichiers::usePlayerDialogs(&dialogs);
    calcul::setStrengthCodeReader(strengthCode);
    setStartup(principal::Main);
}

} // namespace app
