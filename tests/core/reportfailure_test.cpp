/*
 * Builds the message shown for a failure from a title and an error, and compares the whole text.
 * An error that names a file gets a French reason chosen by its code; one without a file keeps its
 * own message. The last case feeds in errors from real file operations instead of hand-made ones.
 */
#include "core/reports/reportfailure.h"

#include "tests/support/tempfolder.h"

#include "platform/files/fileops.h"

#include <filesystem>

namespace {

using Code = platform::Error::Code;

TEST(failureText, FileFailuresGiveTheFrenchReasonAndTheFile)
{
    struct Row
    {
        const char* name;
        Code code;
        const char* reason;
    };
    const Row rows[] = {
        {"read-only", Code::ReadOnly, "FICHIER EN LECTURE SEULE"},
        {"missing", Code::NotFound, "FICHIER INTROUVABLE"},
        {"disk full", Code::DiskFull, "DISQUE PLEIN"},
        {"not a file", Code::NotAFile, "UN DOSSIER PORTE LE NOM DU FICHIER"},
        {"permission", Code::AccessDenied, "ACCES REFUSE"},
        {"drive not ready", Code::NotReady, "LECTEUR NON PRET"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The third part, the file name, selects the French wording, and the English message is
        // then left out.
        const platform::Error error{row.code, "EXPE03: opened for reading only", "EXPE03"};
        EXPECT_EQ(divers::failureText("IMPRESSION DES RESULTATS IMPOSSIBLE", error),
                  std::string("IMPRESSION DES RESULTATS IMPOSSIBLE\n") + row.reason + " : EXPE03");
    }
}

TEST(failureText, OtherFailuresKeepTheProgramsOwnWords)
{
    // The code is the same as in the "missing" row above, but with no file name the message passes
    // through as it is.
    const platform::Error error{Code::NotFound, "AUCUNE SECTION ENREGISTREE LE 15/12/2026"};
    EXPECT_EQ(divers::failureText("CALCUL DES RESULTATS IMPOSSIBLE", error),
              "CALCUL DES RESULTATS IMPOSSIBLE\nAUCUNE SECTION ENREGISTREE LE 15/12/2026");
    // An empty error adds nothing, not even a line break after the title.
    EXPECT_EQ(divers::failureText("FONCTION NON DISPONIBLE", platform::Error{}), "FONCTION NON DISPONIBLE");
}

class FileFailure : public TempFolder
{
};

TEST_F(FileFailure, SystemFailuresNameTheFileInFrench)
{
    // A folder with the target's name makes the write fail, and INS103 does not exist in the
    // temporary folder, so both errors come from the system.
    std::filesystem::create_directory("RES103");
    const platform::Status folder = platform::files::writeWholeFile("RES103", "x");
    ASSERT_FALSE(folder);
    const platform::Status missing = platform::files::removeFile("INS103");
    ASSERT_FALSE(missing);
    EXPECT_EQ(divers::failureText("T", folder.error()), "T\nUN DOSSIER PORTE LE NOM DU FICHIER : RES103");
    // reasonLine gives the second line alone, without a title.
    EXPECT_EQ(divers::reasonLine(missing.error()), "FICHIER INTROUVABLE : INS103");
}

} // namespace
