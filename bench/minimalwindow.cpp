// The reference of the whole-process benchmark: the least a Qt program of
// the program's kind does, opening one window of the script runner's screen
// size (1024 x 768), painting it once and ending.
#include "platform/ui/onepaintwindow.h"

int main(int argc, char** argv)
{
    return platform::ui::paintOneWindow(argc, argv, 1024, 768);
}
