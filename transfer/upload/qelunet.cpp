#include "transfer/upload/qelunet.h"

#include "core/common/busywait.h"
#include "core/options/optionsfile.h"
#include "core/players/playerstate.h"
#include "core/prompt/screenstate.h"
#include "core/reports/transferbase.h"
#include "core/session/sectionstate.h"
#include "shell/dialer.h"
#include "shell/startup.h"
#include "transfer/minitel/min.h"

#include "platform/basic/cp1252literal.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/comm/dialup.h"
#include "platform/files/fileops.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/timer.h"

namespace {

namespace ui = platform::ui;
using platform::Status;

// The states a line's bar shows, as the transfer control numbered them.
constexpr double stateRequesting = 5;
constexpr double stateReceiving = 7;
constexpr double stateError = 11;
constexpr double stateCompleted = 12;

constexpr int lastStep = 7;

const char* const captions[]
    = {nullptr, "NUMEROS FFB SUR QELU", "FREQUENCES SUR QELU", "FEUILLES DE ROUTE SUR QELU", "CLASSEMENT SUR QELU"};

qelunet::StepObserver& stepObserver()
{
    static qelunet::StepObserver observer;
    return observer;
}

void pauseSeconds(double seconds)
{
    minitel::pause(seconds);
}

void removeIfThere(const std::string& name)
{
    if (!name.empty())
        (void)platform::files::removeFile(name); // a leftover is written over next time
}

// The first field of a text file: up to a comma or the line's end, without
// blanks or quotes around it.
std::string firstField(const std::string& text)
{
    const std::size_t end = text.find_first_of(",\r\n");
    std::string field = platform::basic::trim(text.substr(0, end));
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    return field;
}

} // namespace

qelunet::qelunet()
    : Form("qelunet")
{
}

void qelunet::setStepObserver(StepObserver observer)
{
    stepObserver() = std::move(observer);
}

void qelunet::layOut()
{
    setBackColor(state::ecran.blanc);
    m_status = &addLabel();
    m_status->setFontName("courier new");
    m_status->setFontSize(14);
    m_status->setFontBold(true);
    m_status->setAlignment(ui::Alignment::Center);
    m_status->move(43, 8, 200, 12);
    m_status->setBackColor(state::ecran.blanc);
    m_status->setCaption(" CONNEXION EN COURS ");
    for (int line = 0; line < 5; ++line) {
        ui::Label& label = addLabel();
        label.setFontName("arial");
        label.setFontSize(11);
        label.setBackColor(state::ecran.blanc);
        label.move(58, 32 + 35 * line, 170, 11);
        const std::string site
            = m_settings.siteNom.empty() ? std::string("SITE DES RESULTATS DU CLUB") : m_settings.siteNom;
        label.setCaption(line == 0 ? site : captions[line]);
        m_ltexte[static_cast<std::size_t>(line)] = &label;
        ui::ProgressBar& bar = addProgressBar();
        bar.move(58, 45 + 35 * line, 170, 9);
        bar.setRange(0, 12);
        bar.setValue(0);
        m_bar[static_cast<std::size_t>(line)] = &bar;
    }
}

void qelunet::Form_Load()
{
    m_etape = -2;
    m_done = false;
    m_wroteOwnership = false;
    m_base = state::transfertminitel.basetransfert;
    m_fichiersresultats = {};
    m_copieproprietaire.clear();
    m_connexionactive = "O";
    const platform::Result<transfer::ConnectionSettings> settings = transfer::readConnectionSettings();
    m_settings = settings ? settings.value() : transfer::ConnectionSettings{};
    m_settingsError = settings ? std::string() : settings.error().message;
    layOut();
    // The work starts once the screen shows.
    m_start = &addTimer(1);
    m_start->onTimer = [this] {
        m_start->setEnabled(false);
        start();
    };
}

void qelunet::start()
{
    if (!prepare())
        return;
    if (!m_settingsError.empty()) {
        // The preset is changed for the next attempt.
        options::tellUnsaved(options::writeText(options::field::nomconnexion, m_preset == "X" ? "Y" : "X"));
        ui::msgBox("ERREUR " + m_settingsError + "\r\rVERIFIEZ VOS PARAMETRES DE CONNEXIONS\r\rDANS LE MENU OPTIONS",
                   ui::msgbox::Exclamation);
        m_connexionactive = "O"; // nothing was dialled
        arret();
        return;
    }
    if (!dial()) {
        failed(minitel::lineFailureText());
        return;
    }
    run();
}

// Everything before the first FTP command: the names, the end file and the
// preset. False when the session has no base name to send under.
bool qelunet::prepare()
{
    const std::string code = state::transfertminitel.codeminitel;
    m_connexionactive = platform::basic::ucase(options::readText(options::field::connexionactive));
    state::demarrage.connexionactive = m_connexionactive;
    m_preset = platform::basic::ucase(platform::basic::trim(options::readText(options::field::nomconnexion)));
    if (m_base.empty() || !minitel::isFileNameCode(code, 3, true)) {
        ui::msgBox("CODE MINITEL INCORRECT", ui::msgbox::Exclamation);
        m_connexionactive = "O"; // nothing was dialled
        arret();
        return false;
    }
    m_fichiersresultats = {m_base + ".ffb", m_base + ".fre", m_base + ".rou", m_base + ".cla", m_base + ".fin"};
    m_anciennepage = transfer::oldPageName(m_base);
    m_fichierproprietaire = code + "PW";
    m_copieproprietaire = m_fichierproprietaire + ".ftp";
    // Without it the upload of the ".fin" file fails, and the transfer tells it.
    (void)platform::files::writeWholeFile(m_base + ".fin", m_base + "::\r\n");
    return true;
}

bool qelunet::dial()
{
    if (m_connexionactive == "O")
        return true;
    const std::string preset = transfer::presetLetter(m_preset);
    if (preset != m_preset) {
        options::tellUnsaved(options::writeText(options::field::nomconnexion, preset));
        m_preset = preset;
    }
    const transfer::DialPreset& p = m_settings.presets[preset];
    state::Connexions& c = state::connexions;
    c.nomconnexion = preset;
    c.connexionsysteme = p.connexion;
    c.numtelephone = p.numero;
    if (c.numtelephone.size() != 10)
        return true;
    c.relancemodem = 0;
    c.erreurligne = 0;
    creconnect::creeconnexion();
    dialer::numerote(c.numtelephone, preset == "F" ? p.motdepasse : p.utilisateur, p.motdepasse);
    // A failed dial stops the transfer here: the FTP commands would only
    // fail after it, or go out on whatever line there is.
    return c.erreurligne == 0 && c.relancemodem == 0;
}

void qelunet::showBar(int etape, double value)
{
    if (etape >= 1 && etape <= 5) {
        m_bar[static_cast<std::size_t>(etape - 1)]->setValue(value);
        refresh();
        ui::handleWindowEvents();
    }
}

// One FTP command of a step: the line's bar follows it; false when it failed.
bool qelunet::command(int etape, const std::function<Status()>& operation)
{
    m_etape = etape;
    if (stepObserver())
        stepObserver()(etape);
    showBar(etape, stateRequesting);
    m_ftp.onProgress
        = [this, etape](double done) { showBar(etape, stateRequesting + (stateReceiving - stateRequesting) * done); };
    const Status status = operation();
    m_ftp.onProgress = nullptr;
    showBar(etape, status ? stateCompleted : stateError);
    return static_cast<bool>(status);
}

void qelunet::failed(const std::string& message)
{
    ui::msgBox(message, ui::msgbox::Exclamation);
    arret();
}

// The club owns its Minitel code on the web site when the site's ownership
// file holds its club code; a site without one gets the club's.
bool qelunet::ownershipChecked()
{
    const std::string codeclub = state::fichierjoueurs.codeclub;
    const bool fetched = command(-1, [&] { return m_ftp.get(m_fichierproprietaire, m_copieproprietaire); });
    pauseSeconds(1);
    if (fetched) {
        const platform::Result<std::string> copy = platform::files::readWholeFile(m_copieproprietaire);
        if (!copy || firstField(copy.value()) != codeclub) {
            failed("CODE MINITEL INCORRECT");
            return false;
        }
        return true;
    }
    m_wroteOwnership = true;
    const bool sent = platform::files::writeWholeFile(m_fichierproprietaire, codeclub + "\r\n")
        && command(0, [&] { return m_ftp.put(m_fichierproprietaire, m_fichierproprietaire); });
    if (!sent) {
        failed("ERREUR de TRANSFERT");
        return false;
    }
    pauseSeconds(1);
    return true;
}

// The commands one after the other, each once the one before has completed.
void qelunet::run()
{
    m_status->setForeColor(state::ecran.noir);
    m_status->setBackColor(state::ecran.vertpale);
    m_status->setCaption(" TRANSFERT ATTENDEZ L'ANNONCE DE FIN ");
    m_ftp.setAccount({m_settings.siteAdresse, m_settings.siteUtilisateur, m_settings.siteMotdepasse});
    // A missing old page is no failure.
    (void)command(-2, [&] { return m_ftp.remove(m_anciennepage); });
    pauseSeconds(1);
    if (!ownershipChecked())
        return;
    if (!command(1, [&] { return m_ftp.put(m_base, m_base); })) {
        failed("ERREUR de TRANSFERT");
        return;
    }
    pauseSeconds(1);
    m_ftp.setAccount({m_settings.serveurAdresse, m_settings.serveurUtilisateur, m_settings.serveurMotdepasse});
    const bool individual = state::definitionsection.lettremouvement == "I";
    for (int etape = 2; etape <= 6; ++etape) {
        // The results menu writes no frequencies or route sheets for an
        // individual event.
        if (individual && (etape == 3 || etape == 4))
            continue;
        const std::string& file = m_fichiersresultats[static_cast<std::size_t>(etape - 2)];
        if (!command(etape, [&] { return m_ftp.put(file, file); })) {
            failed("ERREUR de TRANSFERT");
            return;
        }
        pauseSeconds(1);
    }
    m_etape = lastStep;
    pauseSeconds(1);
    m_ftp.close();
    m_done = true;
    arret();
}

void qelunet::arret()
{
    if (m_start)
        m_start->setEnabled(false);
    m_ftp.close();
    // Exactly the files of this transfer: the page and the results files
    // sent, the end file, the ownership file when this transfer made it, and
    // the copy of the web site's.
    if (!m_base.empty()) {
        removeIfThere(m_base);
        for (const std::string& name : m_fichiersresultats)
            removeIfThere(name);
    }
    if (m_wroteOwnership)
        removeIfThere(m_fichierproprietaire);
    removeIfThere(m_copieproprietaire);
    if (m_connexionactive != "O") {
        dialer::raccroche();
        if (m_preset == "X" || m_preset == "Y" || m_preset == "C" || m_preset == "F")
            platform::comm::dialUpService().deleteEntry(m_preset);
    }
    if (m_done && m_etape == lastStep) {
        state::demarrage.transfertfini = 1;
        ui::msgBox("TRANSFERT TERMINE", ui::msgbox::Information);
        options::tellUnsaved(options::writeText(options::field::lastTransferKind, "R"));
        options::tellUnsaved(options::writeText(options::field::basetransfert, m_base));
    }
    unload();
}

qelunet& qelunetForm()
{
    static qelunet form;
    return form;
}

namespace transfer {

std::string oldPageName(const std::string& base)
{
    int day = platform::basic::cint(platform::basic::val(platform::basic::right(base, 2))) - 10;
    if (day < 1)
        day += 30;
    std::string digits = std::to_string(day);
    if (digits.size() < 2)
        digits = "0" + digits;
    return platform::basic::left(base, 4) + digits;
}

std::string presetLetter(const std::string& field)
{
    const std::string letter = platform::basic::ucase(platform::basic::trim(field));
    return letter == "F" || letter == "X" || letter == "Y" ? letter : std::string("Y");
}

void showQelunet()
{
    qelunetForm().showModal();
}

} // namespace transfer
