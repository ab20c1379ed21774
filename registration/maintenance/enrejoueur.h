#pragma once

#include "platform/ui/form.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::ui {
class Label;
class TextBox;
} // namespace platform::ui

// The player-file editor "Gestion du fichier": one club player at a time with
// his address record and mobile phone. Box 0 finds a player by name (with the
// search list at the top right), club number or licence, or creates one;
// each other box is written as soon as it is validated. PgUp and PgDn walk
// the file in name order; box 10 gives the player another club number, and
// a number followed by "+" lengthens the file.
class enrejoueur : public platform::ui::Form
{
public:
    static constexpr int boxCount = 11;

    // What the editor left to do once it is closed.
    enum class After
    {
        Nothing,
        Help,
        BrowseNational,
        BrowseClub,
    };

    enrejoueur();

    void charge();
    void legende();
    void affichjoueur();
    void cdenter(int c);
    void ecriadd();
    void permutationnc();
    void alongementfi();

    After after() const { return m_after; }

    // Whether scope button 0 (club file) or 1 (national file) is the one
    // selected, the file a name is searched in: the selected button is
    // drawn bright green.
    bool scopeSelected(int button) const;

    // Test observers: what the screen shows, read by the tests only.
    const std::string& boxText(int i) const;
    int focusedBox() const;
    const std::string& clubNumberText() const;
    const std::string& fileEndText() const;
    const std::vector<std::string>& listLines() const { return m_liste; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_MouseWheel(int Direction) override;

private:
    // The search list's place on the form, in the form's units.
    static constexpr double listLeft = 183;
    static constexpr double listTop = 3;
    static constexpr double listWidth = 98;
    static constexpr double listHeight = 100;
    // The search list's lines: "courier new" in size 12, one text height
    // apart, the first this far below the list's top.
    static constexpr int listFontSize = 12;
    static constexpr double panelFirstLine = 0.5;

    void makeLabels();
    void makeBoxes();
    void makeScopeButtons();
    void drawScreen();
    void drawLegend(double left, double top, double width, double height, const std::vector<std::string>& lines);
    void drawList();
    struct Area
    {
        double left;
        double top;
        double width;
        double height;
    };
    void drawPanel(const Area& area, std::uint32_t background, std::uint32_t text, int size,
                   const std::vector<std::string>& lines);
    // Sets the panels' "courier new" in size i; returns the height of its lines.
    double usePanelFont(int size);
    // The line of the search list at Y, in the form's units, from 0.
    int listLineAt(double Y);

    void saisij_keydown(int i, int& KeyCode, int Shift);
    void saisij_Change(int i);
    void saisij_KeyPress(int i, int& KeyAscii);
    void Option1_Click(int b);
    void liste_MouseDown(int Button, double Y);
    void showScope();
    void identifyOrCreate();
    void writeField(int box, const std::string& typed);
    void moveInNameOrder(int step);
    void giveFocus(int box);
    void leave(After after);

    int m_champcourant = 0;
    int m_champvalide = 0;
    bool m_affichageencours = false;
    bool m_effacement = false;
    int m_saisieBox = -1;    // the box the text of saisie was typed in
    int m_dernierjoueur = 0; // the last player shown: PgUp and PgDn start from him
    After m_after = After::Nothing;
    std::vector<std::string> m_liste;
    std::array<platform::ui::TextBox*, boxCount + 1> m_saisij{};
    std::array<platform::ui::Label*, 13> m_choix{};
    std::array<platform::ui::Label*, 2> m_option{};
    platform::ui::Label* m_lbnc = nullptr;
    platform::ui::Label* m_maxfil = nullptr;
};

enrejoueur& enrejoueurForm();

namespace maintfi {

// Shows the editor modally; after help or the browser it opens again, empty.
void montreenrejoueur();

} // namespace maintfi
