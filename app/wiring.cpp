#include "app/wiring.h"

#include "app/program.h"
#include "platform/files/numberedfile.h"
#include "platform/ui/messagebox.h"
#include "core/players/clubfile.h"
#include "core/players/playerdialogs.h"
#include "core/prompt/entrees.h"
#include "scoring/compute/ranking.h"
#include "shell/options/optionsgenerales.h"
#include "shell/startup.h"

namespace app {

namespace {

namespace ui = platform::ui;

// The player file's questions and messages in the program's message boxes.
class MessageBoxPlayerDialogs : public lesfichiers::PlayerDialogs
{
public:
    bool askYesNo(const std::string& text) override
    {
        return ui::msgBox(text, ui::msgbox::YesNo | ui::msgbox::Question) == ui::answer::Yes;
    }
    void tell(const std::string& text) override { ui::msgBox(text, ui::msgbox::Exclamation); }
    void refuse(const std::string& text) override { ui::msgBox(text, ui::msgbox::Critical); }
};

// The character code of a club player's strength index: byte 29 of the
// player's 32-byte record; a blank for an empty slot or a missing record.
platform::Result<int> strengthCode(int record)
{
    if (record < 1) {
        return ' ';
    }
    const std::string byte = lesfichiers::fichejoueur().read(
        static_cast<long>(record - 1) * lesfichiers::playerRecordBytes + 29, 1);
    return byte.empty() ? ' ' : static_cast<unsigned char>(byte[0]);
}

} // namespace

void closeFilesAtEnd()
{
    platform::files::fileTable().closeAll();
}

void wireProgram()
{
    static MessageBoxPlayerDialogs dialogs;
    lesfichiers::usePlayerDialogs(&dialogs);
    calcul::setStrengthCodeReader(strengthCode);
    setStartup(principal::Main);
    entrees::entryPoints().optionsgenerales = [] { divers::optionsgenerales(); };
}

} // namespace app
