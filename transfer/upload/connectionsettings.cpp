#include "transfer/upload/connectionsettings.h"

#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"

#include <sstream>
#include <utility>

namespace transfert {

namespace {

// Sets the field a name stands for; false for a name that means nothing.
bool assign(ConnectionSettings& s, const std::string& name, const std::string& value)
{
    static const std::map<std::string, std::string ConnectionSettings::*> plain = {
        {"site_nom", &ConnectionSettings::siteNom},
        {"site_adresse", &ConnectionSettings::siteAdresse},
        {"site_utilisateur", &ConnectionSettings::siteUtilisateur},
        {"site_motdepasse", &ConnectionSettings::siteMotdepasse},
        {"serveur_adresse", &ConnectionSettings::serveurAdresse},
        {"serveur_utilisateur", &ConnectionSettings::serveurUtilisateur},
        {"serveur_motdepasse", &ConnectionSettings::serveurMotdepasse},
        {"passerelle_adresse", &ConnectionSettings::passerelleAdresse},
        {"passerelle_utilisateur", &ConnectionSettings::passerelleUtilisateur},
        {"passerelle_motdepasse", &ConnectionSettings::passerelleMotdepasse},
        {"qelu_code", &ConnectionSettings::qeluCode},
        {"qelu_adresse", &ConnectionSettings::qeluAdresse},
        {"qelu_motdepasse", &ConnectionSettings::qeluMotdepasse},
        {"sms_compte", &ConnectionSettings::smsCompte},
    };
    if (const auto found = plain.find(name); found != plain.end()) {
        s.*(found->second) = value;
        return true;
    }
    // "acces_Y_numero", "acces_X_motdepasse", ...
    static const std::map<std::string, std::string DialPreset::*> preset = {
        {"numero", &DialPreset::numero},
        {"utilisateur", &DialPreset::utilisateur},
        {"motdepasse", &DialPreset::motdepasse},
        {"connexion", &DialPreset::connexion},
    };
    if (name.size() > 8 && name.rfind("acces_", 0) == 0 && name[7] == '_') {
        const std::string letter = platform::basic::ucase(name.substr(6, 1));
        if (const auto found = preset.find(name.substr(8)); found != preset.end()) {
            s.presets[letter].*(found->second) = value;
            return true;
        }
    }
    return false;
}

} // namespace

ConnectionSettings parseConnectionSettings(std::string_view text)
{
    ConnectionSettings settings;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        const std::string trimmed = platform::basic::trim(line);
        const std::size_t equals = trimmed.find('=');
        if (trimmed.empty() || trimmed[0] == '#' || equals == std::string::npos)
            continue;
        const std::string name = platform::basic::lcase(platform::basic::trim(trimmed.substr(0, equals)));
        (void)assign(settings, name, platform::basic::trim(trimmed.substr(equals + 1)));
    }
    return settings;
}

platform::Result<ConnectionSettings> readConnectionSettingsFile()
{
    const std::string name(connectionSettingsFile);
    platform::files::NumberedFile file;
    if (!platform::files::exists(name) || !file.open(name, platform::files::OpenMode::Binary, platform::files::Privacy::OwnerOnly) || file.length() == 0)
        return platform::makeError(platform::Error::Code::NotFound, "FICHIER " + name + " ABSENT");
    const platform::Result<std::string> text = file.readAll();
    file.close();
    if (!text)
        return platform::makeError(platform::Error::Code::ReadFailed, "FICHIER " + name + " ILLISIBLE");
    return parseConnectionSettings(text.value());
}

platform::Result<ConnectionSettings> readConnectionSettings()
{
    const std::string name(connectionSettingsFile);
    platform::Result<ConnectionSettings> read = readConnectionSettingsFile();
    if (!read)
        return read;
    ConnectionSettings settings = std::move(read).value();
    if (settings.siteAdresse.empty() || settings.serveurAdresse.empty())
        return platform::makeError(platform::Error::Code::BadFormat,
                                   "ADRESSES DU SITE ET DU SERVEUR ABSENTES DE " + name);
    return settings;
}

} // namespace transfert
