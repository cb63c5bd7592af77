#pragma once

// The office suite over LibreOffice: the office is started on first use, on a
// user profile of its own, and reused for later objects. Under a display its
// documents are shown to the user; without one it runs headless.

#include "office.h"

#include <QString>
#include <memory>
#include <vector>

namespace kurvix {

struct LibreOfficeOptions {
    // The office's user profile; created when missing.
    QString ProfileFolder;
    // Run without windows (tests, no display).
    bool Headless = true;
    // A call that takes longer is cut off and fails; the office is then taken
    // as hung and is ended before the next start.
    int CallLimitMs = 5000;
    // Reading a block of cells back in one call (Spreadsheet::RangeValue, the
    // editing link's poll once a second): a hung office is cut off sooner, so
    // that the editor never stops answering for long.
    int ReadLimitMs = 1000;
    // Creating a document, which may load a module of the office.
    int LoadLimitMs = 20000;
    // Starting the office until it answers.
    int StartLimitMs = 20000;
};

// The profile under the user's XDG data folder ("Kurvix/office-profile"), and
// headless when neither an X nor a Wayland display is set or Qt draws offscreen.
LibreOfficeOptions DefaultLibreOfficeOptions();

class LibreOfficeSuite : public OfficeSuite {
public:
    // The office processes running on this suite's profile.
    virtual std::vector<long long> OfficeProcessIds() const = 0;
    // Ends the office: asks it to quit and kills what is left after a while.
    // Its open documents are lost; the program itself never calls this.
    virtual void Shutdown() = 0;
};

// False when the program was built without the LibreOffice SDK; the suite then
// fails every creation with "cannot create".
bool LibreOfficeBuiltIn();

std::shared_ptr<LibreOfficeSuite> CreateLibreOfficeSuite(const LibreOfficeOptions& options);

} // namespace kurvix
