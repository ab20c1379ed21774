#pragma once

#include "core/options/privatefiles.h"

#include "platform/basic/result.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The addresses and accounts of the outside services: the results web site
// and the results server reached by FTP, the dial-up presets and the
// Minitel gateway. They are settings of the club, kept in the data folder's
// file "connexions.ini" (readable by its owner only), one "name = value" a
// line; the program never shows, logs or reports their values.
namespace transfer {

inline constexpr std::string_view connectionSettingsFile = options::connectionSettingsFile;

// A dial-up preset ("F", "X" or "Y").
struct DialPreset
{
    std::string numero;      // the access number, 10 digits
    std::string utilisateur; // preset "F": the same value as the password
    std::string motdepasse;
    std::string connexion; // the system connection that stands for it; empty: already connected
};

struct ConnectionSettings
{
    std::string siteNom;     // the results web site's name, as the upload screen shows it
    std::string siteAdresse; // the results web site: "ftp://host/folder/"
    std::string siteUtilisateur;
    std::string siteMotdepasse;
    std::string serveurAdresse; // the results server
    std::string serveurUtilisateur;
    std::string serveurMotdepasse;
    std::map<std::string, DialPreset> presets; // by letter
    std::string passerelleAdresse;             // the Minitel gateway and its account
    std::string passerelleUtilisateur;
    std::string passerelleMotdepasse;
    std::string qeluCode;       // the hidden number that logs straight into QELU (5 letters)
    std::string qeluAdresse;    // its packet-network address (11 digits)
    std::string qeluMotdepasse; // and the password of that login
    std::string smsCompte;      // the account of the QELU SMS service (6 letters)
};

// The largest settings file read: a few dozen lines are all it holds.
inline constexpr std::int64_t connectionSettingsLimit = 64 * 1024;

// The port an address "host" or "host:port" names: defaultPort when it has
// no ":"; nothing when what follows its last ":" is not a number from 1 to
// 65535.
std::optional<int> addressPort(std::string_view address, int defaultPort);

// Reads the file once, making it readable by its owner only (telling once a
// run when it cannot be). A missing or empty file is "ABSENT", one that
// cannot be read (a folder, no permission) "ILLISIBLE", one over
// connectionSettingsLimit bytes "TROP GRAND"; each error names the file
// only. The text holds one "name = value" a line, whatever the line ends
// (LF, CR LF or CR); blanks and tabs around the name and the value are
// ignored; the value is taken whole (a "#" in it is part of it). Lines
// starting with "#" and unknown names are passed over. A damaged line (a
// control character, or a gateway address "passerelle_adresse" whose port
// is not a number from 1 to 65535) refuses the file whole, the first one
// named by its number, never by its content.
platform::Result<ConnectionSettings> readConnectionSettingsFile();

// The same, for the FTP upload: a file without the two FTP addresses is an
// error too.
platform::Result<ConnectionSettings> readConnectionSettings();

} // namespace transfer
