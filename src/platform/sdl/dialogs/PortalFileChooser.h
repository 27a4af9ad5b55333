// The desktop's own file chooser, through its portal (org.freedesktop.portal.FileChooser) on
// the session bus: the request is made over D-Bus and its Response signal awaited.
#pragma once

#include <string>

#include "platform/sdl/dialogs/FileChooser.h"

namespace platform::dialogs {

class PortalFileChooser final : public FileChooser {
public:
    std::string name() const override { return "the desktop portal"; }
    /// The portal answers on the session bus and offers the file chooser (a portal without a
    /// back end that implements it does not). No bus is started to find out.
    bool available() override;
    /// OpenFile or SaveFile, then the request's answer: a file:// URI (chosen), code 1 or 2
    /// (cancelled), or failed: a refused call, a URI that is not a local file, the portal or
    /// the bus gone before it answered.
    FileChoice choose(const FileRequest& request, const WhileWaiting& waiting) override;
};

}  // namespace platform::dialogs
