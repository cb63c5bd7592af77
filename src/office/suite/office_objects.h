#pragma once

#include "office.h"

#include <memory>

namespace kurvix {

// The program's references to office objects, owned by the window layer.
// Each export or editing link replaces its reference with a new object; the
// documents of earlier objects stay open for the user.
struct OfficeObjects {
    // What the objects are created from: LibreOffice, or a recording fake in tests.
    std::shared_ptr<OfficeSuite> Suite;
    // The spreadsheet of the last spreadsheet export; released by the graph
    // window's unload and by the word-processor export.
    std::unique_ptr<Spreadsheet> ExportSheet;
    // The word processor of the last word-processor export; never released.
    std::unique_ptr<WordProcessor> WordApp;
    // The spreadsheet of the table-editing link.
    std::unique_ptr<Spreadsheet> EditSheet;
};

// The program ends: the objects are released (a workbook released hidden is
// closed), and then the office, when nothing of it is left that the user can
// see. Shown workbooks and documents stay open for the user. None of it waits
// long for an office that does not answer.
inline void EndOfficeObjects(OfficeObjects& office) {
    if (office.Suite) office.Suite->ProgramEnding();
    office.ExportSheet.reset();
    office.WordApp.reset();
    office.EditSheet.reset();
    if (office.Suite) office.Suite->EndWhenUnseen();
}

} // namespace kurvix
