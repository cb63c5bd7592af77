#pragma once

// The office's user profile and its processes, found by the profile they run on.

#include <QString>
#include <vector>

namespace kurvix {

// The file URL of a profile folder, as the office's UserInstallation takes it.
QString ProfileUrl(const QString& folder);

// Creates the folder and, on a new profile, the settings that spare the office
// its first-start work and dialogs. False when the folder cannot be made.
bool PrepareProfile(const QString& folder, const QString& officeVersion);

// The processes (launcher and office) whose command line runs on the profile.
std::vector<long long> ProcessesOnProfile(const QString& folder);

// How a process found on the profile is now: gone (exited, or another
// program's by now), stopped (by a signal: it answers nothing until it is
// continued), or running.
enum class ProcessState { Gone, Stopped, Running };
ProcessState StateOfProcess(long long id, const QString& folder);

// Kills the processes on the profile and waits up to limitMs for them to go.
void KillProcessesOnProfile(const QString& folder, int limitMs);

} // namespace kurvix
