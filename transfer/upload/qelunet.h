#pragma once

#include "transfer/upload/connectionsettings.h"

#include "platform/comm/ftp.h"
#include "platform/ui/form.h"

#include <array>
#include <functional>
#include <string>

namespace platform::ui {
class Label;
class ProgressBar;
class Timer;
} // namespace platform::ui

// The internet upload "qelunet": connects by dial-up unless a connection was
// up at start-up, sends the HTML results page to the club's results web site
// by FTP (after deleting the page of ten days before and checking that the
// club owns its Minitel code there), then the results files to the results
// server, hangs up, deletes the files it sent and goes back to the results
// menu. Each of the five lines shows the progress of one file.
class qelunet : public platform::ui::Form
{
public:
    qelunet();

    // Ends the transfer: the files sent deleted, the line hung up, success
    // told and recorded only when every upload completed.
    void arret();

    int etape() const { return m_etape; }

    // Called before each FTP command with its step (tests stop the server
    // or take a picture of the screen there).
    using StepObserver = std::function<void(int etape)>;
    static void setStepObserver(StepObserver observer);

protected:
    void Form_Load() override;

private:
    void layOut();
    void start();
    bool prepare();
    // Dials the preset unless a connection was active at start-up; false when
    // the dial failed.
    bool dial();
    void run();
    bool ownershipChecked();
    bool command(int etape, const std::function<platform::Status()>& operation);
    void showBar(int etape, double value);
    void failed(const std::string& message);

    int m_etape = -2;
    bool m_done = false;
    std::string m_base;
    std::string m_anciennepage;
    std::string m_fichierproprietaire;
    std::string m_copieproprietaire;
    bool m_wroteOwnership = false;
    std::string m_preset;
    std::string m_connexionactive;
    std::array<std::string, 5> m_fichiersresultats;
    transfer::ConnectionSettings m_settings;
    std::string m_settingsError;
    platform::comm::FtpSession m_ftp;
    platform::ui::Label* m_status = nullptr;
    std::array<platform::ui::Label*, 5> m_ltexte{};
    std::array<platform::ui::ProgressBar*, 5> m_bar{};
    platform::ui::Timer* m_start = nullptr;
};

qelunet& qelunetForm();

namespace transfer {

// The page of ten days before: the base's first four characters and its day
// less 10 (plus 30 below 1), on two digits ("123A25" gives "123A15",
// "123S05" "123S25").
std::string oldPageName(const std::string& base);

// The dial-up preset of options bytes 245-259: "F", "X" or "Y"; anything
// else is "Y".
std::string presetLetter(const std::string& field);

// Shows the upload screen until it ends.
void showQelunet();

} // namespace transfer
