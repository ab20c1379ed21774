#pragma once

// Connects the libraries to each other and to the platform before the
// start-up runs: the start-up procedure, the player file's dialogs, the
// handicap's strength indexes and the results menu's transfer flag.
namespace app {

void wireProgram();

// Fills every slot of core's table of entry points, by which lower layers
// open the screens above them: the one place each slot is set.
void fillEntryPoints();

// What runs at every end of the program (the quit answer, Alt+F4, a closed
// window): every open file is closed before the process goes.
void closeFilesAtEnd();

} // namespace app
