#pragma once

#include "platform/basic/arrays.h"
#include "platform/basic/result.h"

#include <string>
#include <string_view>
#include <vector>

// The HTML results page for the club's web site, made from the results
// report in the spool (the ranking and its footer, then the percentage
// summary grid): box lines open, rule and close tables, the other lines
// are copied into preformatted cells.
namespace state {

struct PageHtml
{
    PageHtml();

    // Pair columns of each block of the summary grid, in writing order
    // (entries 1 to 60): table k of the page (k >= 2) keeps
    // largeurscolonnes(k - 1) x 4 + 5 characters of each line.
    platform::basic::Array1<int> largeurscolonnes;
};

extern PageHtml pagehtml;

} // namespace state

namespace divers {

// Text as an HTML page shows it: &, <, > and both quotes written as entities.
std::string htmlEscape(std::string_view text);

// The page of the spool lines. The club name is the page's heading and the
// footer comes under the ranking; the page declares the Windows character
// set its single bytes are in, and every copied text is escaped.
std::string htmlPage(const std::vector<std::string>& spoolLines, std::string_view nomclub, std::string_view piedhtml,
                     const platform::basic::Array1<int>& largeurscolonnes);

// Writes the page of the spool "affich" to the file named by the transfer
// base name (minitel::enteteminif), with no extension, replacing it whole.
// Fails when the spool cannot be read, the base name cannot name a file, or
// the page cannot be written.
platform::Status pagehtml();

} // namespace divers
