#pragma once

#include "platform/ui/form.h"

#include <array>
#include <string>

namespace platform::ui {
class Label;
class TextBox;
} // namespace platform::ui

// The points entry grid "Enregistrement des points": the director types, by
// hand, each player's expert points (or challenge score) of one recorded
// tournament, two rows a pair and 20 rows a page. A player is typed by club
// number, by licence (Alt+N switches the column) or by the start of his name
// with a live list of candidates, a trailing digit picking one. The rows
// live in state::tableinscrits.inscrits and state::tableresultats.points,
// filled by the caller from the cell; Echap, F10 and a right click all write
// them back to that cell and close the grid.
class enrecor : public platform::ui::Form
{
public:
    enrecor();

    // The grid's procedures.
    void debutenre();
    void charge();
    void printecran();
    void affichbandeau();

    // What the grid shows, for tests.
    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    int currentRow() const { return m_column == 0 ? 0 : (m_page - 1) * 20 + m_line; }
    char numbering() const { return m_numbering; }
    const std::string& numberText(int line) const;
    const std::string& pointsText(int line) const;
    const std::string& playerText(int line) const;
    bool lineShown(int line) const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;

private:
    // The boxes: 0 the pairs box, 2 a number box, 3 a points box.
    enum Column
    {
        pairsColumn = 0,
        numberColumn = 2,
        pointsColumn = 3,
    };

    void makeControls();
    void drawFixedParts();
    void affichlignes();
    void focusBox(int column, int line);
    bool testkey(int& KeyCode, int Shift);
    bool rowBoxKey(int& KeyCode, int Shift);
    void pairsKeyDown(int& KeyCode, int Shift);
    void numberKeyDown(int line, int& KeyCode, int Shift);
    void pointsKeyDown(int line, int& KeyCode, int Shift);
    void numberChanged(int line);
    bool storeTypedPoints(int line);
    void moveDown(int column, int line);
    void moveUp(int column, int line);
    void nextPage(int column);
    void previousPage(int column, int line);
    void showHelp();
    void showScope();
    void drawCandidates();
    void drawCandidatePanel();
    void boxMouseDown(int column, int line, int Button);
    void save();

    // The grid's state while it is open.
    char m_numbering = 'C'; // 'C' club numbers, 'F' licences
    int m_page = 1;
    int m_pageCount = 1;
    int m_line = 1;             // line of the box that has the input
    int m_column = pairsColumn; // and its column
    bool m_refreshing = false;  // the boxes are being rewritten: no change is the director's
    bool m_numberEdited = false;
    bool m_pointsEdited = false;
    bool m_candidatesShown = false; // a name was searched: the panel of candidates shows
    int m_startCode = 0;            // kind code the cell is written with, unless a kind is chosen
    std::string m_chosenLetter;     // the kind chosen with Alt+letter, empty when none
    // The cell the rows are written back to.
    std::string m_basefichier;
    int m_slot = 0;
    int m_position = 0;
    int m_doublepas = 0;

    platform::ui::TextBox* m_tx1 = nullptr;
    std::array<platform::ui::Label*, 21> m_joueur{};
    std::array<platform::ui::TextBox*, 21> m_tx2{};
    std::array<platform::ui::TextBox*, 21> m_tx3{};
    std::array<platform::ui::Label*, 2> m_complet{};
};

// The grid's one instance.
enrecor& enrecorForm();
