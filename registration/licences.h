#pragma once

#include <string>
#include <string_view>

// Federation licence numbers: seven digits, the last one a check digit.
namespace inscriptionm {

// The licence text of a player without licence.
inline constexpr std::string_view noLicence = "   NC  ";

// Whether the check digit (7th character) of a licence text is right: the
// first six digits weighted 1, 2, 1, 2, 1, 2 (a product of 10 or more is
// added whole, a blank or another character counts 0) plus the check digit
// must end in 0. 1234567 passes: 1 + 4 + 3 + 8 + 5 + 12 + 7 = 40.
bool licenceCheckDigitValid(std::string_view licence);

// A typed licence number on seven characters: the last seven characters of
// "0000000" followed by the text ("123" gives "0000123").
std::string sevenDigitLicence(std::string_view typed);

// The first club record 1..nbjoueurs whose licence value (tablelicences) is
// `value`, or 0.
int clubRecordWithLicence(double value, int except = 0);

// Checks the check digit of numlicence. A wrong one is shown as "NUMERO NON
// VALIDE : CHIFFRE DE CONTROLE FAUX" (messageidentification), the current
// player is read again,
// numlicence becomes "   NC  " and flag is set to 1.
void clelicence(int& flag);

// Finds the player of the licence typed in saisie ("123" is 0000123): in the
// club file first (the lowest record holding it), else in the national file,
// from which a club record is created (name, strength index and licence)
// after the similar-name question. numjoueur = the record, or 0 when the
// check digit is wrong, nobody holds the licence or the director refused.
void cherchelicence();

// Stores the licence typed in saisie for club player numjoueur (licence box,
// champinscription 2): blanks or the stored licence again change nothing, a
// value 0 removes the licence, a licence held by another record or with a
// wrong check digit is refused with a message and the stored one is kept.
// In the strength-index box (3) the record is written back with the strength
// index held before, when a short text was typed.
void controlelicence();

} // namespace inscriptionm
