#include "tests/support/clubrun.h"
#include "tests/support/sessionscript.h"

#include <string>

namespace {

// The date chooser opened by "D" on the second line of the definition
// screen, ten minutes after midnight: the evening before can still be
// reached, and Echap leaves today's session in place.
class DateChooserRun : public ClubRun
{
protected:
    // From the main menu to the definition screen, which opens on its
    // second line: "D".
    std::string openChooser() const
    {
        return sessionscript::start("2004-03-08 00:10:00", sessionscript::Boxes::None, sessionscript::MenuLine::Session)
            + "type D\n";
    }
};

TEST_F(DateChooserRun, TheDefinitionScreenGoesBackToTheEveningBefore)
{
    struct Case
    {
        const char* name;
        const char* keys;
        const char* heading;
        bool optionsWritten;
    };
    const Case cases[] = {
        {"the day before, evening", "key Down\nkey S\nkey Enter\n", "dimanche SOIR 07/03/2004", true},
        {"Echap changes nothing", "key Down\nkey S\nkey Esc\n", "lundi A.M. 08/03/2004", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run(openChooser() + "snap chooser\n" + c.keys + "snap definition\n"), 0);
        EXPECT_NE(snap("chooser").find("REGLAGE DE LA DATE"), std::string::npos);
        EXPECT_NE(snap("definition").find(c.heading), std::string::npos) << snap("definition");
        const std::string options = readFile(data() / "options.007");
        EXPECT_EQ(options.find("07/03/2004") != std::string::npos, c.optionsWritten);
    }
}

} // namespace
