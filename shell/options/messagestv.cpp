/*
 * Edits the television announcements through the shared prompt table, writes them to the options
 * file and shows them full screen. messagestv fills state::echangeprompt with buildTable and lets
 * askPrompt collect the answers, which storeLines saves before the form opens. The form takes its
 * text from those same answers, not from the file, so nothing may refill the prompt table between
 * the end of the editing and affich.
 */
#include "shell/options/messagestv.h"

#include "core/options/optionsfile.h"
#include "core/prompt/promptloop.h"
#include "core/prompt/promptstate.h"
#include "core/prompt/screenstate.h"
#include "core/reports/reportfailure.h"

#include "platform/basic/strings.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"

namespace {

namespace ui = platform::ui;
namespace basic = platform::basic;

constexpr double labelWidth = 284;
constexpr double labelHeight = 27;
// Half a unit less than the height, so neighbouring labels overlap slightly; the eighth starts at
// 7 x 26.5 + 1 = 186.5 and ends at 213.5, inside the form's 216.
constexpr double labelPitch = 26.5;
constexpr int displayLine = divers::tvLines + 1;

} // namespace

messagetv::messagetv()
    : Form("messagetv")
{
}

messagetv& messagetvForm()
{
    static messagetv form;
    return form;
}

void messagetv::Form_Load()
{
    const state::ScreenState& ecran = state::ecran;
    setFullScreen();
    setBackColor(ecran.bleumarine);
    setForeColor(ecran.blanc);
    setScale(286, 216);
    // The font of a full line of 23 characters is made smaller when it
    // would not fit the line's width on this screen.
    setFontName("courier new");
    setFontBold(true);
    double size = 36 * ecran.echellebase;
    setFontSize(size);
    // Measured with the form's own font, so its name, bold and size must be set first. A measured
    // width of 355 gives a factor of 284 / 355 = 0.8, and a size of 36 becomes 28.8.
    const double fullWidth = textWidth(std::string(divers::tvLineWidth, 'X'));
    if (fullWidth > labelWidth) {
        size *= labelWidth / fullWidth;
    }
    for (int i = 1; i <= divers::tvLines; ++i) {
        ui::Label& label = addLabel();
        label.move(1, (i - 1) * labelPitch + 1, labelWidth, labelHeight);
        label.setAlignment(ui::Alignment::Center);
        label.setFontName("courier new");
        label.setFontBold(true);
        label.setFontSize(size);
        label.setBackColor(ecran.bleumarine);
        label.setForeColor(ecran.blanc);
        label.onMouseDown = [this](int Button, int, double, double) { tv_MouseDown(Button); };
        tv[static_cast<std::size_t>(i)] = &label;
    }
    affich();
}

void messagetv::affich()
{
    cls();
    box(0, 0, 286, 216, state::ecran.rouge);
    for (int i = 1; i <= divers::tvLines; ++i) {
        tv[static_cast<std::size_t>(i)]->setCaption(basic::trim(state::echangeprompt.valeurs(i)));
    }
}

void messagetv::Form_KeyDown(int& KeyCode, int)
{
    if (KeyCode == ui::key::Escape) {
        unload();
    }
}

void messagetv::tv_MouseDown(int Button)
{
    if (Button == ui::button::Right) {
        unload();
    }
}

namespace divers {

namespace {

void buildTable()
{
    state::PromptExchange& p = state::echangeprompt;
    // The options screen fills 15 lines of this table against nine here, so its last ones must not
    // stay below.
    for (long k = 1; k <= p.prompts.upper(); ++k) {
        p.prompts(k).clear();
    }
    for (int i = 1; i <= tvLines; ++i) {
        p.prompts(i) = "TEXTE ::23: " + basic::rtrim(options::readText(options::tvLine(i)));
    }
    p.prompts(displayLine) = "AFFICHAGE";
    p.titre = "Centrage horizontal automatique";
    p.lignebas = "Suppr pour effacer une ligne";
    p.ligneprompt = 1;
}

void storeLines()
{
    const state::PromptExchange& p = state::echangeprompt;
    for (int i = 1; i <= tvLines; ++i) {
        // The first failed write ends the loop after one message; lines already written stay, and
        // messagestv still opens the screen with the typed text.
        if (const platform::Status s = options::writeText(options::tvLine(i), basic::trim(p.valeurs(i))); !s) {
            reportFailure("MESSAGES NON ENREGISTRES", s.error());
            return;
        }
    }
}

} // namespace

void messagestv()
{
    state::PromptExchange& p = state::echangeprompt;
    p.validation = 0;
    bool rebuild = true;
    for (;;) {
        p.saisiebrute = 1;
        // A false return has the table built again on the next pass; after a true one, Entree on a
        // text line goes on editing without rereading the file.
        rebuild = !askPrompt(rebuild, buildTable);
        if (rebuild) {
            continue;
        }
        if (p.touche == 27) {
            p.saisiebrute = 0;
            return;
        }
        if (p.validation == 1 || (p.touche == 13 && p.ligneprompt == displayLine)) {
            break;
        }
    }
    p.validation = 0;
    p.saisiebrute = 0;
    storeLines();
    messagetvForm().showModal();
}

} // namespace divers
