/*
 * Keeps one payment date per club number in fixed-length records and judges how old a date is.
 * openPaymentFile must run first: it attaches the file to its number, through which readPayment
 * and writePayment then reach the records. What is read passes through storedPaymentDate, so
 * callers get a date field or blanks. A failed open or write is reported here and not returned.
 */
#include "registration/maintenance/payments.h"

#include "core/players/playerstate.h"
#include "core/players/playertext.h"
#include "core/players/recordstore.h"
#include "core/reports/reportfailure.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/numberedfile.h"

#include <cctype>

namespace maintfi {

namespace {

namespace basic = platform::basic;

constexpr int dateBytes = 8;

long recordPosition(int n)
{
    // Positions count bytes from 1: club number 1 starts at 1, number 3 at 2 * 20 + 1 = 41.
    return static_cast<long>(n - 1) * paymentRecordBytes + 1;
}

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

void tellWriteFailure(const platform::Status& status)
{
    if (!status) {
        divers::reportFailure("PAIEMENT NON ENREGISTRE", status.error());
    }
}

} // namespace

int paymentDayNumber(std::string_view date)
{
    const double day = basic::val(basic::mid(date, 1, 2));
    const double month = basic::val(basic::mid(date, 4, 2));
    // Trailing blanks go first so that the last two characters are the year in both forms:
    // 15/03/24 and 15/03/2024 give 15 + 90 + 8760 = 8865.
    const double year = basic::val(basic::right(basic::rtrim(date), 2));
    return static_cast<int>(day + 30 * month + 365 * year);
}

bool paymentOverdue(std::string_view payment, std::string_view session)
{
    // A payment of 15/03/23 counts 8500, so on 15/03/24 (8865) it is not yet overdue and on
    // 16/03/24 it is.
    return paymentDayNumber(payment) + 365 < paymentDayNumber(session);
}

bool validPaymentDate(std::string_view text)
{
    if (text.size() != 8 || text[2] != '/' || text[5] != '/') {
        return false;
    }
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u}) {
        if (!isDigit(text[i])) {
            return false;
        }
    }
    const int day = (text[0] - '0') * 10 + (text[1] - '0');
    const int month = (text[3] - '0') * 10 + (text[4] - '0');
    const int year = (text[6] - '0') * 10 + (text[7] - '0');
    // February has 29 here; the last line refuses that day when the year is not divisible by 4.
    // The month is range-checked before it indexes the table.
    static constexpr int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > monthDays[month - 1]) {
        return false;
    }
    return !(month == 2 && day == 29 && year % 4 != 0);
}

std::string storedPaymentDate(std::string_view record)
{
    if (record.size() < 3 || record[2] != '/') {
        return std::string(dateBytes, ' ');
    }
    return lesfichiers::fitText(record.substr(0, std::min<std::size_t>(record.size(), dateBytes)), dateBytes);
}

std::string shortDate(std::string_view date)
{
    return basic::left(date, 6) + basic::right(date, 2);
}

void openPaymentFile()
{
    namespace files = platform::files;
    files::NumberedFile& file = files::fileTable()[paymentFileNumber];
    file.close();
    if (const platform::Status opened = file.open("paiement", files::OpenMode::Binary); !opened) {
        divers::reportFailure("FICHIER DES PAIEMENTS INACCESSIBLE", opened.error());
        return;
    }
    lesfichiers::NumberedRecordStore store(paymentFileNumber);
    const std::string blank(dateBytes, ' ');
    for (int n = 1; n <= state::fichierjoueurs.nbjoueurs; ++n) {
        const std::string record = store.read(recordPosition(n), paymentRecordBytes);
        const std::string date = storedPaymentDate(record);
        // Writes only where the field holds no date and is not already blank, which spares blank
        // records; a record read back short also differs from eight blanks and is filled.
        if (date == blank && record.substr(0, std::min<std::size_t>(record.size(), dateBytes)) != blank) {
            tellWriteFailure(store.write(recordPosition(n), blank));
        }
    }
}

std::string readPayment(int n)
{
    lesfichiers::NumberedRecordStore store(paymentFileNumber);
    return storedPaymentDate(store.read(recordPosition(n), paymentRecordBytes));
}

void writePayment(int n, std::string_view date)
{
    lesfichiers::NumberedRecordStore store(paymentFileNumber);
    tellWriteFailure(store.write(recordPosition(n), lesfichiers::fitText(date, dateBytes)));
}

} // namespace maintfi
