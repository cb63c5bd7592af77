// The LibreOffice suite of a build without the LibreOffice SDK: every object
// creation fails, so that the exports end silently.

#include "libreoffice.h"

namespace kurvix {
namespace {

class AbsentSuite : public LibreOfficeSuite {
public:
    std::unique_ptr<Spreadsheet> CreateSpreadsheet() override { throw Missing(); }
    std::unique_ptr<WordProcessor> CreateWordProcessor() override { throw Missing(); }
    void SetClipboardPicture(const QImage&, int, int) override {}
    std::vector<long long> OfficeProcessIds() const override { return {}; }
    void Shutdown() override {}

private:
    static OfficeError Missing() {
        return OfficeError("cannot create: built without the LibreOffice SDK");
    }
};

} // namespace

bool LibreOfficeBuiltIn() {
    return false;
}

std::shared_ptr<LibreOfficeSuite> CreateLibreOfficeSuite(const LibreOfficeOptions&) {
    return std::make_shared<AbsentSuite>();
}

} // namespace kurvix
