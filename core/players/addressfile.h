#pragma once

#include "core/players/recordstore.h"

#include <string>
#include <string_view>

// The address file "add." + club code: one 88-byte record per club number,
// with the membership attributes F, C, A, R, D as bits of byte 3. The pure
// functions work on record bytes; the procedures fill the current player's
// address state (state::adressecourante).
namespace maintfi {

inline constexpr int addressRecordBytes = 88;
inline constexpr int addressFileRecords = 3000;

// One address record: byte 3 the attribute bits, 8-34 address, 35-55 town,
// 56-60 postcode, 61-74 phone (readers take its first 10 characters), 75-88
// miscellaneous; bytes 1-2 and 4-7 unused.
struct AddressRecord
{
    int attributes = 0; // 0..31 for the five letters; blank and zero bytes are 0
    std::string address = std::string(27, ' ');
    std::string town = std::string(21, ' ');
    std::string postcode = std::string(5, ' ');
    std::string phone = std::string(14, ' ');
    std::string misc = std::string(14, ' ');
};

// Decodes a record; bytes past the end and zero bytes read as blanks.
AddressRecord decodeAddressRecord(std::string_view bytes);

// Attribute bits of typed letters (upper case): F 8, C 4, A 2, R 1, D 16;
// other characters are ignored and a repeated letter changes nothing.
int attributeBits(std::string_view letters);
// The letters of attribute bits, always in the order F, C, A, R, D.
std::string attributeLetters(int bits);

// The phone as the one-time conversion rewrites it, from the 14-character
// zone: "0" when it starts with "0", then its numeric value without leading
// blank when above 0 (inner blanks are skipped by the value), blank-padded to
// 10 characters.
std::string convertedPhone(std::string_view phone);
// The address file after the one-time conversion of its former layout:
// grown to 3000 records; bytes 4-88 blanked where the trimmed postcode is not
// a number of at least 1000; bytes 61-70 rewritten by convertedPhone.
std::string convertAddressFile(std::string image);

// The open address file (file 2). Tests put a memory store in its place.
lesfichiers::RecordStore& ficheadresse();
void useFicheadresse(lesfichiers::RecordStore* store);

// Closes file 2 and opens the club's address file on it (created empty
// when missing): the procedures that read or write addresses go through it.
platform::Status openAddressFile();

// Reads the address record of numjoueur into the current player's address
// state; record 0 gives blank fields and " " as letters.
void lectadd();
// Codes lettresattributs into bitsattributs.
void lettresattrib();
// Builds lettresattributs from bitsattributs and marks a club member (C) in
// membresclub.
void attriblettres();

// Converts the address file of the former layout (see convertAddressFile),
// after copying it aside as "add." + club code + ".avant-conversion.001"
// (.002, ... when an earlier conversion left its copy), then
// writes "INB" at byte 233 of the options file and leaves the file open as
// file 2. When the copy or the rewrite fails nothing is converted, "INB" is
// not written and the director is told.
void conversionadd();

} // namespace maintfi

namespace maintfi {

// Byte positions of the fields of an address record (1-based, within it).
inline constexpr int attributeByte = 3;
inline constexpr int addressField = 8;
inline constexpr int townField = 35;
inline constexpr int postcodeField = 56;
inline constexpr int phoneField = 61;
inline constexpr int miscField = 75;

// Writes text, blank-padded or cut to width, at byte `position` of the
// address record of club number n.
platform::Status writeAddressField(int n, int position, int width, std::string_view text);
// Writes the attribute bits at byte 3 of the address record of club number
// n: the byte of that code, a blank for none.
platform::Status writeAttributeBits(int n, int bits);

} // namespace maintfi
