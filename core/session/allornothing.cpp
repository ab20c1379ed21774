#include "core/session/allornothing.h"

#include "core/reports/reportfailure.h"
#include "platform/files/fileops.h"

#include <algorithm>

namespace lesfichiers {

namespace {

// What follows the name of an operation cut short.
const char* const wasCut = " A ETE INTERROMPU";

// Where a journal and its copies are, as the boxes name them.
std::string copiesText(const std::vector<std::string>& copies)
{
    if (copies.size() == 1)
        return "\nLA COPIE SOUS " + copies.front();
    if (!copies.empty())
        return "\nLES COPIES SOUS " + copies.front() + " A " + copies.back();
    return {};
}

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
    case SetAside::NotAFile: text += "LE JOURNAL N'EST PAS UN FICHIER"; break;
    case SetAside::Unproven:
    case SetAside::No: text += "COPIES ABSENTES OU NON RECONNUES"; break;
    }
    text += "\nLE JOURNAL EST GARDE SOUS " + cut.keptAs + copiesText(cut.copies);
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

std::string notPutBackText(std::string_view operation)
{
    return std::string(operation) + wasCut + " : LES FICHIERS N'ONT PAS PU ETRE REMIS";
}

std::string notBegunText(std::string_view operation, const platform::Error& why)
{
    const std::string title = std::string(operation) + " N'A PAS ETE FAIT : LES FICHIERS SONT COMME AVANT";
    const std::optional<platform::files::PendingJournal> pending = platform::files::pendingJournal();
    if (!pending || why.code != platform::Error::Code::Refused || why.file != pending->journal)
        return divers::failureText(title, why);
    std::string text = title + "\n";
    text += pending->operation.empty() ? std::string("UNE OPERATION INTERROMPUE")
                                       : "L'OPERATION INTERROMPUE " + pending->operation;
    text += " ATTEND ENCORE D'ETRE REMISE\nSON JOURNAL EST SOUS " + pending->journal + copiesText(pending->copies);
    return text + "\nDANS LE DOSSIER DES DONNEES";
}

bool writableInPlace(const platform::Error& why, const std::vector<std::string>& files)
{
    if (why.code != platform::Error::Code::AccessDenied)
        return false;
    return std::all_of(files.begin(), files.end(),
                       [](const std::string& file) { return platform::files::checkWritableInPlace(file).ok(); });
}

std::optional<platform::files::FileJournal> beginAllOrNothing(std::string_view operation,
                                                              const std::vector<std::string>& files)
{
    platform::Result<platform::files::FileJournal> journal = platform::files::FileJournal::begin(operation, files);
    if (!journal) {
        divers::reportText(notBegunText(operation, journal.error()));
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
            divers::reportFailure(notPutBackText(cut->operation), cut->restored.error());
        }
    }
    platform::files::removeLeftovers();
}

} // namespace lesfichiers
