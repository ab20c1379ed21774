#include "shell/movements/custommovement.h"

#include "shell/movements/mouvement.h"

#include "platform/basic/numbers.h"
#include "platform/files/fileops.h"
#include "platform/files/numberedfile.h"

#include <algorithm>

namespace movements {

int customLinesPerBoard(const state::DefinitionSection& definition)
{
    if (definition.lettremouvement == "H") {
        return platform::basic::cint(definition.nbpaires / 2.0);
    }
    return definition.nbpositions;
}

int editorBoardCount(const state::DefinitionSection& definition, int typehowell)
{
    const int pairs = definition.nbpaires;
    const int boards = typehowell == 1 ? pairs * definition.donnesparposition
                                       : (pairs + pairs % 2) * definition.donnesparposition / 2;
    return std::clamp(boards, 0, maxBoard);
}

long customRecordPosition(int board, int line, int linesPerBoard)
{
    return 1 + 4L * ((board - 1L) * linesPerBoard + (line - 1L));
}

int customBoardsRead(int boards, int lines, const std::function<int(int board, int line)>& northSouth)
{
    for (int b = 1; b <= boards; ++b) {
        int sum = 0;
        for (int l = 1; l <= lines; ++l) {
            sum += northSouth(b, l);
        }
        if (sum == 0) {
            return b - 1;
        }
    }
    return boards;
}

std::string missingCustomMovementMessage(const state::DefinitionSection& definition)
{
    return "FICHIER DE MOUVEMENT " + customMovementFileName(definition) + " NON DISPONIBLE";
}

platform::Result<Movement> readCustomMovement(const state::DefinitionSection& definition, const SectionPlace& place)
{
    const std::string name = customMovementFileName(definition);
    if (!platform::files::exists(name)) {
        return platform::makeError(platform::Error::Code::NotFound, missingCustomMovementMessage(definition));
    }
    platform::files::NumberedFile& file = platform::files::fileTable()[customFileNumber];
    file.close();
    if (platform::Status opened = file.open(name, platform::files::OpenMode::Binary); !opened) {
        return opened.error();
    }
    Movement movement;
    movement.result = BuildResult::Built;
    movement.nbpositions = definition.nbpositions;
    movement.typehowell = std::string("HE3ZFMX").find(definition.lettremouvement) != std::string::npos
            && definition.lettremouvement.size() == 1
        ? 1
        : 0;
    const int lines = customLinesPerBoard(definition);
    const int perSet = std::max(definition.donnesparposition, 1);
    const int offset = place.decalageligne;
    const int boards
        = std::min((definition.nbpaires + definition.nbpaires % 2) * definition.donnesparposition, maxBoard);
    movement.nbdonnes = customBoardsRead(
        boards, lines, [&](int b, int l) { return file.readInt16At(customRecordPosition(b, l, lines)); });
    for (int b = 1; b <= movement.nbdonnes; ++b) {
        for (int l = 1; l <= lines; ++l) {
            const long at = customRecordPosition(b, l, lines);
            const int ns = file.readInt16At(at);
            const int ew = file.readInt16At(at + 2);
            const Store store{b, l + offset, ns == 0 ? 0 : ns + offset, ew == 0 ? 0 : ew + offset, (b - 1) / perSet + 1,
                              0, false};
            movement.highestBoard = std::max(movement.highestBoard, store.board);
            movement.highestLine = std::max(movement.highestLine, store.line);
            movement.stores.push_back(store);
        }
    }
    file.close();
    if (movement.highestLine > place.maxlignes) {
        movement.result = BuildResult::Overflow;
    }
    return movement;
}

} // namespace movements
