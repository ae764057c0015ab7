#include "ui/exchange/VueExportCommand.h"

#include "document/FrameSampler.h"
#include "document/PathDocument.h"
#include "exchange/VueWriter.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"

namespace kinora {

std::optional<VueExportResult> writeVueScript(UserPrompt &prompt, QWidget *parent,
                                              const PathDocument &document,
                                              const VueExportRequest &request)
{
    // A leg of a huge Steps makes a script of hundreds of gigabytes: say so before the disk fills.
    std::uint64_t size = 0;
    if (!runCommand(prompt, parent,
                    [&] { size = estimateVueScriptSize(document, request.options); }))
        return std::nullopt;
    if (size > VueScriptSizeLimit) {
        const MessageAnswer answer = prompt.message(
            parent, QStringLiteral("Kinora"),
            QStringLiteral("The script would be about %1 (%2 bytes), more than %3. Export it "
                           "anyway?")
                .arg(byteSizeText(size), QString::number(size), byteSizeText(VueScriptSizeLimit)),
            MessageIcon::Warning, MessageButtons::YesNo);
        if (answer != MessageAnswer::Yes)
            return std::nullopt;
    }
    // The writer checks everything first and replaces an existing file only with a complete
    // script, so a failure leaves the old file as it was.
    if (!runCommand(prompt, parent, [&] { writeVueFile(document, request.path, request.options); }))
        return std::nullopt;
    FrameOptions frameOptions;
    frameOptions.jointsOnce = request.options.jointsOnce;
    return VueExportResult {request.path,
                            FrameSampler(document.vertexList(), frameOptions).frameCount()};
}

} // namespace kinora
