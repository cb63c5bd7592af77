// The plugin's entry point: the program loads this library on its first office
// call and makes the suite over UNO through it.

#include "uno_suite.h"

extern "C" __attribute__((visibility("default"))) void
KurvixCreateLibreOfficeSuite(const kurvix::LibreOfficeOptions& options,
                             std::shared_ptr<kurvix::LibreOfficeSuite>& suite) {
    suite = kurvix::CreateLibreOfficeSuite(options);
}
