#pragma once

#include "registration/sheetrules.h"

#include "platform/ui/form.h"

#include <array>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class Label;
class TextBox;
} // namespace platform::ui

// The registration sheet: for every table of a section the four players
// North, South, East and West, each typed by name (with a live list of
// candidates), club number or licence, created in the club file when new.
// The registrations of every section of the session are kept beside the
// current one so that nobody is registered twice; the current section is
// saved to its session file whenever the director leaves it.
class inscription : public platform::ui::Form
{
public:
    inscription();

    // The sheet's procedures.
    void chargefeuille();
    void chargeins();
    void affichins();
    void encadrement();
    void calculprix();
    void listecde();
    void numeqxl();
    void cdenter0(int Index);
    void saisi_Change(int Index);
    void saisi_keydown(int Index, int KeyCode, int Shift);
    void saisi_KeyPress(int Index, int& KeyAscii);

    // What the sheet shows, for tests.
    int currentTable() const { return m_ligneinscription; }
    int currentBox() const { return m_boitecourante; }
    inscriptionm::Restriction restriction() const { return m_restriction; }
    bool candidatesShown() const { return m_candidatesShown; }
    double feeTotal() const { return m_feeTotal; }
    const std::string& boxText(int box) const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseMove(int Button, int Shift, double X, double Y) override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_MouseWheel(int Direction) override;

private:
    void makeButtons();
    void makeBoxes();
    void giveInput(int box);
    int firstActiveBox() const;

    // Keys.
    void enterKey(int Index);
    void validateNameBox(int Index);
    void validateLicenceBox(int Index);
    void showInformation(const std::vector<std::string>& lines);
    void validateStrengthBox(int Index);
    bool refuseOutOfRange(const inscriptionm::TypedNumber& checked, int Index);
    void deleteSlot(int Index);
    void changeSection(int step);
    void moveLine(int KeyCode, int Index);
    void showScope();
    void saveSection();
    void save();
    // Saves the section on the screen (withSection) and notes the sheet's
    // session, date and slot, in the options file.
    void saveAndNoteSession(bool withSection);
    void leave();
    void printList(int flag);
    void printSheet();
    void nextRestriction();
    void nextEntryMode();
    void hiddenFill();
    void browse(const char* file);
    void chooseDate(bool keepRegistrations);
    void clickButton(int i);
    void today();
    // Alt+T (the next round) or Alt+M (the marathon built from round 0).
    void marathonRound(bool build);
    void swapSections();
    void deleteSection();
    void multiSession();
    void help();

    // Mouse.
    void saisi_MouseDown(int Index, int Button);
    // A left click: a candidate of the list, or a table of the table list.
    void clickAt(double x, double y);

    // Drawing.
    void drawCandidates();
    void drawTableBand();
    void drawSectionBox();
    void drawColumnTitles();
    void drawClubNumbers();
    void drawTableList();
    void drawFrames();

    // The sheet's state while it is open.
    int m_ligneinscription = 1;
    int m_boitecourante = 0;
    int m_numeromultiseance = 0;
    struct Point
    {
        double x = 0;
        double y = 0;
    };
    Point m_pointeur; // where the pointer was last seen
    inscriptionm::Restriction m_restriction = inscriptionm::Restriction::None;
    bool m_affichageencours = false;
    bool m_candidatesShown = false;
    std::vector<int> m_attributsjoueurs;
    std::array<std::string, 6> m_numerosaffiches;
    std::array<double, 6> m_lignescandidats{};
    double m_prixabonne = 0;
    double m_prixnonabonne = 0;
    double m_feeTotal = 0;
    // Where Enter sends the input once the box left is validated.
    inscriptionm::BoxPosition m_nextInput;

    std::array<platform::ui::TextBox*, inscriptionm::boxCount> m_saisi{};
    std::array<platform::ui::Button*, 18> m_boutton{};
    platform::ui::Label* m_fedegalenc = nullptr;
};

// The sheet's one instance.
inscription& inscriptionForm();

namespace inscriptionm {

// The sheet's operations that change several files as one, as the boxes
// name them when one is cut or cannot begin. Alt+I: "L'INVERSION DES
// SECTIONS 1 ET 3 DE LA SEANCE DU 12/03/2024" ("... 1 ET 3 DU TOUR 2 ..."
// on a marathon round).
std::string sectionSwapOperation(int first, int second);
// The save that notes another session (date and slot) in the options file
// with the section's registrations: "L'ENREGISTREMENT DES INSCRIPTIONS DE
// LA SEANCE DU 14/03/2024", the session noted.
std::string sheetSaveOperation();

// Opens the sheet from the main menu with the registrations of every section
// of the session loaded, and returns when the director leaves it.
void openRegistrationSheet();

} // namespace inscriptionm
