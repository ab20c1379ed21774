#pragma once

#include <string>
#include <string_view>

// The payment file "paiement": one 20-byte record per club number, bytes 1-8
// the date of the player's last payment as dd/mm/yy, bytes 9-20 blank. A
// record whose third byte is not "/" holds no date.
namespace maintfi {

inline constexpr int paymentRecordBytes = 20;
inline constexpr int paymentFileNumber = 12;

// The day number of a date dd/mm/yy or dd/mm/yyyy: day + 30 x month + 365 x
// the year's last two digits (a part that is not a number counts 0).
int paymentDayNumber(std::string_view date);

// Whether a payment made on `payment` (dd/mm/yy) is more than a year old on
// the session date `session` (dd/mm/yyyy), by day numbers.
bool paymentOverdue(std::string_view payment, std::string_view session);

// Whether a typed text is a payment date the file may hold: exactly dd/mm/yy
// with a month 1 to 12 and a day of that month (February 29 in a year
// divisible by 4).
bool validPaymentDate(std::string_view text);

// The first 8 bytes of a record as the screen keeps them: blanks when the
// third byte is not "/".
std::string storedPaymentDate(std::string_view record);

// The session date as an example of the form: dd/mm/yy.
std::string shortDate(std::string_view date);

// Opens "paiement" on file 12 (created when missing) and blanks the date of
// every record 1 to nbjoueurs whose third byte is not "/".
void openPaymentFile();
// The stored date of club number n (8 bytes).
std::string readPayment(int n);
// Writes a date over bytes 1-8 of club number n's record.
void writePayment(int n, std::string_view date);

} // namespace maintfi
