#include "shell/startup.h"

#include "platform/basic/clock.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "platform/print/printer.h"
#include "platform/system/instance.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "core/players/clubfile.h"
#include "core/session/allornothing.h"
#include "core/session/dates.h"
#include "core/scores/impscale.h"
#include "core/options/optionsfile.h"
#include "core/options/privatefiles.h"
#include "core/prompt/programend.h"
#include "core/prompt/screenstate.h"
#include "core/prompt/toiledefond.h"
#include "core/reports/reportfailure.h"
#include "core/players/playerstate.h"
#include "core/players/nationalfile.h"
#include "core/session/sectionstate.h"
#include "core/reports/spool.h"
#include "shell/acueil.h"
#include "shell/dialer.h"
#include "shell/movements/movementtables.h"
#include "shell/options/floppybackup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace state {

Demarrage::Demarrage()
    : licencesclassement(3000)
{
}

Demarrage demarrage;

} // namespace state

namespace principal {

namespace files = platform::files;
namespace basic = platform::basic;

namespace {

constexpr std::string_view optionsStem = "options";

bool startsWithOptions(std::string_view name)
{
    return name.size() >= optionsStem.size() && basic::lcase(name.substr(0, optionsStem.size())) == optionsStem;
}

bool lessCaseBlind(const std::string& a, const std::string& b)
{
    const std::string la = basic::lcase(a);
    const std::string lb = basic::lcase(b);
    return la != lb ? la < lb : a < b;
}

constexpr const char* clubNumberRange = "LE NUMERO DU CLUB VA DE 1 A 9999";

[[noreturn]] void endWithMessage(const std::string& text)
{
    platform::ui::msgBox(text, platform::ui::msgbox::Critical);
    finprogramme();
}

// The first run: asks for the club number until it is one of 1..9999,
// telling why a number outside is refused; 0 (empty, not a number, Cancel)
// ends the program with no file written.
int askClubNumber()
{
    for (;;) {
        const ClubNumberAnswer answer = readClubNumber(platform::ui::inputBox(clubNumberQuestion()));
        if (answer.kind == ClubNumberAnswer::Kind::Quit) {
            finprogramme();
        }
        if (answer.kind == ClubNumberAnswer::Kind::Number) {
            return answer.number;
        }
        platform::ui::msgBox(clubNumberRange, platform::ui::msgbox::Exclamation);
    }
}

// Opens the options file as file 13; a file that cannot be opened or that
// is too short to hold a club number ends the program with a message,
// rather than letting it run as club "000".
void openOptions(const std::string& name)
{
    files::NumberedFile& file = files::fileTable()[options::fileNumber];
    file.close();
    // An existing file keeps the mode the club gave it.
    const platform::Status opened = file.open(name, files::OpenMode::Binary);
    if (!opened) {
        endWithMessage("LE FICHIER D'OPTIONS " + name + " NE PEUT PAS ETRE OUVERT.\r\r"
                       + divers::reasonLine(opened.error()));
    }
    if (file.length() < options::field::numclub.last()) {
        endWithMessage("LE FICHIER D'OPTIONS " + name + " EST ILLISIBLE.");
    }
}

std::vector<std::string> found(std::string_view pattern)
{
    platform::Result<std::vector<std::string>> names = files::findFiles(pattern);
    return names ? names.value() : std::vector<std::string>();
}

// Finds, or creates on the first run, the options file and opens it.
void findOptionsFile()
{
    state::Demarrage& d = state::demarrage;
    const OptionsChoice choice = chooseOptionsFile(found("$*.*"), found("options*.*"));
    if (choice.kind == OptionsChoice::Kind::FirstRun) {
        d.optionsnouvelles = 1;
        d.premierlancement = 1;
        const int number = askClubNumber();
        const platform::Status created = options::createOptionsFile(number);
        if (!created) {
            endWithMessage("LE FICHIER D'OPTIONS NE PEUT PAS ETRE CREE.\r\r" + divers::reasonLine(created.error()));
        }
        openOptions(options::optionsFileName(number));
        d.numclub = number;
        return;
    }
    if (choice.kind == OptionsChoice::Kind::Options) {
        d.optionsnouvelles = 1;
    }
    openOptions(choice.name);
    d.numclub = options::readInt(options::field::numclub);
    // A number the first run would have refused names no club: running on
    // would create "fil.000" or "fil.-001" and show an empty club.
    if (d.numclub < 1 || d.numclub > 9999) {
        endWithMessage("LE FICHIER D'OPTIONS " + choice.name + " :\r\r" + clubNumberRange);
    }
}

void readClubSettings()
{
    state::Demarrage& d = state::demarrage;
    d.nomclub = basic::rtrim(options::readText(options::field::nomclub));
    d.soustitre = basic::trim(options::readText(options::field::soustitre));
    d.prefixeclub = cleanPrefix(options::readText(options::field::prefixeclub));
    state::fusion.maxsections = correctMaxSections(options::readInt(options::field::maxsections));
    d.numcomite = options::readInt(options::field::numcomite);
    state::fichierjoueurs.codeclub = clubCode(d.numclub);
    d.nomresponsable = options::readText(options::field::nomresponsable);
    if (const auto rewritten = rewrittenDialUpField(options::readText(options::field::nomconnexion))) {
        options::tellUnsaved(options::writeText(options::field::nomconnexion, *rewritten));
    }
}

void setConstants()
{
    state::Demarrage& d = state::demarrage;
    d.separateur = basic::chr(179);
    d.retourchariot = basic::chr(13);
    d.crlf = "\r\n";
    state::ecran.echelle = 1;
    state::fichierjoueurs.maxjoueurs = state::maxjoueursClub;
    // The word processor the director may open a text file with.
    d.cheminword = "C:\\program files\\microsoft office\\";
    const auto office = files::findFiles(d.cheminword + "office*.*", files::EntryKinds::FilesAndFolders);
    d.cheminword += (office && !office.value().empty() ? office.value().front() : std::string()) + "\\winword ";
}

void setPlayerAndTransferValues()
{
    state::Demarrage& d = state::demarrage;
    state::fichierjoueurs.nomsupprime = lesfichiers::deletedName();
    state::JoueurCourant& j = state::joueurcourant;
    j.nomjoueur = std::string(19, ' ');
    j.ivjoueur = " ";
    d.transfertfini = 0;
    d.transfertprevu = 0;
    d.modeterminal = 0;
    state::spool.fichiervisu = "affich";
}

void setTodaysSession()
{
    divers::datejour();
    divers::calculdate();
    state::seance.numseance = sessionSlot(state::seance.numseance, basic::timeText());
    options::tellUnsaved(options::writeInt(options::field::numseance, state::seance.numseance));
    options::tellUnsaved(options::writeText(options::field::dateseance, state::datesseance.dateseance));
}

void sizeSharedArrays()
{
    state::MergeState& f = state::fusion;
    const int sections = f.maxsections;
    f.nbeosection.redim(sections);
    f.nbtablessection.redim(sections);
    f.positionssection.redim(sections);
    f.mouvementsection.redim(sections);
    state::tableinscrits.inscritssection.redim(sections + 1);
    state::tablesinscription.inscritssections.redim(160, sections);
    state::tableinscrits.inscrits.redim(160);
    state::demarrage.licencesclassement.redim(state::maxjoueursClub);
    state::fichierjoueurs.indexalpha.redim(state::maxjoueursClub);
    f.maxlignes = sections * 51;
}

// Reads the national file. A missing one is created empty and then told
// once, so the next start is quiet even if this one ends while the message
// is still shown; one that cannot be read is told once a run. The program
// goes on without it.
void openNationalFile()
{
    state::JoueurCourant& j = state::joueurcourant;
    j.nomjoueur2 = std::string(19, ' ');
    j.numlicence2 = std::string(7, ' ');
    j.ivjoueur2 = " ";
    j.civilite2 = " ";
    const bool present = files::exists("fic", files::EntryKinds::FilesAndFolders);
    const platform::Status loaded = lesfichiers::loadNationalFile("fic");
    if (loaded || state::demarrage.nationalFileMissingTold) {
        return;
    }
    state::demarrage.nationalFileMissingTold = true;
    if (!present) {
        (void)files::writeWholeFile("fic", {}); // its absence is told just below either way
    }
    // A blank line between the title and the reason, as the other start-up
    // messages about a file show it.
    divers::reportText(present ? std::string(nationalFileUnreadable) + "\n\n" + divers::reasonLine(loaded.error())
                               : std::string(nationalFileMissing));
}

void measureScreen()
{
    state::setScreenSize(platform::ui::screenWidthTwips(), platform::ui::screenHeightTwips());
}

void countDialUpConnections()
{
    state::Demarrage& d = state::demarrage;
    d.connexionactive = "N";
    dialer::compteconnexions();
    if (state::connexions.nbconnexions > 0) {
        d.connexionactive = "O";
    }
    options::tellUnsaved(options::writeText(options::field::connexionactive, d.connexionactive));
}

} // namespace

OptionsChoice chooseOptionsFile(std::vector<std::string> dollarNames, std::vector<std::string> optionsNames)
{
    std::erase_if(optionsNames, [](const std::string& name) {
        return !startsWithOptions(name) || name.size() == optionsStem.size();
    });
    std::erase_if(dollarNames, [](const std::string& name) { return name.empty() || name[0] != '$'; });
    if (!optionsNames.empty()) {
        return {OptionsChoice::Kind::Options,
                *std::min_element(optionsNames.begin(), optionsNames.end(), lessCaseBlind)};
    }
    if (!dollarNames.empty()) {
        return {OptionsChoice::Kind::Older, *std::min_element(dollarNames.begin(), dollarNames.end(), lessCaseBlind)};
    }
    return {OptionsChoice::Kind::FirstRun, std::string(optionsStem)};
}

ClubNumberAnswer readClubNumber(std::string_view answer)
{
    const double value = basic::val(answer);
    if (!std::isfinite(value) || std::fabs(value) >= 1e6) {
        return {ClubNumberAnswer::Kind::Refused, 0};
    }
    const int number = basic::cint(value);
    if (number == 0) {
        return {ClubNumberAnswer::Kind::Quit, 0};
    }
    if (number < 0 || number > 9999) {
        return {ClubNumberAnswer::Kind::Refused, number};
    }
    return {ClubNumberAnswer::Kind::Number, number};
}

std::string clubNumberQuestion()
{
    return "ENTREZ LE NUMERO SOUS LEQUEL\r\rVOTRE CLUB EST INSCRIT A LA FFB \r\r"
           "OU UN NUMERO QUELCONQUE A 3 CHIFFRES\r\r";
}

std::string clubCode(int numclub)
{
    return basic::formatNumber(numclub, "000");
}

std::string cleanPrefix(std::string_view raw)
{
    for (unsigned char c : raw) {
        if (c < ' ' || c > 'z') {
            return {};
        }
    }
    return basic::trim(raw);
}

int correctMaxSections(int stored)
{
    return stored == 5 || stored == 30 ? stored : 5;
}

std::optional<std::string> rewrittenDialUpField(std::string_view field)
{
    if (basic::trim(field) != "WEB") {
        return std::nullopt;
    }
    return "C" + std::string(14, ' ');
}

int sessionSlot(int afternoonSlot, std::string_view timeText)
{
    return timeText > std::string_view("19") ? afternoonSlot + 1 : afternoonSlot;
}

void finprogramme()
{
    divers::endProgramClosingFiles(0);
}

void Main()
{
    if (platform::system::anotherInstanceRunning()) {
        finprogramme();
    }
    movements::setupMovementLists();
    divers::setupImpScale();
    platform::print::printer().killDoc();
    setConstants();
    // Before any file is read: an operation cut by a kill or a power cut
    // has its files put back first.
    lesfichiers::recoverCutOperation();
    if (const std::string backup = divers::settleCutBackup(); !backup.empty()) {
        divers::reportText(backup);
    }
    findOptionsFile();
    options::protectConnectionSettings();
    readClubSettings();
    setPlayerAndTransferValues();
    setTodaysSession();
    state::spool.largeurpage = 80;
    sizeSharedArrays();
    openNationalFile();
    lesfichiers::checkClubFileAtStartup(state::demarrage.premierlancement == 0);
    lesfichiers::initfichiers();
    measureScreen();
    toiledefondForm().show();
    divers::initdivers();
    countDialUpConnections();
    acueilForm().show();
}

} // namespace principal
