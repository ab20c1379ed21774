/*
 * Checks the table of entry points through which the core opens its screens: one test reads every
 * listed slot after the program has filled the table, the other goes through the clock slot to the
 * real form. The table and the session state are shared by the whole process, so the fixture
 * resets the state before a test and empties the table after it.
 */
#include "app/wiring.h"

#include "core/prompt/entrees.h"
#include "core/prompt/screenstate.h"
#include "core/session/sectionstate.h"
#include "shell/horloge.h"
#include "tests/platform/ui/uitest.h"
#include "tests/support/sharedstate.h"

#include "platform/ui/keys.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;
namespace key = platform::ui::key;

class EntryPoints : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        sharedstate::resetAll();
        state::setScreenSize(ui::screenWidthTwips(), ui::screenHeightTwips());
    }
    void TearDown() override
    {
        // Assigning a default table drops what fillEntryPoints() stored, so a later test in the
        // same process does not start with these slots filled.
        entrees::entryPoints() = entrees::EntryPoints{};
        UiTest::TearDown();
    }
};

} // namespace

// No slot of the table is left to "FONCTION NON DISPONIBLE" in the program,
// and the section loader builds the movement of what it reads.
TEST_F(EntryPoints, TheProgramFillsEverySlot)
{
    app::fillEntryPoints();
    const entrees::EntryPoints& e = entrees::entryPoints();
    const struct
    {
        const char* name;
        bool filled;
    } slots[] = {
        {"horloge", bool(e.horloge)},           {"visfich", bool(e.visfich)},
        {"inscription", bool(e.inscription)},   {"definition", bool(e.definition)},
        {"saisiscore", bool(e.saisiscore)},     {"menuresultats", bool(e.menuresultats)},
        {"choixdate", bool(e.choixdate)},       {"gestionfichier", bool(e.gestionfichier)},
        {"menupoints", bool(e.menupoints)},     {"menuchallenge", bool(e.menuchallenge)},
        {"appelminitel", bool(e.appelminitel)}, {"optionsgenerales", bool(e.optionsgenerales)},
        {"menudonnes", bool(e.menudonnes)},     {"qelunet", bool(e.qelunet)},
        {"enrejoueur", bool(e.enrejoueur)},     {"transfertminitel", bool(e.transfertminitel)},
        {"mouvement", bool(e.mouvement)},
    };
    // EXPECT rather than ASSERT, so one run names every empty slot.
    for (const auto& slot : slots)
        EXPECT_TRUE(slot.filled) << slot.name;
}

TEST_F(EntryPoints, TheClockSlotOpensTheClock)
{
    app::fillEntryPoints();
    state::definitionsection.donnesparposition = 3;
    bool shown = false;
    // Queued before the clock opens, since the steps must play while entrees::horloge() is still
    // running; Escape then closes the form and lets the call return.
    script().call([&shown] { shown = ui::topForm() == &horlogeForm(); });
    script().key(key::Escape);
    entrees::horloge();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(horlogeForm().isLoaded());
}
