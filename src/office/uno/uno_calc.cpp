// The spreadsheet members on LibreOffice Calc. How each maps:
// - creation: a new document from "private:factory/scalc" in the running office;
// - Application.Visible: the document window's visibility (the office has no
//   window of its own to hide, so only this workbook's window changes); a
//   workbook released hidden is closed, since nobody could see or reach it
//   again;
// - screenupdating: XModel::lockControllers / unlockControllers;
// - range(address): getCellRangeByName on the active sheet, in the call of
//   what is done with the range;
// - value: XCellRangeData::setDataArray / getDataArray in one call; a read
//   through the spreadsheet (RangeValue) finds the range and reads it in one
//   call under the shorter read limit;
// - Font.Size: CharHeight;
// - Columns.ColumnWidth, HorizontalAlignment, Borders(n).Weight and
//   autoformat: the format steps of uno_calc_format.cpp;
// - PasteSpecial: the picture as a graphic shape at the top-left cell's
//   position, at its screen size, or copied cells through the controller's
//   transferable;
// - Copy: the selection's transferable, kept in the office clipboard.

#include "uno_calc.h"

#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/datatransfer/XTransferableSupplier.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XUniqueCellFormatRangesSupplier.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifyBroadcaster.hpp>
#include <com/sun/star/util/XModifyListener.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <cppuhelper/implbase1.hxx>

namespace kurvix {
namespace {

using css::uno::Any;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// Tells the workbook's changes after the export's last write: only the user
// makes them.
class ChangeListener : public cppu::WeakImplHelper1<css::util::XModifyListener> {
public:
    explicit ChangeListener(std::shared_ptr<std::atomic<bool>> changed)
        : Changed(std::move(changed)) {}
    void SAL_CALL modified(const css::lang::EventObject&) override { Changed->store(true); }
    void SAL_CALL disposing(const css::lang::EventObject&) override {}

private:
    std::shared_ptr<std::atomic<bool>> Changed;
};

Any CellAny(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return Any(rtl::OUString());
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return Any(value.toDouble());
    default:
        return Any(ToOUString(value.toString()));
    }
}

QVariant CellVariant(const Any& value) {
    double number = 0;
    if (value >>= number) return number;
    rtl::OUString text;
    if ((value >>= text) && !text.isEmpty()) return ToQString(text);
    return {};
}

// value, read, of a range, in one call of the office.
CellTable RangeData(const Reference<css::table::XCellRange>& range) {
    const auto data = Reference<css::sheet::XCellRangeData>(range, UNO_QUERY_THROW)->getDataArray();
    const int columns = data.getLength() > 0 ? data[0].getLength() : 0;
    CellTable table(data.getLength(), columns);
    for (int i = 0; i < data.getLength(); ++i)
        for (int j = 0; j < columns && j < data[i].getLength(); ++j)
            table(i, j) = CellVariant(data[i][j]);
    return table;
}

// The blocks of the range that share a character height other than the
// default one, from the range's top-left cell.
std::vector<UnoClipboard::HeightBlock> HeightBlocks(const Reference<css::table::XCellRange>& range,
                                                    float defaultHeight) {
    const auto at =
        Reference<css::sheet::XCellRangeAddressable>(range, UNO_QUERY_THROW)->getRangeAddress();
    const auto groups =
        Reference<css::sheet::XUniqueCellFormatRangesSupplier>(range, UNO_QUERY_THROW)
            ->getUniqueCellFormatRanges();
    std::vector<UnoClipboard::HeightBlock> blocks;
    for (sal_Int32 i = 0; i < groups->getCount(); ++i) {
        const Reference<css::sheet::XSheetCellRanges> group(groups->getByIndex(i), UNO_QUERY_THROW);
        float points = 0;
        Reference<css::beans::XPropertySet>(group, UNO_QUERY_THROW)
            ->getPropertyValue("CharHeight") >>= points;
        if (points == defaultHeight) continue;
        for (const auto& part : group->getRangeAddresses())
            blocks.push_back({part.StartRow - at.StartRow, part.StartColumn - at.StartColumn,
                              part.EndRow - at.StartRow, part.EndColumn - at.StartColumn, points});
    }
    return blocks;
}

Reference<css::beans::XPropertySet> Properties(const css::uno::BaseReference& object) {
    return Reference<css::beans::XPropertySet>(object.get(), UNO_QUERY_THROW);
}

// The picture as a graphic shape at the top-left cell's position, at its
// screen size. It is anchored to the page: a picture anchored to a cell makes
// the office's .ods save run away (endlessly nested rows) after any later
// change of a column's width or a table format, and no row above it ever
// changes its height in an export.
void PastePicture(OfficeConnection& office, const UnoClipboard& clipboard, CalcDocument& document,
                  const Reference<css::table::XCellRange>& range) {
    const auto graphic = MakeGraphic(office, clipboard.Png);
    const Reference<css::lang::XMultiServiceFactory> factory(document.Model, UNO_QUERY_THROW);
    const Reference<css::drawing::XShape> shape(
        factory->createInstance("com.sun.star.drawing.GraphicObjectShape"), UNO_QUERY_THROW);
    Reference<css::beans::XPropertySet>(shape, UNO_QUERY_THROW)
        ->setPropertyValue("Graphic", Any(graphic));
    Reference<css::drawing::XDrawPageSupplier>(document.Sheet, UNO_QUERY_THROW)
        ->getDrawPage()
        ->add(shape);
    shape->setSize(css::awt::Size(PixelsToHmm(clipboard.Width), PixelsToHmm(clipboard.Height)));
    css::awt::Point position;
    Properties(range->getCellByPosition(0, 0))->getPropertyValue("Position") >>= position;
    shape->setPosition(position);
}

void PasteCells(const CalcDocument& document, const Reference<css::table::XCellRange>& range,
                const Reference<css::datatransfer::XTransferable>& cells) {
    const auto controller = document.Controller();
    Reference<css::view::XSelectionSupplier>(controller, UNO_QUERY_THROW)
        ->select(Any(range->getCellByPosition(0, 0)));
    Reference<css::datatransfer::XTransferableSupplier>(controller, UNO_QUERY_THROW)
        ->insertTransferable(cells);
}

// Every member hands its office calls to the office thread with copies of
// what they use, since a call the office is slow to answer goes on after the
// member has given up on it.
class UnoRange : public SheetRange {
public:
    // The range is looked up in the office by each member's call, in the same
    // round trip as what the member does.
    UnoRange(std::shared_ptr<OfficeConnection> office, std::shared_ptr<UnoClipboard> clipboard,
             std::shared_ptr<CalcDocument> document, QString address)
        : Office(std::move(office)), Clipboard(std::move(clipboard)), Document(std::move(document)),
          Address(std::move(address)) {}

    void PasteSpecial() override {
        Office->Call(
            [office = Office, clipboard = *Clipboard, document = Document, address = Address] {
                const auto range = document->CellRange(address);
                switch (clipboard.What) {
                case UnoClipboard::Kind::Picture:
                    return PastePicture(*office, clipboard, *document, range);
                case UnoClipboard::Kind::Cells:
                    return PasteCells(*document, range, clipboard.Cells);
                case UnoClipboard::Kind::Empty:
                    throw OfficeError("nothing to paste");
                }
            });
    }
    void SetValue(const CellTable& values) override {
        Office->Call([document = Document, address = Address, values] {
            const auto range = document->CellRange(address);
            const auto at = Reference<css::sheet::XCellRangeAddressable>(range, UNO_QUERY_THROW)
                                ->getRangeAddress();
            const int rows = at.EndRow - at.StartRow + 1;
            const int columns = at.EndColumn - at.StartColumn + 1;
            Sequence<Sequence<Any>> data(rows);
            for (int i = 0; i < rows; ++i) {
                Sequence<Any> row(columns);
                for (int j = 0; j < columns; ++j)
                    row[j] = i < values.Rows() && j < values.Columns() ? CellAny(values(i, j))
                                                                       : Any(rtl::OUString());
                data[i] = row;
            }
            Reference<css::sheet::XCellRangeData>(range, UNO_QUERY_THROW)->setDataArray(data);
        });
    }
    CellTable Value() override {
        return Office->Call([document = Document, address = Address] {
            return RangeData(document->CellRange(address));
        });
    }
    void SetColumnWidth(double characters) override {
        // The spreadsheet's own limits; beyond them the call is refused.
        if (!(characters >= 0 && characters <= 255))
            throw OfficeError(QString("no column width %1").arg(characters));
        Office->Call([document = Document, address = Address, characters] {
            SetColumnWidths(*document, document->CellRange(address), characters);
        });
    }
    void SetFontSize(double points) override {
        if (!(points >= 1 && points <= 409))
            throw OfficeError(QString("no font size %1").arg(points));
        Set("CharHeight", Any(float(points)));
    }
    void SetHorizontalAlignment(int alignment) override {
        Set("HoriJustify", Any(Justify(alignment)));
    }
    void SetBorderWeight(BorderIndex border, int weight) override {
        Set("TableBorder2", Any(TableBorderOf(border, weight)));
    }
    void AutoFormat() override {
        Office->Call([office = Office, document = Document, address = Address] {
            AutoFormatRange(*office, *document, document->CellRange(address));
        });
    }
    void Copy() override {
        UnoClipboard copied = Office->Call([document = Document, address = Address] {
            const auto range = document->CellRange(address);
            const auto controller = document->Controller();
            Reference<css::view::XSelectionSupplier>(controller, UNO_QUERY_THROW)
                ->select(Any(range));
            UnoClipboard cells;
            cells.What = UnoClipboard::Kind::Cells;
            cells.Cells =
                Reference<css::datatransfer::XTransferableSupplier>(controller, UNO_QUERY_THROW)
                    ->getTransferable();
            if (!cells.Cells.is()) throw OfficeError("nothing copied");
            cells.CellValues = RangeData(range);
            cells.Heights = HeightBlocks(range, document->DefaultHeight());
            return cells;
        });
        *Clipboard = std::move(copied);
    }

private:
    // The range's properties are looked up once for each connection: the
    // border steps set five lines on one range in a row.
    void Set(const char* name, const Any& value) {
        Office->Call([document = Document, address = Address, found = Found, name, value] {
            if (!found->Properties.is() || found->Connection != document->Connections) {
                found->Properties = Properties(document->CellRange(address));
                found->Connection = document->Connections;
            }
            found->Properties->setPropertyValue(rtl::OUString::createFromAscii(name), value);
        });
    }
    // Touched on the office thread only.
    struct FoundRange {
        int Connection = 0; // the document's connection Properties was found on
        Reference<css::beans::XPropertySet> Properties;
    };
    std::shared_ptr<FoundRange> Found = std::make_shared<FoundRange>();

    std::shared_ptr<OfficeConnection> Office;
    std::shared_ptr<UnoClipboard> Clipboard;
    std::shared_ptr<CalcDocument> Document;
    QString Address;
};

class UnoSpreadsheet : public Spreadsheet {
public:
    // On the office thread.
    UnoSpreadsheet(std::shared_ptr<OfficeConnection> office,
                   std::shared_ptr<UnoClipboard> clipboard, const LibreOfficeOptions& options)
        : Office(std::move(office)), Clipboard(std::move(clipboard)),
          Document(std::make_shared<CalcDocument>()), ReadLimitMs(options.ReadLimitMs) {
        Document->Model = LoadNewDocument(*Office, "private:factory/scalc", false);
        Office->Call([office = Office, document = Document] {
            const auto controller = document->Model->getCurrentController();
            Reference<css::sheet::XSpreadsheetView> view(controller, UNO_QUERY);
            if (view.is()) document->Sheet = view->getActiveSheet();
            if (!document->Sheet.is()) {
                const Reference<css::container::XIndexAccess> sheets(
                    Reference<css::sheet::XSpreadsheetDocument>(document->Model, UNO_QUERY_THROW)
                        ->getSheets(),
                    UNO_QUERY_THROW);
                document->Sheet.set(sheets->getByIndex(0), UNO_QUERY_THROW);
            }
            document->Uid = RuntimeUid(document->Model);
            document->SheetName =
                Reference<css::container::XNamed>(document->Sheet, UNO_QUERY_THROW)->getName();
            office->Keep(document);
        });
    }

    // A workbook released while hidden is closed: nobody could see or reach
    // it again, and it would keep its cells, and the office, alive. Copied
    // cells outlive it.
    ~UnoSpreadsheet() override {
        try {
            Office->Call([document = Document, shown = Shown] {
                if (shown) return StopWatching(*document);
                Reference<css::util::XCloseable>(document->Model, UNO_QUERY_THROW)->close(true);
            });
        } catch (const OfficeError&) {
            // The office or the document is gone already, or the office is busy.
        }
    }

    void SetVisible(bool visible) override {
        Office->Call(
            [document = Document, visible] { ShowDocumentWindow(document->Model, visible); });
        Shown = visible;
    }
    void SetScreenUpdating(bool updating) override {
        Office->Call([document = Document, updating] {
            const auto& model = document->Model;
            if (!model.is()) throw OfficeError("the document is not reached");
            const bool locked = model->hasControllersLocked();
            if (updating && locked) model->unlockControllers();
            if (!updating && !locked) model->lockControllers();
        });
    }
    void WatchUserChanges() override {
        Office->Call([document = Document] {
            StopWatching(*document);
            auto changed = std::make_shared<std::atomic<bool>>(false);
            const Reference<css::util::XModifyListener> listener(new ChangeListener(changed));
            Reference<css::util::XModifyBroadcaster>(document->Model, UNO_QUERY_THROW)
                ->addModifyListener(listener);
            document->ChangeListener = listener;
            std::atomic_store(&document->UserChanged, changed);
        });
    }
    bool ChangedByUser() const override {
        const auto changed = std::atomic_load(&Document->UserChanged);
        return changed && changed->load();
    }
    Reference<css::frame::XModel> Model() const { return Document->Model; }

    std::unique_ptr<SheetRange> Range(const QString& address) override {
        return std::make_unique<UnoRange>(Office, Clipboard, Document, address);
    }
    CellTable RangeValue(const QString& address) override {
        return Office->Call(
            [document = Document, address] { return RangeData(document->CellRange(address)); },
            ReadLimitMs);
    }

private:
    static void StopWatching(CalcDocument& document) {
        const Reference<css::util::XModifyListener> listener(document.ChangeListener, UNO_QUERY);
        document.ChangeListener.clear();
        if (listener.is())
            Reference<css::util::XModifyBroadcaster>(document.Model, UNO_QUERY_THROW)
                ->removeModifyListener(listener);
    }

    std::shared_ptr<OfficeConnection> Office;
    std::shared_ptr<UnoClipboard> Clipboard;
    std::shared_ptr<CalcDocument> Document;
    int ReadLimitMs;
    bool Shown = true; // new documents open shown
};

} // namespace

void CalcDocument::LetGo() {
    Model.clear();
    Sheet.clear();
    Kept = {};
    ++Connections;
    ChangeListener.clear();
    if (const auto changed = std::atomic_load(&UserChanged)) changed->store(true);
}

void CalcDocument::FindAgain(const DocumentsByUid& documents) {
    const auto found = documents.find(Uid);
    if (found == documents.end()) return;
    Model = found->second;
    const auto sheets =
        Reference<css::sheet::XSpreadsheetDocument>(Model, UNO_QUERY_THROW)->getSheets();
    if (sheets->hasByName(SheetName))
        Sheet.set(sheets->getByName(SheetName), UNO_QUERY_THROW);
    else
        Sheet.set(Reference<css::container::XIndexAccess>(sheets, UNO_QUERY_THROW)->getByIndex(0),
                  UNO_QUERY_THROW);
}

std::unique_ptr<Spreadsheet> CreateUnoSpreadsheet(std::shared_ptr<OfficeConnection> office,
                                                  std::shared_ptr<UnoClipboard> clipboard,
                                                  const LibreOfficeOptions& options) {
    return std::make_unique<UnoSpreadsheet>(std::move(office), std::move(clipboard), options);
}

Reference<css::frame::XModel> DocumentOf(Spreadsheet& sheet) {
    const auto* uno = dynamic_cast<UnoSpreadsheet*>(&sheet);
    return uno ? uno->Model() : nullptr;
}

} // namespace kurvix
