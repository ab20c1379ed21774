#include "core/reports/spool.h"

#include "core/options/optionfields.h"
#include "core/options/optionsfile.h"

#include "platform/basic/resets.h"
#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"

#include <algorithm>

namespace state {

Spool spool;

} // namespace state

namespace divers {

namespace {

using platform::Status;
using platform::basic::compareBytes;
using platform::basic::rtrim;
using platform::basic::trim;

constexpr unsigned char horizontalBar = 196;

// The first failure of the spool since it was opened.
Status g_spoolStatus;
[[maybe_unused]] const bool g_spoolStatusEnrolled
    = platform::basic::enrolGlobal(g_spoolStatus, "core/reports/spool.cpp g_spoolStatus");

// The document since the spool was opened. It reaches "AFFICH" whole when
// the spool is closed, by one whole-file write (a temporary file renamed
// into place): a cut, a full disk or a refused write leaves the last whole
// document there, never an empty or a half-written one, which the
// television and the transfers would take for the ranking.
std::string g_pending;
[[maybe_unused]] const bool g_pendingEnrolled
    = platform::basic::enrolGlobal(g_pending, "core/reports/spool.cpp g_pending");

// Whether a document is being written: opened and not yet closed.
bool g_spoolOpen = false;
[[maybe_unused]] const bool g_spoolOpenEnrolled
    = platform::basic::enrolGlobal(g_spoolOpen, "core/reports/spool.cpp g_spoolOpen");

void keepFirstFailure(const Status& status)
{
    if (!status.ok() && g_spoolStatus.ok())
        g_spoolStatus = status;
}

// Writes the document to "AFFICH" and closes the spool.
void writeDocument()
{
    if (!g_spoolOpen)
        return;
    g_spoolOpen = false;
    if (g_spoolStatus.ok())
        keepFirstFailure(platform::files::writeWholeFile(spoolFileName, g_pending));
    g_pending.clear();
}

void writeBytes(std::string_view bytes)
{
    if (g_spoolOpen)
        g_pending.append(bytes);
}

void writeLine(std::string_view bytes)
{
    writeBytes(bytes);
    writeBytes("\r\n");
}

// A name is present when it sorts after "A", as the footer tests it: an
// empty or blank-led name does not.
bool sortsAfterA(std::string_view name)
{
    return compareBytes(name, "A") > 0;
}

} // namespace

std::string pageLine(std::string_view text, int width)
{
    std::string line;
    appendPageLine(line, text, width);
    return line;
}

void appendPageLine(std::string& out, std::string_view text, int width)
{
    const auto columns = static_cast<std::size_t>(std::max(width, 0));
    const std::size_t taken = std::min(text.size(), columns);
    out.append(text.data(), taken);
    out.append(columns - taken, ' ');
}

std::string boxLine(int kind, const BoxLayout& layout)
{
    unsigned char leftCorner = 0;
    unsigned char rightCorner = 0;
    switch (kind) {
    case 1:
        leftCorner = 218, rightCorner = 191;
        break;
    case 2:
        leftCorner = 195, rightCorner = 180;
        break;
    case 3:
        leftCorner = 192, rightCorner = 217;
        break;
    default:
        return {};
    }
    const int bars = std::max(0, layout.largeurpage - 2 - layout.margedroite + layout.ajustlargeur);
    std::string line(static_cast<std::size_t>(std::max(layout.margegauche, 0)), ' ');
    line += static_cast<char>(leftCorner);
    line.append(static_cast<std::size_t>(bars), static_cast<char>(horizontalBar));
    line += static_cast<char>(rightCorner);
    return line;
}

std::string rightAlign(std::string_view text, int n)
{
    std::string aligned;
    appendRightAligned(aligned, text, n);
    return aligned;
}

void appendRightAligned(std::string& out, std::string_view text, int n)
{
    if (n <= 0)
        return;
    const auto columns = static_cast<std::size_t>(n);
    const std::size_t taken = std::min(text.size(), columns);
    out.append(columns - taken, ' ');
    out.append(text.substr(text.size() - taken));
}

std::string readableLine(std::string_view line)
{
    std::string shown(line);
    for (char& c : shown) {
        if (c == rankMarkByte)
            c = static_cast<char>(176);
    }
    return shown;
}

std::string numberText(double value)
{
    return trim(platform::basic::str(value));
}

std::string footerLine(std::string line, std::string_view presidence, std::string_view organisation)
{
    const std::string president = trim(presidence);
    const std::string organiser = trim(organisation);
    if (sortsAfterA(rtrim(presidence))) {
        const int gap = 51 - static_cast<int>(president.size()) - static_cast<int>(organiser.size());
        line = "PRESIDENCE : " + president + std::string(static_cast<std::size_t>(std::max(gap, 0)), ' ');
    }
    if (sortsAfterA(rtrim(organisation)))
        line += "ORGANISATION : " + organiser;
    return line;
}

Status ouvreaffich()
{
    state::Spool& s = state::spool;
    state::PromptExchange& prompt = state::echangeprompt;
    writeDocument();
    s.destination = (prompt.lettre == "I" || prompt.impressionaide == 1) ? "impri" : "ecran";
    s.labelRowLines.clear();
    prompt.lettre.clear();
    g_spoolStatus = Status::success();
    g_pending.clear();
    g_spoolOpen = true;
    // What stands at the name must take the document: never a folder, nor
    // a file the program may not write (made read-only by the director).
    if (platform::files::exists(spoolFileName, platform::files::EntryKinds::FilesAndFolders)) {
        if (const Status writable = platform::files::checkWritableInPlace(spoolFileName); !writable) {
            platform::Error refused = writable.error();
            if (refused.code == platform::Error::Code::ReadOnly)
                refused.code = platform::Error::Code::AccessDenied;
            keepFirstFailure(refused);
        }
    }
    return g_spoolStatus;
}

void imprligne()
{
    state::Spool& s = state::spool;
    writeLine(pageLine(s.ligneimpr, s.largeurpage));
    s.ligneimpr.clear();
}

void lignevide()
{
    writeLine(std::string(static_cast<std::size_t>(std::max(state::spool.largeurpage, 0)), ' '));
}

void sautligne()
{
    writeLine({});
}

void ligne(int kind)
{
    const state::Spool& s = state::spool;
    const std::string line = boxLine(kind, BoxLayout{s.largeurpage, s.margegauche, s.margedroite, s.ajustlargeur});
    if (line.empty())
        return;
    if (s.sanssaut == 0)
        writeLine(line);
    else
        spoolPrint(line);
}

void cadredroite(std::string& value, int n)
{
    value = rightAlign(value, n);
}

void piedpage()
{
    state::Spool& s = state::spool;
    // The names as the options file holds them; without an open options
    // file (a report made outside a club run) the names in state stand.
    if (platform::files::fileTable()[options::fileNumber].isOpen()) {
        s.presidence = rtrim(options::readText(options::field::presidence));
        s.organisation = rtrim(options::readText(options::field::organisation));
    }
    s.ligneimpr = footerLine(s.ligneimpr, s.presidence, s.organisation);
    s.piedhtml.clear();
    if (s.modetransfert == 1)
        s.piedhtml = s.ligneimpr;
    else if (s.modetransfert == 0)
        imprligne();
}

void spoolPrint(std::string_view bytes)
{
    writeBytes(bytes);
}

void fermeaffich()
{
    writeDocument();
}

Status spoolStatus()
{
    return g_spoolStatus;
}

} // namespace divers
