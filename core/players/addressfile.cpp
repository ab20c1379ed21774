/*
 * Decodes, converts and edits the club's address records, and moves them to and from the current
 * player's address state. Record access goes through a replaceable store, while opening and
 * converting work on file 2 of the shared table and on the file's name. Reading a player decodes
 * the record, then derives the letters from its bits and marks club membership. The conversion
 * needs the file closed, keeps a copy before rewriting, and reopens the file at the end whatever
 * the outcome. The club code must be set before a file is opened or converted.
 */
#include "core/reports/reportfailure.h"
#include "core/players/addressfile.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"
#include "core/options/optionsfile.h"
#include "core/players/playerdialogs.h"
#include "core/players/playerstate.h"
#include "core/players/playertext.h"
#include "core/session/cellcheck.h"

#include <algorithm>

namespace maintfi {

namespace {

// Pairs an attribute letter with its bit; both directions of the coding use the same table, so
// they cannot disagree.
struct Letter
{
    char letter;
    int bit;
};

// The order in which the letters are always shown.
constexpr Letter letters[] = {{'F', 8}, {'C', 4}, {'A', 2}, {'R', 1}, {'D', 16}};

// Positions here count from 0, one less than the byte positions of the record layout.
std::string textAt(const std::string& record, std::size_t start, std::size_t width)
{
    std::string out = record.substr(start, width);
    std::replace(out.begin(), out.end(), '\0', ' ');
    return out;
}

lesfichiers::NumberedRecordStore addressFile(2);
// All record access goes through this pointer, so another store can be put in place without
// touching the callers.
lesfichiers::RecordStore* addressStore = &addressFile;

} // namespace

AddressRecord decodeAddressRecord(std::string_view bytes)
{
    std::string full(bytes.substr(0, addressRecordBytes));
    // Padding with zero bytes lets the fixed offsets below be read from a short record; the text
    // fields then turn them into blanks and the attribute byte gives 0.
    full.resize(addressRecordBytes, '\0');
    AddressRecord record;
    // Read as unsigned so that a high byte does not become negative. A blank is code 32, which
    // must count as no attribute rather than as a sixth bit.
    const int code = static_cast<unsigned char>(full[2]);
    record.attributes = code == 32 ? 0 : code;
    record.address = textAt(full, 7, 27);
    record.town = textAt(full, 34, 21);
    record.postcode = textAt(full, 55, 5);
    record.phone = textAt(full, 60, 14);
    record.misc = textAt(full, 74, 14);
    return record;
}

int attributeBits(std::string_view typed)
{
    int bits = 0;
    for (char c : typed) {
        for (const Letter& l : letters) {
            if (c == l.letter) {
                // Bits are combined with "or", not added: "FCF" gives 8 | 4 | 8 = 12, the same as
                // "FC".
                bits |= l.bit;
            }
        }
    }
    return bits;
}

std::string attributeLetters(int bits)
{
    std::string out;
    for (const Letter& l : letters) {
        if (bits & l.bit) {
            out += l.letter;
        }
    }
    return out;
}

std::string convertedPhone(std::string_view phone)
{
    std::string out;
    // The numeric value loses a leading zero, so it is put back first. "01 23 45 67 89" has the
    // value 123456789 and becomes "0123456789".
    if (!phone.empty() && phone[0] == '0') {
        out = "0";
    }
    const double value = platform::basic::val(phone);
    if (value > 0) {
        out += platform::basic::trim(platform::basic::str(value));
    }
    return lesfichiers::fitText(out, 10);
}

std::string convertAddressFile(std::string image)
{
    // 3000 * 88 = 264000 bytes. A shorter image is grown with zero bytes; in a longer one,
    // whatever follows this size is kept unchanged.
    const std::size_t capacity = static_cast<std::size_t>(addressFileRecords) * addressRecordBytes;
    if (image.size() < capacity) {
        image.resize(capacity, '\0');
    }
    for (std::size_t start = 0; start < capacity; start += addressRecordBytes) {
        const AddressRecord record = decodeAddressRecord(std::string_view(image).substr(start, addressRecordBytes));
        if (platform::basic::val(platform::basic::trim(record.postcode)) < 1000) {
            // Offset 3 is byte 4 of the record, so the 85 bytes after the attributes are blanked
            // and the attribute byte survives.
            std::fill_n(image.begin() + static_cast<long>(start) + 3, addressRecordBytes - 3, ' ');
        }
        // Taken from the image and not from the decoded record, because the blanking above may
        // just have emptied it. All 14 characters are read but only 10 are replaced, so bytes
        // 71-74 stay as they were.
        const std::string phone = image.substr(start + 60, 14);
        image.replace(start + 60, 10, convertedPhone(phone));
    }
    return image;
}

lesfichiers::RecordStore& ficheadresse()
{
    return *addressStore;
}

void useFicheadresse(lesfichiers::RecordStore* store)
{
    // A null pointer brings back the store of file 2. The store is not owned here and must outlive
    // its use.
    addressStore = store ? store : &addressFile;
}

void lectadd()
{
    state::AdresseCourante& a = state::adressecourante;
    const int number = state::joueurcourant.numjoueur;
    if (number == 0) {
        a.lettresattributs = " ";
        a.bitsattributs = 0;
        a.adresse = std::string(27, ' ');
        a.ville = std::string(21, ' ');
        a.codepostal = std::string(5, ' ');
        a.telephone = std::string(10, ' ');
        a.diversjoueur = std::string(14, ' ');
        return;
    }
    // Records count from 1 and so do byte positions: player 3 starts at 2 * 88 + 1 = 177.
    const long position = static_cast<long>(number - 1) * addressRecordBytes + 1;
    const AddressRecord record = decodeAddressRecord(ficheadresse().read(position, addressRecordBytes));
    a.bitsattributs = record.attributes;
    // Must follow the assignment of the bits, from which it builds the letters; it also marks the
    // player in membresclub.
    attriblettres();
    a.adresse = record.address;
    a.ville = record.town;
    a.codepostal = record.postcode;
    a.telephone = record.phone.substr(0, 10);
    a.diversjoueur = record.misc;
}

void lettresattrib()
{
    state::adressecourante.bitsattributs = attributeBits(state::adressecourante.lettresattributs);
}

void attriblettres()
{
    state::AdresseCourante& a = state::adressecourante;
    a.lettresattributs = attributeLetters(a.bitsattributs);
    const int number = state::joueurcourant.numjoueur;
    // Bit 4 is the letter C. The bounds are tested because the club number may exceed the size of
    // membresclub. The mark is only set here; losing the C does not clear it.
    if ((a.bitsattributs & 4) && number >= 0 && number <= a.membresclub.upper()) {
        a.membresclub(number) = 1;
    }
}

namespace {

// Converts the file; false when it could not be done (the director is told).
bool convertAddressFileNamed(const std::string& name)
{
    namespace files = platform::files;
    lesfichiers::PlayerDialogs& dialogs = lesfichiers::playerDialogs();
    std::string image;
    std::string backup;
    // With no file there is nothing to copy: the image stays empty, the conversion grows it to a
    // full set of records, and no copy is announced.
    if (files::exists(name)) {
        // Numbered: the copy of an earlier conversion is never overwritten.
        const platform::Result<std::string> copied = lesfichiers::keepAside(name, name + ".avant-conversion");
        if (!copied) {
            dialogs.tell("CONVERSION DU FICHIER DES ADRESSES ABANDONNEE : COPIE IMPOSSIBLE.\r\n"
                         + divers::reasonLine(copied.error()));
            return false;
        }
        backup = copied.value();
        const platform::Result<std::string> read = files::readWholeFile(name);
        if (!read) {
            dialogs.tell("CONVERSION DU FICHIER DES ADRESSES ABANDONNEE.\r\n" + divers::reasonLine(read.error()));
            return false;
        }
        image = read.value();
    }
    // Reached only once the copy exists and the old content was read whole, so a failure before
    // this point leaves the file as it was.
    const platform::Status written = files::writeWholeFile(name, convertAddressFile(image));
    if (!written) {
        dialogs.tell("CONVERSION DU FICHIER DES ADRESSES ABANDONNEE.\r\n" + divers::reasonLine(written.error()));
        return false;
    }
    if (!backup.empty()) {
        dialogs.tell("FICHIER DES ADRESSES CONVERTI : L'ANCIEN FICHIER EST COPIE SOUS LE NOM " + backup);
    }
    return true;
}

} // namespace

void conversionadd()
{
    namespace files = platform::files;
    const std::string name = "add." + state::fichierjoueurs.codeclub;
    files::NumberedFile& file = files::fileTable()[2];
    // The conversion replaces the file by name, so file 2 must not hold it open meanwhile.
    file.close();
    if (convertAddressFileNamed(name)) {
        // Unmarked, the next start converts again what is converted: harmless.
        (void)options::writeText(options::field::addressesConverted, "INB");
    }
    (void)openAddressFile(); // the screens that use the addresses open it again and tell a failure
}

platform::Status openAddressFile()
{
    namespace files = platform::files;
    files::NumberedFile& file = files::fileTable()[2];
    file.close();
    return file.open("add." + state::fichierjoueurs.codeclub, files::OpenMode::Binary);
}

} // namespace maintfi

namespace maintfi {

platform::Status writeAddressField(int n, int position, int width, std::string_view text)
{
    // For club number 3 and the town at byte 35, this gives 2 * 88 + 35 = 211. The number must be
    // at least 1.
    const long at = static_cast<long>(n - 1) * addressRecordBytes + position;
    return ficheadresse().write(at, lesfichiers::fitText(text, static_cast<std::size_t>(width)));
}

platform::Status writeAttributeBits(int n, int bits)
{
    // No attribute is stored as a blank, which decoding turns back into 0.
    return writeAddressField(n, attributeByte, 1, std::string(1, bits == 0 ? ' ' : static_cast<char>(bits)));
}

} // namespace maintfi
