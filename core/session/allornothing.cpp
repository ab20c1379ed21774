#include "core/session/allornothing.h"

#include "core/reports/reportfailure.h"
#include "platform/files/fileops.h"

#include <algorithm>
#include <array>

namespace lesfichiers {

namespace {

using platform::Status;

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
    std::string text = cut.operation.empty() ? std::string("UNE OPERATION A ETE INTERROMPUE") : cut.operation + wasCut;
    text += " :\nSES FICHIERS N'ONT PAS PU ETRE REMIS AUTOMATIQUEMENT\n";
    switch (cut.setAside) {
    case SetAside::Damaged:
        text += "JOURNAL ENDOMMAGE";
        break;
    case SetAside::TooLarge:
        text += "JOURNAL TROP GRAND";
        break;
    case SetAside::NotAFile:
        text += "LE JOURNAL N'EST PAS UN FICHIER";
        break;
    case SetAside::Unproven:
    case SetAside::No:
        text += "COPIES ABSENTES OU NON RECONNUES";
        break;
    }
    text += "\nLE JOURNAL EST GARDE SOUS " + cut.keptAs + copiesText(cut.copies);
    return text + "\nDANS LE DOSSIER DES DONNEES";
}

using Kinds = decltype(platform::files::OperationFiles::kinds);

template<std::size_t Size>
using Group = std::array<std::string_view, Size>;

// The kinds of several groups in one line of the table.
template<std::size_t... Sizes>
constexpr Kinds kindsOf(const Group<Sizes>&... groups)
{
    static_assert((Sizes + ...) <= platform::files::OperationFiles::maxKinds, "too many kinds for one operation");
    Kinds kinds{};
    std::size_t next = 0;
    ((std::copy(groups.begin(), groups.end(), kinds.begin() + static_cast<std::ptrdiff_t>(next)), next += Sizes), ...);
    return kinds;
}

// The kinds of file ("#" a digit, "?" a letter, a digit or a space): a
// session's scores and registrations by round, section and slot, its expert
// points and challenge rows by slot, the club's player and address files, a
// section's own movement.
constexpr Group<4> scores{"RES###", "RES####", "RES#####", "RES######"};
constexpr Group<4> registrations{"INS###", "INS####", "INS#####", "INS######"};
constexpr Group<1> expertPoints{"EXPE##"};
constexpr Group<1> challengeRows{"XCH##"};
constexpr Group<2> playerFile{"fil.###", "fil.####"};
constexpr Group<2> addressFile{"add.###", "add.####"};
constexpr Group<1> movement{"P?######.###"};
constexpr Group<2> optionsFile{"options.###", "options.####"};

// To journal a new operation, add its line: how its name begins, as the
// boxes show it, and every kind of file it writes.
constexpr platform::files::OperationFiles operationTable[] = {
    {"LE DEPLACEMENT DE LA SEANCE", kindsOf(scores, registrations, expertPoints, challengeRows)},
    {"L'IMPORT DE LA SECTION", kindsOf(scores, registrations, movement)},
    {"LE CHANGEMENT DE DEFINITION DE LA SECTION", kindsOf(scores, optionsFile)},
    {"L'EFFACEMENT DE LA SAISIE DE LA SECTION", kindsOf(scores, expertPoints, challengeRows)},
    {"LE REPORT DES POINTS DU JOUEUR", kindsOf(expertPoints, playerFile, addressFile)},
    {"LE PASSAGE EN MARATHON DE LA SEANCE", kindsOf(registrations)},
    {"L'ENREGISTREMENT DES RESULTATS DE LA SEANCE", kindsOf(expertPoints, challengeRows)},
    {"L'ECHANGE DES SECTIONS", kindsOf(scores, movement, optionsFile)},
    {"LA MODIFICATION DE DATE DES POINTS DE LA SEANCE", kindsOf(expertPoints)},
    {"L'ENREGISTREMENT DES POINTS DE LA SEANCE", kindsOf(expertPoints, challengeRows)},
    {"L'ECHANGE DES NUMEROS DE CLUB", kindsOf(playerFile, addressFile, expertPoints)},
    {"L'EFFACEMENT DES JOUEURS MARQUES", kindsOf(playerFile, addressFile)},
    {"LE REMPLACEMENT DU FICHIER DES JOUEURS PAR CELUI DE LA DISQUETTE", kindsOf(playerFile)},
    {"L'INVERSION DES SECTIONS", kindsOf(registrations)},
    {"L'EQUILIBRAGE DES SECTIONS", kindsOf(registrations)},
    {"L'ENREGISTREMENT DES INSCRIPTIONS", kindsOf(registrations, optionsFile)},
    {"LA CREATION DE LA SECTION", kindsOf(scores, optionsFile)},
    {"LA CREATION DES SECTIONS", kindsOf(scores, optionsFile)},
};

} // namespace

platform::files::OperationTable journaledOperations()
{
    return operationTable;
}

platform::Result<platform::files::FileJournal> beginJournal(std::string_view operation,
                                                            const std::vector<std::string>& files)
{
    return platform::files::FileJournal::begin(operation, files, journaledOperations());
}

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

std::string notPutBackBox(std::string_view operation, const platform::Error& putBack)
{
    return notPutBackText(operation) + "\nILS SERONT REMIS AU PROCHAIN DEMARRAGE\n" + divers::reasonLine(putBack);
}

std::string cancelledText(const platform::files::FileJournal& journal)
{
    const platform::Status& putBack = journal.putBack();
    return putBack ? cutOperationText(journal.operation()) : notPutBackBox(journal.operation(), putBack.error());
}

platform::Error cancelledError(const platform::files::FileJournal& journal, const platform::Error& why)
{
    if (journal.putBack())
        return why;
    return platform::makeError(why.code, cancelledText(journal) + "\n" + divers::reasonLine(why));
}

bool rollbackAllOrNothing(platform::files::FileJournal& journal)
{
    if (Status putBack = journal.rollback(); !putBack) {
        divers::reportText(notPutBackBox(journal.operation(), putBack.error()));
        return false;
    }
    return true;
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

platform::Status writableInPlace(const platform::Error& why, const std::vector<std::string>& files)
{
    if (why.code != platform::Error::Code::AccessDenied)
        return why;
    for (const std::string& file : files) {
        if (platform::Status writable = platform::files::checkWritableInPlace(file); !writable)
            return writable;
    }
    return platform::Status::success();
}

std::optional<platform::files::FileJournal> beginAllOrNothing(std::string_view operation,
                                                              const std::vector<std::string>& files)
{
    platform::Result<platform::files::FileJournal> journal = beginJournal(operation, files);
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
    if (journal.joined()) {
        return false; // the operation around it ends and tells
    }
    if (journal.putBack())
        divers::reportText(cutOperationText(journal.operation()));
    else
        divers::reportText(cancelledText(journal) + "\n" + divers::reasonLine(ended.error()));
    return false;
}

void cancelAllOrNothing(platform::files::FileJournal& journal, const platform::Error& why)
{
    if (journal.joined()) {
        return; // the operation around it ends and tells
    }
    if (journal.rollback())
        divers::reportFailure(cutOperationText(journal.operation()), why);
    else
        divers::reportText(cancelledText(journal) + "\n" + divers::reasonLine(why));
}

void recoverCutOperation()
{
    const std::optional<platform::files::CutOperation> cut
        = platform::files::recoverCutOperation(journaledOperations());
    if (cut) {
        if (cut->setAside != platform::files::CutOperation::SetAside::No) {
            divers::reportText(setAsideText(*cut));
        } else if (cut->restored) {
            divers::reportText(cutOperationText(cut->operation));
        } else {
            divers::reportText(notPutBackBox(cut->operation, cut->restored.error()));
        }
    }
    platform::files::removeLeftovers();
}

} // namespace lesfichiers
