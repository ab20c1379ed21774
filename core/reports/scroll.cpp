#include "core/reports/scroll.h"

#include "core/reports/helpfile.h"
#include "core/reports/printerdriver.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"

#include "platform/basic/numbers.h"
#include "platform/files/fileops.h"
#include "platform/system/desktop.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"

#include <algorithm>

namespace {

namespace ui = platform::ui;

constexpr ui::Colour blanc = 0xFFFFFF;
constexpr ui::Colour vertfonce = 0x008000;
constexpr ui::Colour jaune = 0x00FFFF;

constexpr double topY = 3;
// Columns of a report line: the viewer shows them all at every screen size.
constexpr int reportColumns = 80;
// 35 lines share the height between the top margin and the frame.
constexpr double linePitch = (216.0 - 2 * topY) / divers::viewerLinesPerPage;

// The screens' font sizes: i x (screen width in twips / 9600).
double taillespolice(double i)
{
    return i * ui::screenWidthTwips() / 9600.0;
}

// The lines the viewer shows: the spool, or the help texts after the title
// list, each cut to the columns the viewer shows (the help file is the
// club's, its lines may be of any length). A file that cannot be read shows
// as empty.
std::vector<std::string> viewedLines(bool help)
{
    const state::Spool& s = state::spool;
    const platform::Result<std::string> bytes = platform::files::readWholeFile(s.fichiervisu);
    if (!bytes.ok())
        return {};
    if (!help)
        return divers::splitLines(bytes.value());
    const std::size_t start = static_cast<std::size_t>(std::max<long long>(s.rubriqueaide - 1, 0));
    std::vector<std::string> lines
        = divers::splitLines(std::string_view(bytes.value()).substr(std::min(start, bytes.value().size())));
    for (std::string& line : lines)
        if (line.size() > static_cast<std::size_t>(reportColumns))
            line.resize(static_cast<std::size_t>(reportColumns));
    return lines;
}

} // namespace

scroll::scroll()
    : Form("scroll")
{
}

scroll& scrollForm()
{
    static scroll form;
    return form;
}

void scroll::Form_Load()
{
    const state::Spool& s = state::spool;
    setFullScreen();
    setForeColor(blanc);
    setBackColor(vertfonce);
    setFontName("courier new");
    setFontBold(false);
    setLineWidth(std::max(1, platform::basic::cint(5 * taillespolice(1))));
    setScale(286, 216);
    m_help = s.fichiervisu == divers::helpFileName;
    switch (s.largeurpage) {
    case 91:
        m_left = 13;
        m_baseSize = taillespolice(8);
        m_headingSize = taillespolice(14);
        m_oem = s.modeetiquettes != 1;
        break;
    case 107:
        // Wide reports are meant for the printer; on screen they take a
        // smaller font to fit the width.
        m_left = 2;
        m_baseSize = taillespolice(7.4);
        m_headingSize = taillespolice(12);
        m_oem = true;
        break;
    default:
        m_baseSize = taillespolice(10);
        m_headingSize = taillespolice(16);
        m_oem = !m_help;
        fitColumns(reportColumns);
        break;
    }
    const int rubric = m_help ? state::echangeprompt.ligneprompt : 0;
    m_pages = std::make_unique<divers::ViewerPages>(viewedLines(m_help), rubric);
    scrollr();
}

void scroll::fitColumns(int columns)
{
    // The frame's lines are centred on units 1 and 285: the text keeps
    // clear of their inner edges, with one unit to spare each side.
    const double frame = 1 + lineWidth() * scaleWidth() / pixelWidth() / 2;
    const double usable = scaleWidth() - 2 * (frame + 1);
    const std::string line(static_cast<std::size_t>(columns), '0');
    setFontSize(m_baseSize);
    const double width = textWidth(line);
    if (width > usable) {
        m_baseSize *= usable / width;
        m_headingSize *= usable / width;
        setFontSize(m_baseSize);
    }
    m_left = (scaleWidth() - textWidth(line)) / 2;
}

void scroll::Form_Unload()
{
    m_pages.reset();
    m_shown.clear();
}

void scroll::scrollr()
{
    cls();
    m_shown = m_pages->nextPage();
    double y = topY;
    for (int number : m_shown) {
        const std::string& line = m_pages->line(number);
        drawLine(line, y);
        y += linePitch;
    }
    box(1, 1, 285, 215, jaune);
}

void scroll::drawLine(const std::string& line, double y)
{
    for (const divers::ViewerPiece& piece : divers::viewerLinePieces(line, m_help)) {
        setFontSize(piece.heading ? m_headingSize : m_baseSize);
        setFontUnderline(piece.underline);
        // A piece drawn in the OEM set only holds box bytes; letters keep the
        // Windows set whatever the base set of the width.
        setFontCharset(piece.oem && m_oem ? ui::charset::Oem : ui::charset::Windows);
        const double cell = textWidth("0");
        printAt(m_left + cell * piece.column, y, piece.text);
    }
    setFontUnderline(false);
}

void scroll::Form_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    act(m_pages->keyDown(KeyCode));
}

void scroll::Form_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)X, (void)Y;
    if (Button == ui::button::Right)
        act(divers::ViewerAction::Leave);
}

void scroll::Form_MouseWheel(int Direction)
{
    act(m_pages->wheel(Direction));
}

void scroll::act(divers::ViewerAction action)
{
    switch (action) {
    case divers::ViewerAction::Leave:
        unload();
        break;
    case divers::ViewerAction::OpenExternally:
        openWithTextProgram();
        break;
    case divers::ViewerAction::Redraw:
        scrollr();
        break;
    }
}

void scroll::openWithTextProgram()
{
    divers::openInTextProgram(state::spool.fichiervisu);
}

namespace divers {

void openInTextProgram(const std::string& name)
{
    const platform::Result<std::string> path = platform::files::resolveName(name);
    const platform::Status status
        = path.ok() ? platform::system::openWithDesktop(path.value()) : platform::Status(path.error());
    if (!status.ok())
        divers::reportFailure("OUVERTURE DU FICHIER IMPOSSIBLE", status.error());
}

void sortie()
{
    state::Spool& s = state::spool;
    if (scrollForm().isLoaded())
        scrollForm().unload();
    fermeaffich();
    // A spool that lost lines is not shown or printed as if it were whole.
    if (s.fichiervisu != helpFileName && !spoolStatus().ok()) {
        reportFailure("ERREUR D'ECRITURE DU FICHIER AFFICH", spoolStatus().error());
        return;
    }
    if (s.destination == "impri") {
        s.calculfait = 0;
        (void)imprimante(); // a failure is told by the driver
    } else if (s.destination == "ecran") {
        scrollForm().showModal();
    }
}

} // namespace divers
