#pragma once

#include <functional>

// The table of entry points: the procedures and screens that a screen of a
// lower layer opens although they live in a higher one (the prompt screen
// opens the game clock and the player picker, the main menu every screen).
// Each is called by its own name; the program fills the slots at start-up and
// a test may fill one with a fake. An empty slot tells the director
// "FONCTION NON DISPONIBLE" in a message box.
namespace entrees {

struct EntryPoints
{
    std::function<void()> horloge; // the game clock, shown modally
    std::function<void()>
        visfich; // the player picker, shown modally, browsing the file that state::recherchenom.fichierchoisi names
    std::function<void()> inscription;                   // the registration sheet
    std::function<void()> definition;                    // the tournament definition screen, until Echap
    std::function<void()> saisiscore;                    // the score entry sheet, shown modally
    std::function<void()> menuresultats;                 // the results menu
    std::function<void()> choixdate;                     // the date chooser, shown modally
    std::function<void()> gestionfichier;                // the player file maintenance menu
    std::function<void()> menupoints;                    // the expert points menu
    std::function<void()> menuchallenge;                 // the challenge menu
    std::function<void()> appelminitel;                  // the Minitel terminal
    std::function<void()> optionsgenerales;              // the options screen
    std::function<void()> menudonnes;                    // the deal generator menu
    std::function<void()> qelunet;                       // the results sent by internet, shown modally
    std::function<void()> enrejoueur;                    // the player-file editor, shown modally
    std::function<void(int simultane)> transfertminitel; // the results sent by Minitel (1: a simultaneous event)
    // The movement of the section lesfichiers::chargetournoi has just read,
    // built before its scores are read into the lines it plays. Empty, the
    // loader reads the definition and scores only: no message is shown.
    std::function<void()> mouvement;
};

// The slots; assign a fresh EntryPoints to empty them all.
EntryPoints& entryPoints();

// The message an empty slot shows.
inline constexpr const char* unavailableText = "FONCTION NON DISPONIBLE";

void horloge();
void visfich();
void inscription();
void definition();
void saisiscore();
void menuresultats();
void choixdate();
void gestionfichier();
void menupoints();
void menuchallenge();
void appelminitel();
void optionsgenerales();
void menudonnes();
void qelunet();
void enrejoueur();
void transfertminitel(int simultane);

} // namespace entrees
