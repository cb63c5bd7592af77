#pragma once

#include "editor_session.h"
#include "form2.h"
#include "recording_office.h"
#include "startup.h"

#include <memory>

namespace kurvix::testing {

// The editor as the program starts it, with its commands connected and the
// recording office standing in for the real one.
struct StartedSession {
    StartedSession() {
        StartEditor(Session.State);
        Session.Office.Suite = Office;
    }
    EditorSession Session;
    std::shared_ptr<RecordingOffice> Office = std::make_shared<RecordingOffice>();
};

struct WiredEditor : StartedSession {
    WiredEditor() { ConnectCommands(Editor, Session); }
    Form2 Editor{Session.State};
};

} // namespace kurvix::testing
