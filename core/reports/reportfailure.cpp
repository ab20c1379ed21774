/*
 * Words an error in French and shows it through one channel. reportFailure has failureText join
 * the title to the line from reasonLine, then passes the result to reportText. That gives it to
 * the handler held here, or to a message box when none is set.
 */
#include "core/reports/reportfailure.h"

#include "platform/ui/messagebox.h"

namespace divers {

namespace {

// An empty function, the state at the start, means the message box.
FailureHandler& handler()
{
    static FailureHandler current;
    return current;
}

} // namespace

std::string reasonText(platform::Error::Code code)
{
    using Code = platform::Error::Code;
    switch (code) {
    case Code::NotFound:
        return "FICHIER INTROUVABLE";
    case Code::AlreadyExists:
        return "LE FICHIER EXISTE DEJA";
    case Code::AccessDenied:
        return "ACCES REFUSE";
    case Code::ReadOnly:
        return "FICHIER EN LECTURE SEULE";
    case Code::DiskFull:
        return "DISQUE PLEIN";
    case Code::NotAFile:
        return "UN DOSSIER PORTE LE NOM DU FICHIER";
    case Code::ReadFailed:
        return "LECTURE IMPOSSIBLE";
    case Code::WriteFailed:
        return "ECRITURE IMPOSSIBLE";
    case Code::RenameFailed:
        return "REMPLACEMENT DU FICHIER IMPOSSIBLE";
    case Code::NotReady:
        return "LECTEUR NON PRET";
    case Code::BadFormat:
        return "NOM DE FICHIER INCORRECT";
    case Code::OutOfRange:
        return "POSITION HORS DU FICHIER";
    case Code::ValueTooLarge:
        return "NOMBRE TROP GRAND POUR LE FICHIER";
    case Code::Timeout:
        return "DELAI DEPASSE";
    case Code::Refused:
        return "REFUSE";
    case Code::Cancelled:
        return "ANNULE";
    case Code::Other:
        // Shares the general text below with any value that matches no case.
        break;
    }
    return "ERREUR DU SYSTEME";
}

std::string reasonLine(const platform::Error& error)
{
    // DiskFull with file "AFFICH" gives "DISQUE PLEIN : AFFICH"; without a file name the code
    // plays no part.
    if (!error.file.empty())
        return reasonText(error.code) + " : " + error.file;
    return error.message;
}

std::string failureText(std::string_view what, const platform::Error& error)
{
    std::string text(what);
    // An empty reason adds no line break, so the title stands alone.
    if (const std::string reason = reasonLine(error); !reason.empty())
        text += "\n" + reason;
    return text;
}

void reportText(const std::string& text)
{
    // Calling an empty std::function would throw, hence the test first.
    if (handler()) {
        handler()(text);
        return;
    }
    platform::ui::msgBox(text, platform::ui::msgbox::OkOnly | platform::ui::msgbox::Critical);
}

void reportFailure(std::string_view what, const platform::Error& error)
{
    reportText(failureText(what, error));
}

void setFailureHandler(FailureHandler handler_)
{
    handler() = std::move(handler_);
}

} // namespace divers
