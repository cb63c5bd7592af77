// The word-processor members on LibreOffice Writer. How each maps:
// - creation: the running office, with no document yet;
// - Application.Visible: the windows of the documents it added, and whether
//   later ones open visible;
// - Documents.Add: a new document from "private:factory/swriter";
// - PageSetup margins: LeftMargin, RightMargin and TopMargin (1/100 mm) of the
//   page style of the document's first paragraph;
// - Content.InsertAfter: text at the end of the body; a carriage return, a line
//   feed, or the pair of both, is one paragraph break;
// - range(start, end).Paste: the span counted in characters from the start of
//   the body (a paragraph break is one character); copied cells go in as a
//   table of their texts through the document's HTML import of their HTML
//   form (through the view's transferable when they offer none), the picture
//   as an inline picture at its screen size, scaled down to the text width
//   when it is wider.

#include "cell_html.h"
#include "uno_objects.h"

#include <algorithm>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/datatransfer/XTransferableSupplier.hpp>
#include <com/sun/star/document/XDocumentInsertable.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/io/SequenceInputStream.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <vector>

namespace kurvix {
namespace {

using css::uno::Any;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// The cells' HTML form, made lighter for the import, or none when they offer
// no HTML.
Sequence<sal_Int8> HtmlOf(const Reference<css::datatransfer::XTransferable>& cells) {
    Sequence<sal_Int8> bytes;
    if (!cells.is()) return bytes;
    for (const auto& flavor : cells->getTransferDataFlavors())
        if (flavor.MimeType.startsWith("text/html") && (cells->getTransferData(flavor) >>= bytes))
            break;
    if (!bytes.hasElements()) return bytes;
    const QByteArray html = WordTableHtml(QByteArray::fromRawData(
        reinterpret_cast<const char*>(bytes.getConstArray()), bytes.getLength()));
    return Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(html.constData()),
                              sal_Int32(html.size()));
}

Reference<css::text::XTextRange> Range(const Reference<css::text::XTextCursor>& cursor) {
    return Reference<css::text::XTextRange>(cursor.get());
}

// The documents of one word processor and what its calls share. Touched on
// the office thread only.
struct WriterDocuments : KeptDocument {
    bool Visible = false;
    // The document whose controllers a paste of cells left locked.
    Reference<css::frame::XModel> HeldLayout;
    std::vector<Reference<css::frame::XModel>> Documents;
    std::vector<rtl::OUString> Uids;
    Reference<css::frame::XModel> PageOwner; // the document Page belongs to
    Reference<css::beans::XPropertySet> Page;
    int HeldIndex = -1; // of the held layout's document while the connection is made anew

    void Add(const Reference<css::frame::XModel>& model) {
        Uids.push_back(RuntimeUid(model));
        Documents.push_back(model);
    }
    // The documents again after a reconnect; a layout held on one of them
    // is let go at the next call.
    void LetGo() override {
        HeldIndex = -1;
        for (std::size_t i = 0; i < Documents.size(); ++i)
            if (HeldLayout.is() && HeldLayout == Documents[i]) HeldIndex = int(i);
        HeldLayout.clear();
        PageOwner.clear();
        Page.clear();
        for (auto& document : Documents)
            document.clear();
    }
    void FindAgain(const DocumentsByUid& documents) override {
        for (std::size_t i = 0; i < Documents.size(); ++i) {
            const auto found = documents.find(Uids[i]);
            if (found == documents.end()) continue;
            Documents[i] = found->second;
            if (int(i) == HeldIndex) HeldLayout = found->second;
        }
        HeldIndex = -1;
    }

    // Lets the layout held since a paste of cells run.
    void ReleaseLayout() {
        if (!HeldLayout.is()) return;
        const auto model = std::move(HeldLayout);
        HeldLayout.clear();
        if (model->hasControllersLocked()) model->unlockControllers();
    }
    void ReleaseQuietly() noexcept {
        try {
            ReleaseLayout();
        } catch (const css::uno::Exception&) {
        }
    }

    const Reference<css::frame::XModel>& Active() const {
        if (Documents.empty()) throw OfficeError("no active document");
        if (!Documents.back().is()) throw OfficeError("the document is not reached");
        return Documents.back();
    }
    Reference<css::text::XText> Text() const {
        return Reference<css::text::XTextDocument>(Active(), UNO_QUERY_THROW)->getText();
    }
    // The page style of the active document's first paragraph, looked up once
    // for that document.
    Reference<css::beans::XPropertySet> PageStyle() {
        const auto& model = Active();
        if (PageOwner.is() && PageOwner == model && Page.is()) return Page;
        Page = LookUpPageStyle();
        PageOwner = model;
        return Page;
    }
    Reference<css::beans::XPropertySet> LookUpPageStyle() const {
        const auto cursor = Text()->createTextCursor();
        rtl::OUString name;
        Reference<css::beans::XPropertySet>(cursor, UNO_QUERY_THROW)
            ->getPropertyValue("PageStyleName") >>= name;
        const auto families =
            Reference<css::style::XStyleFamiliesSupplier>(Active(), UNO_QUERY_THROW)
                ->getStyleFamilies();
        const Reference<css::container::XNameAccess> pages(families->getByName("PageStyles"),
                                                           UNO_QUERY_THROW);
        return Reference<css::beans::XPropertySet>(pages->getByName(name), UNO_QUERY_THROW);
    }
    // The width between the page's left and right margins, in 1/100 mm.
    sal_Int32 TextWidth() {
        const auto page = PageStyle();
        sal_Int32 width = 0, left = 0, right = 0;
        page->getPropertyValue("Width") >>= width;
        page->getPropertyValue("LeftMargin") >>= left;
        page->getPropertyValue("RightMargin") >>= right;
        return width - left - right;
    }

    void InsertAfter(const QString& text) {
        const auto body = Text();
        const auto cursor = body->createTextCursor();
        cursor->gotoEnd(false);
        QString run;
        const auto flush = [&] {
            if (!run.isEmpty()) body->insertString(Range(cursor), ToOUString(run), false);
            run.clear();
        };
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] != '\r' && text[i] != '\n') {
                run += text[i];
                continue;
            }
            flush();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            body->insertControlCharacter(Range(cursor),
                                         css::text::ControlCharacter::PARAGRAPH_BREAK, false);
        }
        flush();
    }

    // The span's cursor, then what the office clipboard held put there.
    void PasteAt(OfficeConnection& office, const UnoClipboard& clipboard, int start, int end) {
        const auto body = Text();
        const auto cursor = body->createTextCursor();
        cursor->gotoStart(false);
        if (start > 0 && !cursor->goRight(sal_Int16(start), false))
            throw OfficeError("no such position in the document");
        if (end > start) cursor->goRight(sal_Int16(end - start), true);
        switch (clipboard.What) {
        case UnoClipboard::Kind::Picture:
            return PastePicture(office, clipboard, body, cursor);
        case UnoClipboard::Kind::Cells:
            return PasteCells(office, clipboard, cursor);
        case UnoClipboard::Kind::Empty:
            throw OfficeError("nothing to paste");
        }
    }

    void PastePicture(OfficeConnection& office, const UnoClipboard& clipboard,
                      const Reference<css::text::XText>& body,
                      const Reference<css::text::XTextCursor>& at) {
        const auto graphic = MakeGraphic(office, clipboard.Png);
        const Reference<css::lang::XMultiServiceFactory> factory(Active(), UNO_QUERY_THROW);
        const Reference<css::text::XTextContent> picture(
            factory->createInstance("com.sun.star.text.TextGraphicObject"), UNO_QUERY_THROW);
        const Reference<css::beans::XPropertySet> properties(picture, UNO_QUERY_THROW);
        properties->setPropertyValue("Graphic", Any(graphic));
        properties->setPropertyValue("AnchorType",
                                     Any(css::text::TextContentAnchorType_AS_CHARACTER));
        double width = PixelsToHmm(clipboard.Width);
        double height = PixelsToHmm(clipboard.Height);
        const double room = TextWidth();
        if (room > 0 && width > room) {
            height *= room / width;
            width = room;
        }
        properties->setPropertyValue("Size",
                                     Any(css::awt::Size(sal_Int32(width), sal_Int32(height))));
        body->insertTextContent(Range(at), picture, true);
    }

    // The cells' HTML goes in through the document, not through the view: a
    // paste into the view lays out the pages as the table grows, and again
    // when the picture goes in before it. Here the controllers stay locked
    // until the next call, so that the picture the export pastes next goes in
    // first and the pages are laid out once, in half the time.
    //
    // The import changes a few texts (it joins blanks and drops leading and
    // trailing ones): the cells of rows that hold a text take the copied
    // texts again where they differ. Cells of a height other than the sheet's
    // default take the copied height where the import gave them another; the
    // others keep the document's.
    void PasteCells(OfficeConnection& office, const UnoClipboard& clipboard,
                    const Reference<css::text::XTextCursor>& at) {
        const auto& cells = clipboard.Cells;
        const auto html = HtmlOf(cells);
        if (!html.hasElements()) return PasteThroughView(cells, at);
        const auto& model = Active();
        const auto controller = model->getCurrentController();
        if (!controller.is()) throw OfficeError("the document is closed");
        // The view's cursor stands where the table goes in and would end up
        // after it: placing it there makes every layout of the view lay out
        // the whole table first. At the start of the document the view lays
        // out only the pages it shows, and the document opens at its start.
        const Reference<css::text::XTextViewCursorSupplier> view(controller, UNO_QUERY);
        if (view.is()) view->getViewCursor()->gotoStart(false);
        Sequence<css::beans::PropertyValue> source(2);
        source[0].Name = "InputStream";
        source[0].Value <<=
            css::io::SequenceInputStream::createStreamFromSequence(office.Context(), html);
        source[1].Name = "FilterName";
        source[1].Value <<= rtl::OUString("HTML (StarWriter)");
        model->lockControllers();
        HeldLayout = model;
        at->setString(rtl::OUString());
        const Reference<css::container::XNameAccess> tables(
            Reference<css::text::XTextTablesSupplier>(model, UNO_QUERY_THROW)->getTextTables(),
            UNO_QUERY_THROW);
        const auto before = tables->getElementNames();
        Reference<css::document::XDocumentInsertable>(at, UNO_QUERY_THROW)
            ->insertDocumentFromURL(rtl::OUString(), source);
        for (const auto& name : tables->getElementNames())
            if (std::find(before.begin(), before.end(), name) == before.end())
                return MendTable(
                    Reference<css::text::XTextTable>(tables->getByName(name), UNO_QUERY_THROW),
                    clipboard);
    }

    // The texts of a row's first cells as the table holds them, in one call;
    // none when the row cannot be read so (its cells are then read one by one).
    static Sequence<Any> RowTexts(const Reference<css::table::XCellRange>& range, int row,
                                  int columns) {
        try {
            const Reference<css::sheet::XCellRangeData> cells(
                range->getCellRangeByName(CellName(row, 0) + ":" + CellName(row, columns - 1)),
                UNO_QUERY_THROW);
            const auto data = cells->getDataArray();
            if (data.getLength() == 1) return data[0];
        } catch (const css::uno::RuntimeException&) {
        }
        return {};
    }

    static rtl::OUString CellName(int row, int column) {
        return ToOUString(QString(QChar(char16_t(u'A' + column))) + QString::number(row + 1));
    }

    static void MendTable(const Reference<css::text::XTextTable>& table,
                          const UnoClipboard& clipboard) {
        const CellTable& values = clipboard.CellValues;
        if (values.Columns() > 26) return; // beyond single letters: no names to mend by
        const Reference<css::table::XCellRange> range(table, UNO_QUERY_THROW);
        for (int i = 0; i < values.Rows(); ++i) {
            bool texts = false;
            for (int j = 0; j < values.Columns() && !texts; ++j)
                texts = values(i, j).typeId() == QMetaType::QString;
            if (!texts) continue;
            const auto imported = RowTexts(range, i, values.Columns());
            for (int j = 0; j < values.Columns(); ++j) {
                const QVariant& value = values(i, j);
                if (value.isValid() && value.typeId() != QMetaType::QString) continue;
                const rtl::OUString text = ToOUString(value.toString());
                rtl::OUString read;
                if (j < imported.getLength() && (imported[j] >>= read) && read == text) continue;
                const Reference<css::text::XText> cell(table->getCellByName(CellName(i, j)),
                                                       UNO_QUERY);
                if (!cell.is()) continue;
                if (cell->getString() != text) cell->setString(text);
            }
        }
        // Blocks of the same height have the same form in the HTML, and the
        // import gives them all the same height: one of them is read.
        std::vector<float> imported;
        for (const auto& block : clipboard.Heights) {
            if (block.Points <= 0 || block.Right >= 26) continue;
            if (std::find(imported.begin(), imported.end(), block.Points) != imported.end())
                continue;
            // A height set on a block of the table costs in proportion to its
            // cells: only one the import did not give is set.
            float height = 0;
            const Reference<css::text::XText> first(
                table->getCellByName(CellName(block.Top, block.Left)), UNO_QUERY_THROW);
            Reference<css::beans::XPropertySet>(first->createTextCursor(), UNO_QUERY_THROW)
                ->getPropertyValue("CharHeight") >>= height;
            if (height == block.Points) {
                imported.push_back(height);
                continue;
            }
            const auto part = range->getCellRangeByName(CellName(block.Top, block.Left) + ":" +
                                                        CellName(block.Bottom, block.Right));
            Reference<css::beans::XPropertySet>(part, UNO_QUERY_THROW)
                ->setPropertyValue("CharHeight", Any(block.Points));
        }
    }
    void PasteThroughView(const Reference<css::datatransfer::XTransferable>& cells,
                          const Reference<css::text::XTextCursor>& at) {
        const auto controller = Active()->getCurrentController();
        if (!controller.is()) throw OfficeError("the document is closed");
        Reference<css::view::XSelectionSupplier>(controller, UNO_QUERY_THROW)->select(Any(at));
        Reference<css::datatransfer::XTransferableSupplier>(controller, UNO_QUERY_THROW)
            ->insertTransferable(TableTransferable(cells));
    }
};

// Every member hands its office calls to the office thread with copies of
// what they use, since a call the office is slow to answer goes on after the
// member has given up on it.
class UnoWordProcessor : public WordProcessor {
public:
    UnoWordProcessor(std::shared_ptr<OfficeConnection> office,
                     std::shared_ptr<UnoClipboard> clipboard, const LibreOfficeOptions& options)
        : Office(std::move(office)), Clipboard(std::move(clipboard)),
          LoadLimitMs(options.LoadLimitMs) {
        Office->Keep(State); // made on the office thread
    }
    ~UnoWordProcessor() override {
        try {
            Office->Call([state = State] { state->ReleaseLayout(); });
        } catch (const OfficeError&) {
            // The office or the document is gone, or the office is busy.
        }
    }

    void SetVisible(bool visible) override {
        Office->Call([state = State, visible] {
            state->ReleaseLayout();
            state->Visible = visible;
            for (const auto& document : state->Documents)
                ShowDocumentWindow(document, visible);
        });
    }
    void AddDocument() override {
        Office->Call(
            [office = Office, state = State] {
                state->ReleaseLayout();
                state->Add(LoadNewDocument(*office, "private:factory/swriter", !state->Visible));
            },
            LoadLimitMs);
    }
    void SetMargin(PageMargin margin, double points) override {
        static constexpr const char* Names[] = {"LeftMargin", "RightMargin", "TopMargin"};
        Office->Call([state = State, margin, points] {
            state->ReleaseLayout();
            state->PageStyle()->setPropertyValue(rtl::OUString::createFromAscii(Names[int(margin)]),
                                                 Any(sal_Int32(PointsToHmm(points))));
        });
    }
    void InsertAfter(const QString& text) override {
        Office->Call([state = State, text] {
            state->ReleaseLayout();
            state->InsertAfter(text);
        });
    }
    void Paste(int start, int end) override {
        // The cursor moves by 16-bit steps; no document of an export is that long.
        if (start < 0 || end < start || end > 32767)
            throw OfficeError(QString("no character span %1, %2").arg(start).arg(end));
        Office->Call([office = Office, state = State, clipboard = *Clipboard, start, end] {
            // A picture goes in while the layout held since the cells is still
            // held; a failed paste lets it go at once.
            const bool cells = clipboard.What == UnoClipboard::Kind::Cells;
            if (cells) state->ReleaseLayout();
            try {
                state->PasteAt(*office, clipboard, start, end);
            } catch (...) {
                state->ReleaseQuietly();
                throw;
            }
            if (!cells) state->ReleaseLayout();
        });
    }

    // For inspection, once the calls have ended.
    Reference<css::frame::XModel> Model() const {
        return State->Documents.empty() ? nullptr : State->Documents.back();
    }

private:
    std::shared_ptr<OfficeConnection> Office;
    std::shared_ptr<UnoClipboard> Clipboard;
    int LoadLimitMs;
    std::shared_ptr<WriterDocuments> State = std::make_shared<WriterDocuments>();
};

} // namespace

std::unique_ptr<WordProcessor> CreateUnoWordProcessor(std::shared_ptr<OfficeConnection> office,
                                                      std::shared_ptr<UnoClipboard> clipboard,
                                                      const LibreOfficeOptions& options) {
    return std::make_unique<UnoWordProcessor>(std::move(office), std::move(clipboard), options);
}

Reference<css::frame::XModel> DocumentOf(WordProcessor& word) {
    const auto* uno = dynamic_cast<UnoWordProcessor*>(&word);
    return uno ? uno->Model() : nullptr;
}

} // namespace kurvix
