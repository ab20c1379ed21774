#include "core/session/allornothing.h"

#include "core/reports/reportfailure.h"

namespace lesfichiers {

namespace {

// What follows the name of an operation cut short.
const char* const wasCut = " A ETE INTERROMPU";

// The box of a journal set aside: which operation was cut, that its files
// were not put back, why, and where the journal and its copies are kept.
std::string setAsideText(const platform::files::CutOperation& cut)
{
    using SetAside = platform::files::CutOperation::SetAside;
    std::string text = cut.operation.empty() ? std::string("UNE OPERATION A ETE INTERROMPUE")
                                             : cut.operation + wasCut;
    text += " :\nSES FICHIERS N'ONT PAS PU ETRE REMIS AUTOMATIQUEMENT\n";
    switch (cut.setAside) {
    case SetAside::Damaged: text += "JOURNAL ENDOMMAGE"; break;
    case SetAside::TooLarge: text += "JOURNAL TROP GRAND"; break;
    case SetAside::Unproven:
    case SetAside::No: text += "COPIES ABSENTES OU NON RECONNUES"; break;
    }
    text += "\nLE JOURNAL EST GARDE SOUS " + cut.keptAs;
    if (cut.copies.size() == 1) {
        text += "\nLA COPIE SOUS " + cut.copies.front();
    } else if (!cut.copies.empty()) {
        text += "\nLES COPIES SOUS " + cut.copies.front() + " A " + cut.copies.back();
    }
    return text + "\nDANS LE DOSSIER DES DONNEES";
}

} // namespace

std::string sessionOperation(std::string_view what, std::string_view dateseance)
{
    return std::string(what) + " DE LA SEANCE DU " + std::string(dateseance);
}

std::string cutOperationText(std::string_view operation)
{
    return std::string(operation) + wasCut + " : LES FICHIERS SONT REMIS COMME AVANT";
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
        if (cut->setAside != platform::files::CutOperation::SetAside::No) {
            divers::reportText(setAsideText(*cut));
        } else if (cut->restored) {
            divers::reportText(cutOperationText(cut->operation));
        } else {
            divers::reportFailure(cut->operation + wasCut + " : LES FICHIERS N'ONT PAS PU ETRE REMIS",
                                  cut->restored.error());
        }
    }
    platform::files::removeLeftovers();
}

} // namespace lesfichiers
