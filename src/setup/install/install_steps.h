#pragma once

#include "setup_folders.h"

#include <QString>
#include <string>
#include <vector>

namespace kurvix {

inline const QString SelfDeleteBatch = QStringLiteral("Delself.bat");

// The five lines of Delself.bat for the program file `programFile` (its name,
// no folder): N is that name less the platform's program suffix, so the lines
// name the very file that runs.
std::vector<std::string> SelfDeleteLines(const QString& programFile);

// The post-install program, run once in the program folder: creates the
// saved-curve folders below the documents folder (each one that exists
// already, without regard to case, or cannot be made is passed over; the
// documents folder itself is made when only it is missing, and without one
// nothing is made), appends
// the lines to `programFolder`/Delself.bat and starts it. A program file whose
// name cannot stand in a batch line (a wildcard, a quote, a line break) gets
// no batch file and stays; so does one whose batch file cannot be written.
void RunInstall(const QString& programFolder, const QString& programFile,
                const BatchStarter& start);

} // namespace kurvix
