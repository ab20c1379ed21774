#include "scoring/tv/scrolltv.h"

#include "scoring/output/rankingline.h"

#include "core/prompt/screenstate.h"
#include "core/reports/reportfailure.h"
#include "core/reports/spool.h"
#include "core/session/sectionstate.h"

#include "platform/basic/strings.h"
#include "platform/files/fileops.h"
#include "platform/ui/keys.h"
#include "platform/ui/timer.h"

namespace {

namespace ui = platform::ui;
namespace basic = platform::basic;

constexpr char workFileName[] = "affic";
constexpr char spoolName[] = "affich";
// The degree sign of the screen's Windows character set: the spool holds
// the printer's OEM one.
constexpr char degreeByte = static_cast<char>(0xB0);

constexpr int firstIntervalMs = 1200;
constexpr int lineByLineIntervalMs = 1500;
constexpr double lineByLineStep = 20;
// Continuous scrolling rises one unit a tick; at this pace a new record
// comes up about every second, readable from the far end of the room.
constexpr int continuousIntervalMs = 55;
constexpr double continuousStep = 1;
// Units the text rises before the list moves up one record, and the space
// above each record.
constexpr double recordRise = 17;
constexpr double recordGap = 5;
constexpr double textLeft = 3;
// An individual's record shows his block's club number and the start of
// his name in place of the two names of a pair.
constexpr int individualNameLetters = 14;
constexpr int individualNamesBlanks = 5;

// The record of a ranking line: the direction, the rank and a degree sign,
// the result, the names and the expert points. A figure wider than its
// place (a rank of 100 or more, points of four digits) takes the room it
// needs from the names beside it, so that every figure shows whole.
std::string splitRecord(std::string_view line, bool individual)
{
    const principal::RankingLineFields f = principal::readRankingLine(line, individual);
    // A team's second line has no rank, and so no mark after it.
    const std::string rank = principal::alignedWhole(f.rank, 2);
    const char mark = f.rank.empty() ? ' ' : degreeByte;
    const std::string result = principal::alignedWhole(f.result, 7);
    const std::string points = principal::alignedWhole(f.points, 3);
    const std::size_t wider = (rank.size() - 2) + (result.size() - 7) + (points.size() - 3);
    std::string names;
    if (individual) {
        names = principal::blockLead(f.firstBlock)
            + basic::left(principal::blockName(f.firstBlock), individualNameLetters)
            + std::string(individualNamesBlanks, ' ');
    } else {
        names = " " + basic::left(principal::blockName(f.firstBlock), 12) + " "
            + basic::left(principal::blockName(f.secondBlock), 12);
    }
    names.resize(names.size() > wider ? names.size() - wider : 0);
    return f.direction + " " + rank + mark + result + names + " " + points;
}

} // namespace

namespace principal {

std::string tvRecord(std::string_view rankingLine, bool individual)
{
    std::string record = splitRecord(rankingLine, individual);
    record.resize(tvRecordBytes, ' ');
    return record;
}

std::vector<std::string> tvRecords(std::string_view spool, bool individual)
{
    std::vector<std::string> records;
    std::size_t start = 0;
    while (start < spool.size()) {
        std::size_t end = spool.find('\n', start);
        if (end == std::string_view::npos) {
            end = spool.size();
        }
        std::string_view line = spool.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (principal::isRankingLine(line)) {
            records.push_back(tvRecord(line, individual));
        }
        start = end + 1;
    }
    return records;
}

std::vector<int> scrollDrawing(ScrollPosition& position)
{
    ScrollPosition& p = position;
    std::vector<int> drawn;
    if (p.nbenregistrements < 1) {
        return drawn;
    }
    if (p.decalagedefilement > recordRise) {
        p.decalagedefilement = 0;
        p.premierenregistrement += 1;
        if (p.premierenregistrement >= p.nbenregistrements) {
            p.premierenregistrement = 0;
        }
    }
    int record = p.premierenregistrement;
    for (int k = 1; k <= p.nbenregistrements; ++k) {
        record += 1;
        drawn.push_back(record);
        if (record >= p.nbenregistrements) {
            record = 0;
        }
    }
    return drawn;
}

void scrolltv()
{
    scrolltvForm().showModal();
}

} // namespace principal

scrolltv::scrolltv()
    : Form("scrolltv")
{
}

scrolltv& scrolltvForm()
{
    static scrolltv form;
    return form;
}

int scrolltv::interval() const
{
    return Timer1 != nullptr ? Timer1->interval() : 0;
}

void scrolltv::Form_Load()
{
    const state::ScreenState& ecran = state::ecran;
    setFullScreen();
    setFontName("courier new");
    setFontSize(ecran.taillespolice(18));
    setFontBold(true);
    setFontCharset(ui::charset::Windows);
    setForeColor(ecran.blanc);
    setBackColor(ecran.bleumarine);
    setScale(286, 216);

    // The work file is made afresh from the spool each time the screen opens.
    divers::fermeaffich();
    const platform::Result<std::string> spool = platform::files::readWholeFile(spoolName);
    m_records
        = principal::tvRecords(spool ? spool.value() : std::string(), state::definitionsection.lettremouvement == "I");
    std::string image;
    for (const std::string& record : m_records) {
        image += record;
    }
    if (const platform::Status written = platform::files::writeWholeFile(workFileName, image); !written) {
        divers::reportFailure("FICHIER DE L'AFFICHAGE TELEVISE NON ECRIT", written.error());
    }
    nbenregistrements = static_cast<int>(m_records.size());

    decalagedefilement = 0;
    premierenregistrement = 1;
    pasdefilement = lineByLineStep;
    m_lastDrawing.clear();
    Timer1 = &addTimer(firstIntervalMs);
    Timer1->onTimer = [this] { Timer1_Timer(); };
}

void scrolltv::Form_Unload()
{
    Timer1 = nullptr; // the form's timers go with it
}

void scrolltv::Timer1_Timer()
{
    decalagedefilement += pasdefilement;
    affichlignes();
}

void scrolltv::affichlignes()
{
    const state::ScreenState& ecran = state::ecran;
    cls();
    principal::ScrollPosition position{nbenregistrements, premierenregistrement, decalagedefilement};
    m_lastDrawing = principal::scrollDrawing(position);
    premierenregistrement = position.premierenregistrement;
    decalagedefilement = position.decalagedefilement;
    setCurrentY(-decalagedefilement);
    for (int record : m_lastDrawing) {
        const std::string& text = m_records[static_cast<std::size_t>(record - 1)];
        setCurrentY(currentY() + recordGap);
        setForeColor(text.compare(0, 2, "NS") == 0 ? ecran.jaune : ecran.blanc);
        setCurrentX(textLeft);
        printLine(text);
    }
}

void scrolltv::Form_KeyDown(int& KeyCode, int)
{
    switch (KeyCode) {
    case ui::key::Escape:
        unload();
        break;
    case 'C':
        pasdefilement = continuousStep;
        Timer1->setInterval(continuousIntervalMs);
        break;
    case 'P':
        pasdefilement = lineByLineStep;
        Timer1->setInterval(lineByLineIntervalMs);
        break;
    default:
        break;
    }
}

void scrolltv::Form_MouseDown(int Button, int, double, double)
{
    if (Button == ui::button::Right) {
        unload();
    }
}
