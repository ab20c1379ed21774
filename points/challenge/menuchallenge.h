#pragma once

// The challenge screen "Challenge" of the main menu: the director sets up
// the challenge (slot type, period, number of best results, planned
// sessions, series range), types or corrects a session's scores in the
// points entry grid, resets recorded sessions, and prints the ranking or the
// detailed results.
namespace challenge {

// Shows the screen until Echap, which leaves to the main menu on its
// challenge line. Reads ligneprompt as the line to start on.
void menuchallenge();

// Reads the period and the slot type's label, and sets the prompt screen's
// title and help line.
void chargeperiode();

// Computes the challenge tables from the challenge files, unless they are
// up to date (challengecalcule = 1).
void calculchallenge();

// Writes the ranking to the spool, opened at 80 columns.
void impriclassement();

// Writes the detail grid to the spool at 91 columns.
void impridetail();

} // namespace challenge
