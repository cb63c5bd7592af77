#pragma once

// The office suite over LibreOffice as the program and the plugin that
// carries it share it: its options, its members beyond the seam, and the
// plugin's file and entry point. The office is started on first use, on a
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
    // A call that the office does not answer within this time fails. The
    // office may only be slow: the call goes on in the background, later
    // calls fail at once until it ends, and the connection is kept.
    int CallLimitMs = 5000;
    // Reading a block of cells back in one call (Spreadsheet::RangeValue, the
    // editing link's poll once a second): given up on sooner, so that the
    // editor never waits long for a slow office.
    int ReadLimitMs = 1000;
    // An office that answers no call for this long is taken as hung: the
    // connection is cut, and the next creation reconnects, or ends the
    // offices on the profile and starts a new one when it does not answer.
    int HungLimitMs = 30000;
    // Creating a document, which may load a module of the office.
    int LoadLimitMs = 20000;
    // Starting the office until it answers.
    int StartLimitMs = 20000;
    // Connecting again to an office whose bridge was cut, and the probe of
    // whether an office answers before a creation: a slow office answers the
    // handshake on its pipe at once; one that does not within this time is
    // taken as not answering for now.
    int ReconnectLimitMs = 1000;
    // How long a call may wait once the program is ending (ProgramEnding):
    // the program ends within half a second, whatever the office does.
    int EndingLimitMs = 120;
    // Shutdown: how long the office is given to quit once it was asked to.
    int QuitWaitMs = 5000;
    // How long killed office processes are waited for: those left after
    // Shutdown's wait, and those of a start that failed.
    int KillWaitMs = 2000;
};

class LibreOfficeSuite : public OfficeSuite {
public:
    // The office processes running on this suite's profile.
    virtual std::vector<long long> OfficeProcessIds() const = 0;
    // Ends the office: asks it to quit and kills what is left after a while.
    // Its open documents are lost; the program itself never calls this.
    virtual void Shutdown() = 0;
};

// The plugin that carries the suite over UNO, beside the program, and its C
// entry point: void KurvixCreateLibreOfficeSuite(const LibreOfficeOptions&,
// std::shared_ptr<LibreOfficeSuite>&).
inline constexpr const char* OfficePluginFile = "kurvix_office.so";
inline constexpr const char* OfficePluginEntry = "KurvixCreateLibreOfficeSuite";

} // namespace kurvix
