#include "core/reports/htmlpage.h"

#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"
#include "core/reports/printerdriver.h"
#include "core/reports/spool.h"
#include "core/reports/transferbase.h"

#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"

namespace state {

PageHtml::PageHtml()
    : largeurscolonnes(60)
{
}

PageHtml pagehtml;

} // namespace state

namespace divers {

namespace {

using platform::basic::compareBytes;
using platform::basic::left;
using platform::basic::mid;
using platform::basic::trim;

constexpr unsigned char topCorner = 218;
constexpr unsigned char middleTee = 195;
constexpr unsigned char bottomCorner = 192;
constexpr unsigned char verticalBar = 179;

// The line copied into the cell of table k (0 before the first grid table).
std::string cellText(const std::string& line, int k, const platform::basic::Array1<int>& widths)
{
    if (k == 1)
        return "<CENTER> " + htmlEscape(trim(line)) + " ";
    if (k >= 2 && k - 1 <= widths.upper())
        return htmlEscape(left(line, widths(k - 1) * 4 + 5));
    return htmlEscape(line);
}

// The club's name as the options file holds it (none outside a club run).
std::string clubName()
{
    if (!platform::files::fileTable()[options::fileNumber].isOpen())
        return {};
    return platform::basic::rtrim(options::readText(options::field::nomclub));
}

} // namespace

std::string htmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string htmlPage(const std::vector<std::string>& spoolLines, std::string_view nomclub, std::string_view piedhtml,
                     const platform::basic::Array1<int>& largeurscolonnes)
{
    std::vector<std::string> out = {
        "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>",
        "<body bgcolor=blue>",
        "<center>",
        "<table border=2 bgcolor = yellow >",
        " <tr><td><pre><b>",
        "<h1><center>" + htmlEscape(nomclub) + "</center></h1>",
    };
    int k = 0;
    for (const std::string& spoolLine : spoolLines) {
        const std::string line = readableLine(spoolLine);
        const unsigned char first = line.empty() ? 0 : static_cast<unsigned char>(line[0]);
        if (first == topCorner) {
            ++k;
            if (k == 1)
                out.emplace_back("<br>     </br>");
            out.emplace_back("<table border=2 bgcolor = yellow >");
            out.emplace_back("<tr><td><pre><b><FONT Size=3>");
        } else if (first == middleTee) {
            out.emplace_back("<hr>");
        } else if (first == bottomCorner) {
            // The footer closes the ranking, when it names someone.
            if (k == 0 && compareBytes(piedhtml, "A") > 0) {
                out.emplace_back("<HR>");
                out.push_back(htmlEscape(piedhtml));
            }
            out.emplace_back("</b></pre></td></tr><table>");
        } else if (first == verticalBar) {
            const int inner = static_cast<int>(line.size()) - 3;
            out.push_back(cellText(inner > 0 ? mid(line, 2, inner) : std::string(), k, largeurscolonnes));
        } else {
            out.push_back(cellText(line, k, largeurscolonnes));
        }
    }
    std::string page;
    for (const std::string& l : out)
        page += l + "\r\n";
    return page;
}

platform::Status pagehtml()
{
    fermeaffich();
    platform::Result<std::string> spool = platform::files::readWholeFile(spoolFileName);
    if (!spool)
        return spool.error();
    if (platform::Status named = minitel::enteteminif(); !named)
        return named;
    const std::string page
        = htmlPage(splitLines(spool.value()), clubName(), state::spool.piedhtml, state::pagehtml.largeurscolonnes);
    return platform::files::writeWholeFile(state::transfertminitel.basetransfert, page);
}

} // namespace divers
