#include "core/session/allornothing.h"

#include "core/reports/reportfailure.h"

namespace lesfichiers {

namespace {

const char* const cutEnding = " A ETE INTERROMPU : LES FICHIERS SONT REMIS COMME AVANT";

} // namespace

std::string sessionOperation(std::string_view what, std::string_view dateseance)
{
    return std::string(what) + " DE LA SEANCE DU " + std::string(dateseance);
}

std::string cutOperationText(std::string_view operation)
{
    return std::string(operation) + cutEnding;
}

std::optional<platform::files::FileJournal> beginAllOrNothing(std::string_view operation,
                                                              const std::vector<std::string>& files)
{
    platform::Result<platform::files::FileJournal> journal = platform::files::FileJournal::begin(operation, files);
    if (!journal) {
        divers::reportFailure(std::string(operation) + " N'A PAS ETE FAIT", journal.error());
        return std::nullopt;
    }
    return std::move(journal).value();
}

bool endAllOrNothing(platform::files::FileJournal& journal)
{
    const platform::Status ended = journal.commit();
    if (ended) {
        return true;
    }
    if (!journal.joined())
        divers::reportText(cutOperationText(journal.operation()));
    return false;
}

void cancelAllOrNothing(platform::files::FileJournal& journal, const platform::Error& why)
{
    if (journal.joined()) {
        return; // the operation around it ends and tells
    }
    (void)journal.rollback(); // one cut short is finished by the next start-up from the journal
    divers::reportFailure(cutOperationText(journal.operation()), why);
}

void recoverCutOperation()
{
    const std::optional<platform::files::CutOperation> cut = platform::files::recoverCutOperation();
    if (cut) {
        if (cut->restored) {
            divers::reportText(cutOperationText(cut->operation));
        } else {
            divers::reportFailure(cut->operation + " A ETE INTERROMPU : LES FICHIERS N'ONT PAS PU ETRE REMIS",
                                  cut->restored.error());
        }
    }
    platform::files::removeLeftovers();
}

} // namespace lesfichiers
