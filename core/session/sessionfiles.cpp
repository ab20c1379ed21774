/*
 * Holds the layout rules of session files as plain computations: where a cell's rows lie, how
 * files are named, and how a header is built, stored in bytes and interpreted. No file is opened
 * here. The disk code and the whole-image functions both get their positions from cellRow, so a
 * change there moves every header field for both. The shared exchange is defined here, but the
 * functions work from their arguments alone.
 */
#include "core/session/sessionfiles.h"

#include "core/session/dates.h"

#include "platform/basic/strings.h"
#include "platform/files/bytes.h"

namespace state {

FichierSeance fichierseance;

} // namespace state

namespace lesfichiers {
namespace {

std::string part(const std::string& text, std::size_t from, std::size_t count)
{
    // substr throws when it starts past the end, so such a start gives an empty piece, which the
    // resize turns into blanks. The result is exactly `count` characters long.
    std::string piece = from < text.size() ? text.substr(from, count) : std::string();
    piece.resize(count, ' ');
    return piece;
}

} // namespace

std::string sectionBase(std::string_view kind, std::string_view tour, std::string_view section)
{
    std::string base(kind);
    base += tour;
    base += section;
    return base;
}

int rowWidth(int doublepas)
{
    return doublepas == 1 ? twoYearRowBytes : sessionRowBytes;
}

int rowModeOf(const std::string& basefichier)
{
    // Only the first four characters count and case is ignored, so "expe01" gives 1 and "RES13"
    // gives 0. A shorter name is compared whole.
    return platform::basic::ucase(basefichier.substr(0, 4)) == expertPointsKind ? 1 : 0;
}

std::int64_t cellRow(int posseance, int row, int doublepas)
{
    // The row is widened before the multiplication so the product is computed in 64 bits. For
    // posseance 9 and row 3 the result is 729 with doublepas 0 and 1449 with doublepas 1.
    return posseance + static_cast<std::int64_t>(row) * rowWidth(doublepas);
}

std::string sessionFileName(const std::string& basefichier, int numseance)
{
    return basefichier + divers::slotSuffix(numseance);
}

CellHeader headerIn(std::string_view image, int posseance, int doublepas)
{
    namespace files = platform::files;
    // Fields are returned as stored, whatever the marker says; callers test it before relying on
    // the rest.
    CellHeader header;
    header.marker = files::textAt(image, cellRow(posseance, 0, doublepas), 4);
    header.year = files::textAt(image, cellRow(posseance, 1, doublepas), 4);
    header.day = files::textAt(image, cellRow(posseance, 2, doublepas), 2);
    header.month = files::textAt(image, cellRow(posseance, 2, doublepas) + 2, 2);
    header.code = files::int16At(image, cellRow(posseance, 3, doublepas));
    header.count = files::int16At(image, cellRow(posseance, 3, doublepas) + 2);
    return header;
}

platform::Status putHeaderIn(std::string& image, int posseance, int doublepas, const CellHeader& header,
                             std::string_view file)
{
    namespace files = platform::files;
    // Both numbers are converted before the first byte is put, so a refused code or count leaves
    // the image untouched instead of half written.
    const platform::Result<std::string> code = files::int16FieldBytes(header.code, file);
    if (!code) {
        return code.error();
    }
    const platform::Result<std::string> count = files::int16FieldBytes(header.count, file);
    if (!count) {
        return count.error();
    }
    files::putBytesAt(image, cellRow(posseance, 0, doublepas), files::fixedText(header.marker, 4));
    files::putBytesAt(image, cellRow(posseance, 1, doublepas), files::fixedText(header.year, 4));
    files::putBytesAt(image, cellRow(posseance, 2, doublepas), files::fixedText(header.day, 2));
    files::putBytesAt(image, cellRow(posseance, 2, doublepas) + 2, files::fixedText(header.month, 2));
    files::putBytesAt(image, cellRow(posseance, 3, doublepas), code.value());
    files::putBytesAt(image, cellRow(posseance, 3, doublepas) + 2, count.value());
    return platform::Status::success();
}

CellHeader headerFor(const std::string& dateseance, int code, int count)
{
    CellHeader header;
    header.marker = "OKOK";
    // The year is taken from the end of the text, the day and month from fixed places:
    // "07/03/2024" gives "07", "03" and "2024". Short text is padded, so an empty date gives blank
    // fields rather than an error.
    const std::size_t yearFrom = dateseance.size() > 4 ? dateseance.size() - 4 : 0;
    header.year = part(dateseance, yearFrom, 4);
    header.day = part(dateseance, 0, 2);
    header.month = part(dateseance, 3, 2);
    header.code = code;
    header.count = count;
    return header;
}

CellHeader resetHeader()
{
    return CellHeader{"RAZ0", "    ", "  ", "  ", 0, 0};
}

HeaderMeaning interpretHeader(const CellHeader& header)
{
    // The marker is not looked at here, so the caller has to check it first. With an invalid month
    // only dateseance is filled and the other members keep their defaults.
    HeaderMeaning meaning;
    meaning.dateseance = header.day + "/" + header.month + "/" + header.year;
    // The month is checked as text, so " 5" or "5/" is no month.
    meaning.monthValid = header.month >= "01" && header.month <= "12";
    if (!meaning.monthValid) {
        return meaning;
    }
    meaning.registration = header.count >= registrationCount;
    meaning.code = header.code;
    // Only codes above 1000 carry the mark: 1005 becomes code 5 with marqueentete 1 and letter
    // "S", while exactly 1000 stays as it is.
    if (meaning.code > 1000) {
        meaning.code -= 1000;
        meaning.marqueentete = 1;
    }
    switch (meaning.code) {
    case 1:
        meaning.lettretype = "2";
        break;
    case 2:
        meaning.lettretype = "P";
        break;
    case 4:
        meaning.lettretype = "I";
        break;
    case 5:
        meaning.lettretype = "S";
        break;
    default:
        break;
    }
    return meaning;
}

bool holdsSessionOf(const CellHeader& header, const std::string& dateseance)
{
    // The dates are compared as text, so "7/3/2024" does not match a header holding "07", "03" and
    // "2024".
    return header.marker == "OKOK" && header.day + "/" + header.month + "/" + header.year == dateseance;
}

int headerCount(const std::string& basefichier, int nbpaires, int coucou)
{
    // With 12 pairs and coucou 1, "EXPE" gives 13 and "RES13" gives 12.
    return basefichier == expertPointsKind ? nbpaires + coucou : nbpaires;
}

} // namespace lesfichiers
