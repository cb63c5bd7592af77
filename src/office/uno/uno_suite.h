#pragma once

// The suite over UNO itself, which the plugin and the tests against a real
// office make.

#include "libreoffice_suite.h"

#include <memory>

namespace kurvix {

std::shared_ptr<LibreOfficeSuite> CreateLibreOfficeSuite(const LibreOfficeOptions& options);

} // namespace kurvix
