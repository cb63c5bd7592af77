#pragma once

// What the UNO spreadsheet and word-processor objects share: the office
// clipboard, document creation and window handling. Private to the UNO code.

#include "uno_connection.h"

#include <QByteArray>
#include <com/sun/star/datatransfer/XTransferable.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <vector>

namespace kurvix {

// What a paste puts into a document: the graph picture (kept as PNG bytes and
// its size in screen pixels), or the cells of the last Copy as the office's
// own transferable. Never the X clipboard: a headless office has none, and it
// would race with the user.
struct UnoClipboard {
    enum class Kind { Empty, Picture, Cells };
    Kind What = Kind::Empty;
    QByteArray Png;
    int Width = 0;
    int Height = 0;
    Reference<css::datatransfer::XTransferable> Cells;
    // What the copied cells hold, from the block's top-left cell: their
    // values, and the blocks of each character height other than the
    // default cell style's.
    CellTable CellValues;
    struct HeightBlock {
        int Top = 0, Left = 0, Bottom = 0, Right = 0;
        float Points = 0;
    };
    std::vector<HeightBlock> Heights;
};

// A screen pixel in 1/100 mm at 96 pixels per inch.
inline int PixelsToHmm(double pixels) {
    return int(pixels * 2540.0 / 96.0 + 0.5);
}
// A point (1/72 inch) in 1/100 mm.
inline int PointsToHmm(double points) {
    return int(points * 2540.0 / 72.0 + 0.5);
}

// The picture as a graphic object of the office.
Reference<css::graphic::XGraphic> MakeGraphic(OfficeConnection& office, const QByteArray& png);

// The copied cells offering only their HTML form, so that a paste makes a
// table that keeps the cells' format and borders.
Reference<css::datatransfer::XTransferable>
TableTransferable(const Reference<css::datatransfer::XTransferable>& cells);

// On the office thread: a new document from a factory URL
// ("private:factory/scalc"); throws OfficeError when it cannot be made.
Reference<css::frame::XModel> LoadNewDocument(OfficeConnection& office, const char* factory,
                                              bool hidden);

// Shows or hides the document's window; throws when the window is gone
// (the user closed the document).
void ShowDocumentWindow(const Reference<css::frame::XModel>& model, bool visible);

std::unique_ptr<Spreadsheet> CreateUnoSpreadsheet(std::shared_ptr<OfficeConnection> office,
                                                  std::shared_ptr<UnoClipboard> clipboard,
                                                  const LibreOfficeOptions& options);
std::unique_ptr<WordProcessor> CreateUnoWordProcessor(std::shared_ptr<OfficeConnection> office,
                                                      std::shared_ptr<UnoClipboard> clipboard,
                                                      const LibreOfficeOptions& options);

} // namespace kurvix

namespace kurvix {

// The document behind a LibreOffice object (the active one of a word
// processor), for inspection; null for objects of other suites.
Reference<css::frame::XModel> DocumentOf(Spreadsheet& sheet);
Reference<css::frame::XModel> DocumentOf(WordProcessor& word);
// The desktop of the suite's office over its current connection, made anew
// when it was cut; null when there is none or it cannot be made.
Reference<css::frame::XDesktop2> DesktopOf(LibreOfficeSuite& suite);

} // namespace kurvix
