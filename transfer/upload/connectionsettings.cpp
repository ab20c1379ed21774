/*
 * Reads the connection settings file into a ConnectionSettings or returns one error saying why it
 * could not. readConnectionSettingsFile checks and loads the file, then readSettings classifies
 * each line and passes settings to assign, which finds the member through lookup tables. A single
 * damaged line makes the whole read fail; the remaining lines are still parsed, but the first
 * damage is the one reported. readConnectionSettings adds the demand that the site and server
 * addresses be filled in.
 */
#include "transfer/upload/connectionsettings.h"

#include "core/options/privatefiles.h"
#include "core/reports/printerdriver.h"

#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace transfer {

namespace {

// Sets the field a name stands for; false for a name that means nothing.
bool assign(ConnectionSettings& s, const std::string& name, const std::string& value)
{
    // Each name maps to a pointer to member, so another plain setting needs only a row here. Keys
    // must be in lower case, because readSettings lowers the name before the lookup. When a name
    // is repeated in the file, the last value wins.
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
    // "acces_" fills positions 0 to 5, the preset letter is at 6, an underscore at 7 and the field
    // name starts at 8. "acces_y_numero" therefore sets numero of preset "Y". The size test
    // guarantees that position 7 exists and that the field name is not empty.
    if (name.size() > 8 && name.rfind("acces_", 0) == 0 && name[7] == '_') {
        const std::string letter = platform::basic::ucase(name.substr(6, 1));
        if (const auto found = preset.find(name.substr(8)); found != preset.end()) {
            // The preset is reached only once its field is recognised, so an unknown field name
            // does not touch the presets.
            s.presets[letter].*(found->second) = value;
            return true;
        }
    }
    return false;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The text without blanks or tabs at its ends.
std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isControl(char c)
{
    // Plain char may be signed: without the cast an accented byte such as 0xE9 would be negative
    // and count as below 32.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
}

bool holdsControl(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), isControl);
}

// One line of the file: a comment (empty, blank or "#" first), a setting,
// or a damaged line, one holding a control character in its words (tabs
// around them aside), whose value cannot be trusted, nor where it ends.
struct SettingLine
{
    enum class Kind
    {
        Comment,
        Setting,
        Damaged,
    };
    Kind kind = Kind::Comment;
    // Both views point into the line given to readLine and are valid only while that text lives;
    // readSettings copies the value before storing it.
    std::string_view name;
    std::string_view value;
};

SettingLine readLine(std::string_view line)
{
    const std::string_view trimmed = trimBlanks(line);
    if (trimmed.empty() || trimmed.front() == '#')
        return {};
    // Only the first "=" separates, so a value may contain more: "a=b=c" gives the name "a" and
    // the value "b=c".
    const std::size_t equals = trimmed.find('=');
    // Text without "=" is ignored like a comment, unless a control character in it marks the line
    // as damaged.
    if (equals == std::string_view::npos)
        return {holdsControl(trimmed) ? SettingLine::Kind::Damaged : SettingLine::Kind::Comment, {}, {}};
    const std::string_view name = trimBlanks(trimmed.substr(0, equals));
    const std::string_view value = trimBlanks(trimmed.substr(equals + 1));
    // Tested after trimming, so tabs around the "=" are accepted while a tab inside the name or
    // value is damage.
    if (holdsControl(name) || holdsControl(value))
        return {SettingLine::Kind::Damaged, {}, {}};
    return {SettingLine::Kind::Setting, name, value};
}

// The settings of a text and its first damaged line, in one pass.
struct ReadSettings
{
    ConnectionSettings settings;
    // Tests true as long as no damage has been found; readSettings relies on this to keep the
    // first error.
    platform::Status damage;
};

platform::Error lineError(const std::string& what, std::size_t index)
{
    // The index counts from 0, the line number in the message from 1.
    return platform::makeError(platform::Error::Code::BadFormat,
                               what + " LIGNE " + std::to_string(index + 1) + " DE "
                                   + std::string(connectionSettingsFile));
}

ReadSettings readSettings(std::string_view text)
{
    ReadSettings read;
    const std::vector<std::string> lines = divers::splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SettingLine line = readLine(lines[i]);
        if (line.kind == SettingLine::Kind::Damaged) {
            if (read.damage)
                read.damage = lineError("CARACTERE DE CONTROLE", i);
            continue;
        }
        if (line.kind != SettingLine::Kind::Setting)
            continue;
        // Only the name is lowered; the value keeps its case, which matters for passwords.
        const std::string name = platform::basic::lcase(line.name);
        // The port is checked here because the line number is still known. The default of 1 is
        // just a valid port that lets an address without one pass; the port itself is not kept.
        if (name == "passerelle_adresse" && !addressPort(line.value, 1) && read.damage)
            read.damage = lineError("PORT DE LA PASSERELLE INVALIDE", i);
        (void)assign(read.settings, name, std::string(line.value)); // an unknown name is ignored, as before
    }
    return read;
}

} // namespace

std::optional<int> addressPort(std::string_view address, int defaultPort)
{
    // The last colon is the one that counts. "host:8080" gives 8080, "host" gives the default
    // unchecked, and "host:" gives nullopt because no digits follow.
    const std::size_t colon = address.rfind(':');
    if (colon == std::string_view::npos)
        return defaultPort;
    const std::string_view digits = address.substr(colon + 1);
    // Five digits at most, so the value is read without any overflow.
    if (digits.empty() || digits.size() > 5
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int port = 0;
    for (const char c : digits)
        port = port * 10 + (c - '0');
    // Five digits can reach 99999, so the upper bound still has to be tested; 0 is refused as
    // well.
    if (port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

platform::Result<ConnectionSettings> readConnectionSettingsFile()
{
    namespace files = platform::files;
    const std::string name(connectionSettingsFile);
    // Tested before opening so that a missing file and an unreadable one give different errors.
    if (!files::exists(name, files::EntryKinds::FilesAndFolders))
        return platform::makeError(platform::Error::Code::NotFound, "FICHIER " + name + " ABSENT");
    files::NumberedFile file;
    const platform::Status opened = file.open(name, files::OpenMode::Input, files::Privacy::OwnerOnly);
    if (!opened)
        return platform::makeError(platform::Error::Code::ReadFailed, "FICHIER " + name + " ILLISIBLE");
    options::tellWhenNotPrivate(file);
    // Checked before reading so that an oversized file is not loaded. The size is checked again on
    // the text read, as the file may have grown in between.
    if (file.length() > connectionSettingsLimit)
        return platform::makeError(platform::Error::Code::OutOfRange, "FICHIER " + name + " TROP GRAND");
    const platform::Result<std::string> text = file.readAll();
    // Closed before the result is examined, so a failed read closes the file too.
    file.close();
    if (!text)
        return platform::makeError(platform::Error::Code::ReadFailed, "FICHIER " + name + " ILLISIBLE");
    // An empty file is reported with the same error as a missing one.
    if (text.value().empty())
        return platform::makeError(platform::Error::Code::NotFound, "FICHIER " + name + " ABSENT");
    if (text.value().size() > static_cast<std::size_t>(connectionSettingsLimit))
        return platform::makeError(platform::Error::Code::OutOfRange, "FICHIER " + name + " TROP GRAND");
    ReadSettings read = readSettings(text.value());
    if (!read.damage)
        return read.damage.error();
    // The explicit move is needed: a member of a local variable is not moved implicitly on return.
    return std::move(read.settings);
}

platform::Result<ConnectionSettings> readConnectionSettings()
{
    const std::string name(connectionSettingsFile);
    platform::Result<ConnectionSettings> read = readConnectionSettingsFile();
    if (!read)
        return read;
    ConnectionSettings settings = std::move(read).value();
    // An address left out of the file and one written with nothing after the "=" are both empty
    // here and refused alike.
    if (settings.siteAdresse.empty() || settings.serveurAdresse.empty())
        return platform::makeError(platform::Error::Code::BadFormat,
                                   "ADRESSES DU SITE ET DU SERVEUR ABSENTES DE " + name);
    return settings;
}

} // namespace transfer
