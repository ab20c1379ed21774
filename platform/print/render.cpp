#include "platform/print/render_p.h"

#include "platform/print/printerfont_p.h"
#include "platform/print/printing_p.h"
#include "platform/system/library_p.h"

#include <QPageSize>

namespace platform::print {

namespace {

constexpr double marginPoints = 18; // a quarter of an inch

// The printing library, loaded on the first call; null when it cannot be,
// the reason then in `why`.
const detail::PrintApi* printApi(std::string& why)
{
    return system::detail::platformLibraryApi<detail::PrintApi>(detail::printLibraryFile, detail::printLibraryEntry,
                                                                why);
}

Error unavailable(const std::string& why)
{
    return makeError(Error::Code::NotReady, "impression impossible : " + why);
}

} // namespace

QPageLayout pdfLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(marginPoints, marginPoints, marginPoints, marginPoints), QPageLayout::Point);
}

QPageLayout printerLayout(const QString& printerName)
{
    std::string why;
    const detail::PrintApi* api = printApi(why);
    QPageLayout layout;
    if (api == nullptr || !api->printerLayout(printerName, layout))
        return pdfLayout();
    return layout;
}

Status renderDocument(const std::vector<PrintedPage>& pages, const OutputTarget& target, int documentNumber)
{
    if (pages.empty() || target.kind == OutputTarget::Kind::Memory)
        return Status::success();
    std::string why;
    const detail::PrintApi* api = printApi(why);
    if (api == nullptr)
        return unavailable(why);
    if (target.kind == OutputTarget::Kind::Pdf)
        return api->renderPdf(pages, target, documentNumber, qtFont);
    return api->renderPrinter(pages, target, qtFont);
}

Status runSetupDialog(OutputTarget& target)
{
    if (target.kind != OutputTarget::Kind::SystemPrinter)
        return Status::success();
    std::string why;
    const detail::PrintApi* api = printApi(why);
    if (api == nullptr)
        return unavailable(why);
    return api->setupDialog(target);
}

} // namespace platform::print
