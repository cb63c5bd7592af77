#pragma once

#include <filesystem>

namespace kurvix {

// Starts the batch file `batchFile` without waiting for it: a process of its
// own, in a session of its own with no terminal, standard streams on
// /dev/null, runs it with RunBatch in `folder`. That process outlives the
// program that started it, so it can erase the program's file. Nothing is
// executed: the process is a copy of the calling one and runs only the batch
// commands. False when no process could be made (nothing is reported).
// Call it when no other thread of the program is working, as the copy holds
// only the calling thread.
bool StartBatchDetached(const std::filesystem::path& folder,
                        const std::filesystem::path& batchFile);

} // namespace kurvix
