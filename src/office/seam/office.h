#pragma once

// The automation members of the spreadsheet and the word processor that the
// exports and the table-editing link call, as our own interface. Nothing here
// names an office suite's types: LibreOffice over UNO and the tests' recording
// fake both implement it.
//
// Every call may fail (the office is missing, has died or hangs, or the user
// closed the document); a failure throws OfficeError. The callers turn it into
// their silent endings.

#include <QImage>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kurvix {

// A refused or failed office call.
class OfficeError : public std::runtime_error {
public:
    explicit OfficeError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// A block of cell values, rows and columns counted from 0. Each entry is a
// number (a double), a text (a QString) or empty (an invalid QVariant).
class CellTable {
public:
    CellTable() = default;
    CellTable(int rows, int columns)
        : RowTotal(rows), ColumnTotal(columns), Values(std::size_t(rows) * columns) {}

    int Rows() const { return RowTotal; }
    int Columns() const { return ColumnTotal; }
    QVariant& operator()(int row, int column) { return Values[Index(row, column)]; }
    const QVariant& operator()(int row, int column) const { return Values[Index(row, column)]; }
    bool operator==(const CellTable&) const = default;

private:
    std::size_t Index(int row, int column) const {
        if (row < 0 || row >= RowTotal || column < 0 || column >= ColumnTotal)
            throw std::out_of_range("cell outside the table");
        return std::size_t(row) * ColumnTotal + column;
    }
    int RowTotal = 0;
    int ColumnTotal = 0;
    std::vector<QVariant> Values;
};

// Borders(n): the index numbers of the spreadsheet's border collection.
enum class BorderIndex {
    LeftEdge = 7,
    TopEdge = 8,
    BottomEdge = 9,
    RightEdge = 10,
    InsideVertical = 11,
    InsideHorizontal = 12
};

// Border weights: 1 hairline, 2 thin, -4138 medium, 4 thick.
inline constexpr int BorderWeightThin = 2;
// HorizontalAlignment: 1 general, 2 left, 3 centre, 4 right (and the
// spreadsheet's other codes -4131 left, -4108 centre, -4152 right).
inline constexpr int AlignmentCentre = 3;

// Application.range(address) of a spreadsheet: one cell ("A3") or a block of
// the active sheet given by its corner cells ("A34:B35").
class SheetRange {
public:
    virtual ~SheetRange() = default;
    // Pastes what the office clipboard holds (the graph picture, or copied
    // cells) with its top-left corner at the range's top-left cell.
    virtual void PasteSpecial() = 0;
    // value := table; each cell takes the entry at its offset from the range's
    // top-left cell; entries outside the table leave their cells empty.
    virtual void SetValue(const CellTable& values) = 0;
    // value, read: the range's cells, one entry per cell.
    virtual CellTable Value() = 0;
    // Columns.ColumnWidth := characters of the default font's digit.
    virtual void SetColumnWidth(double characters) = 0;
    // Font.Size := points.
    virtual void SetFontSize(double points) = 0;
    virtual void SetHorizontalAlignment(int alignment) = 0;
    // Borders(border).Weight := weight.
    virtual void SetBorderWeight(BorderIndex border, int weight) = 0;
    // autoformat: the spreadsheet's default table format.
    virtual void AutoFormat() = 0;
    // Copy: the cells go to the office clipboard.
    virtual void Copy() = 0;
};

// A workbook object: a new workbook created in a new or running office.
class Spreadsheet {
public:
    virtual ~Spreadsheet() = default;
    virtual void SetVisible(bool visible) = 0;         // Application.Visible
    virtual void SetScreenUpdating(bool updating) = 0; // Application.screenupdating
    virtual std::unique_ptr<SheetRange> Range(const QString& address) = 0;
    // Application.range(address).value, read: what Range(address)->Value()
    // gives, in one office call. The editing link reads this way once a
    // second on the window's thread, so an office may cut it off sooner than
    // other calls when it does not answer.
    virtual CellTable RangeValue(const QString& address) { return Range(address)->Value(); }
    // The export has written its last: from now on each change to the
    // workbook (typing, formatting, anything) is the user's.
    virtual void WatchUserChanges() {}
    // Whether the user changed the workbook since WatchUserChanges; a
    // workbook whose changes could not be watched all the time counts as
    // changed. Not an office call: it never fails.
    virtual bool ChangedByUser() const { return false; }
};

// Which margin of ActiveDocument.PageSetup.
enum class PageMargin { Left, Right, Top };

// A word-processor object; its documents are added with AddDocument.
class WordProcessor {
public:
    virtual ~WordProcessor() = default;
    virtual void SetVisible(bool visible) = 0; // Application.Visible
    virtual void AddDocument() = 0;            // Documents.Add; the new one is active
    // ActiveDocument.PageSetup.LeftMargin, rightMargin or TopMargin := points.
    virtual void SetMargin(PageMargin margin, double points) = 0;
    // ActiveDocument.Content.InsertAfter(text). A carriage return, a line feed
    // or the pair of both ends a paragraph.
    virtual void InsertAfter(const QString& text) = 0;
    // ActiveDocument.range(start, end).Paste: the office clipboard's cells
    // become a table, its picture an inline picture, at that character span.
    virtual void Paste(int start, int end) = 0;
};

// What creates the office objects, and the clipboard that carries pictures and
// copied cells between them.
class OfficeSuite {
public:
    virtual ~OfficeSuite() = default;
    // CreateObject("excel.sheet") and CreateObject("word.application.8").
    virtual std::unique_ptr<Spreadsheet> CreateSpreadsheet() = 0;
    virtual std::unique_ptr<WordProcessor> CreateWordProcessor() = 0;
    // The picture that a later PasteSpecial or Paste puts into a document:
    // the image and its size in screen pixels (at 96 per inch).
    virtual void SetClipboardPicture(const QImage& picture, int width, int height) = 0;
    // The program is ending: from now on a call the office does not answer
    // almost at once fails, so that the program ends without waiting for it.
    virtual void ProgramEnding() {}
    // The program ends: an office it started that holds no document the user
    // can see is ended; one showing anything to the user stays.
    virtual void EndWhenUnseen() {}
};

} // namespace kurvix
