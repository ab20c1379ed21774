#pragma once

#include "platform/basic/arrays.h"

#include <string>

// The prompt table and the exchange between the prompt screen and the
// screens that ask their questions through it. A caller fills `prompts`,
// `titre` and `lignebas`, shows the prompt screen, and reads back the key,
// the line and the answer after every key. The members keep the names every
// screen uses.
namespace state {

using platform::basic::Array1;

struct PromptExchange
{
    PromptExchange();

    // In: up to 22 prompt strings LABEL:CHOICES:LENGTH:VALUE (entries 1 to
    // 22; an empty entry ends the table), the title and help lines.
    Array1<std::string> prompts;
    std::string titre;
    std::string lignebas;
    int ligneprompt = 0;    // in: the line to highlight first; out: the line of the last key
    int saisiebrute = 0;    // 1: typed letters are kept as typed, otherwise upper-cased
    int aidecorrection = 0; // 1: the score-correction help panels are drawn
    // In, with the table: 1 on a line whose answer is a password, drawn as
    // one asterisk per character. Emptied once read, like the table.
    Array1<int> masques;
    // In: 1 when the table is shown again after a refused answer, whose
    // line shows the stored value back: the first character typed on a
    // short field replaces it, as after a navigation key. Emptied once read.
    int remplacement = 0;

    // Parsed from the table; `valeurs` are edited in place and a caller may
    // rewrite any of them between two keys.
    Array1<std::string> libelles;
    Array1<std::string> choixprompts;
    Array1<int> longueurs; // maximum answer length, 0 = no answer box
    Array1<std::string> valeurs;

    // Out, after every key.
    int touche = 0;         // 27 Esc or right button, 13 Enter or double click, 8 Backspace, else the character
    std::string lettre;     // Chr(touche), upper-cased unless saisiebrute = 1
    std::string reponse;    // the answer of line ligneprompt, trimmed
    double valeurnum = 0;   // the leading number of reponse
    int validation = 0;     // 1: the screen was left with F10 (or a click in the title or help band)
    int reaffiche = 0;      // 1: the prompt screen was used by something else; rebuild the table
    int impressionaide = 0; // 1: print the whole help file (Ctrl+I on the help list)
    // Out: counts the times the cursor came onto a line (an arrow, Page Up
    // or Down, a click on a line, Enter, the screen shown afresh). A screen
    // that stores an answer key after key takes its stored value again when
    // this changes: a refused answer gives that value back.
    int arrivees = 0;
};

// The exchange with the prompt screen, under the name the procedures use.
extern PromptExchange echangeprompt;

} // namespace state
