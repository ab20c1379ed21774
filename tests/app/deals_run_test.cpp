#include "tests/support/clubrun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

int int16At(const std::string& bytes, std::size_t position)
{
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes.at(position - 1))
                                     | static_cast<unsigned char>(bytes.at(position)) << 8);
}

// The main menu's deals line, on a club whose options file has never held
// deal settings.
class DealsRun : public ClubRun
{
};

TEST_F(DealsRun, MainMenuLineEightDealsOnceTheSettingsAreTyped)
{
    const std::string script = "now 2026-12-17 14:00:00\n"
                               "key Enter\nkey PgDn\nkey Enter\n"
                               "snap generateur\n"
                               "key F10\nsnap donnes\nok\n"
                               "key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\n"
                               "type 24\nkey F10\nsnap chicanes\nok\n"
                               "key Down\nkey Down\nkey Down\ntype L\nkey Down\ntype L\nkey Down\ntype L\n"
                               "key F10\nsnap tire\n"
                               "key Down\nkey Down\ntype E\nsnap visualisation\nok\n"
                               "key Esc\nsnap menu\n";
    ASSERT_EQ(run(script), 0);
    EXPECT_NE(snap("generateur").find("F10 pour un nouveau tirage"), std::string::npos);
    EXPECT_NE(snap("donnes").find("Verifier le nb de donne"), std::string::npos);
    EXPECT_NE(snap("chicanes").find("Nb max de chicanes = Nb de donne *3"), std::string::npos);
    EXPECT_EQ(snap("tire").find("Nb max"), std::string::npos);
    EXPECT_NE(snap("visualisation").find("FONCTION NON DISPONIBLE"), std::string::npos);
    EXPECT_NE(snap("menu").find("Menu principal"), std::string::npos);
    const std::string options = readFile(m_root / "data" / "options.007");
    EXPECT_EQ(int16At(options, 194), 24);
    EXPECT_EQ(int16At(options, 200), 1000);
    EXPECT_EQ(int16At(options, 202), 1000);
    EXPECT_EQ(int16At(options, 56), 1000);
}

} // namespace
