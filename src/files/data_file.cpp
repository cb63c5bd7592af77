#include "data_file.h"

#include "all_curves_file.h"
#include "cp1251.h"
#include "curve_file.h"
#include "curve_switching.h"
#include "items.h"
#include "numbers.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>
#include <optional>

namespace kurvix {
namespace {

// Whether the commas of a line belong to its numbers: a tab or a ";" separates
// its cells, or only blanks do and every comma stands between two digits
// ("1,5 2,5"). Otherwise a comma separates, as in "1.5,2.5" and "1, 2".
bool CommaIsDecimal(QStringView line) {
    bool comma = false, commaApart = false;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line[i];
        if (c == u'\t' || c == u';') return true;
        if (c == u',') {
            comma = true;
            commaApart = commaApart || i == 0 || i + 1 == n || !IsDigit(line[i - 1].unicode()) ||
                         !IsDigit(line[i + 1].unicode());
        }
    }
    return !comma || (!commaApart && line.trimmed().contains(u' '));
}

// A position in one line of a data file, for splitting it into cells.
struct CellCursor {
    QStringView Line;
    bool CommaSeparates;
    qsizetype Pos = 0;

    bool AtEnd() const { return Pos >= Line.size(); }
    // A separator that ends a cell by itself, unlike blanks.
    bool IsHard(QChar c) const { return c == u'\t' || c == u';' || (CommaSeparates && c == u','); }
    bool EndsCell(QChar c) const { return c == u' ' || IsHard(c); }
    void SkipBlanks() {
        while (!AtEnd() && Line[Pos] == u' ')
            ++Pos;
    }
};

// A cell without quotes: the text up to its end.
inline QStringView BareCell(CellCursor& in) {
    const qsizetype start = in.Pos;
    while (!in.AtEnd() && !in.EndsCell(in.Line[in.Pos]))
        ++in.Pos;
    return in.Line.sliced(start, in.Pos - start);
}

// The text of a quoted cell that is more than its quotes, the cursor past the
// opening quote: "" stands for a quote, and what follows the closing quote up
// to the cell's end is part of the text.
QString QuotedCellText(CellCursor& in) {
    QString text;
    for (const qsizetype n = in.Line.size(); in.Pos < n; ++in.Pos) {
        const QChar c = in.Line[in.Pos];
        if (c != u'"') {
            text += c;
        } else if (in.Pos + 1 < n && in.Line[in.Pos + 1] == u'"') {
            text += c;
            ++in.Pos;
        } else {
            ++in.Pos;
            break;
        }
    }
    text += BareCell(in);
    return text;
}

// A cell that starts with a quote, the cursor on it. Mostly the quotes hold the
// whole cell, which is then a view of the line; any other cell's text is made
// in `quoted`.
QStringView QuotedCell(CellCursor& in, std::vector<QString>& quoted) {
    const QStringView line = in.Line;
    const qsizetype open = ++in.Pos;
    qsizetype close = open;
    while (close < line.size() && line[close] != u'"')
        ++close;
    if (close < line.size() && (close + 1 == line.size() || in.EndsCell(line[close + 1]))) {
        in.Pos = close + 1;
        return line.sliced(open, close - open);
    }
    quoted.push_back(QuotedCellText(in));
    return quoted.back();
}

// Up to `limit` cells of a line. Blanks around a cell are dropped; a run of
// blanks separates, and so does each tab, ";" and, where commaSeparates, ",".
// A cell is a view of the line, or of `quoted` for a quoted cell holding "".
void SplitCells(QStringView line, bool commaSeparates, int limit, std::vector<QStringView>& cells,
                std::vector<QString>& quoted) {
    cells.clear();
    quoted.clear();
    quoted.reserve(limit); // the views of its texts must stay where they are
    CellCursor in{line, commaSeparates};
    while (int(cells.size()) < limit) {
        in.SkipBlanks();
        if (in.AtEnd()) break;
        cells.push_back(line[in.Pos] == u'"' ? QuotedCell(in, quoted) : BareCell(in));
        in.SkipBlanks();
        if (!in.AtEnd() && in.IsHard(line[in.Pos])) ++in.Pos;
    }
}

// The grid text of a number cell, or nothing for any other cell. A cell
// without a comma is its own read-back text, but for blanks around it.
std::optional<QString> NumberCell(QStringView cell) {
    const QString readBack = cell.contains(u',') ? ReadBackText(cell.toString()) : QString();
    if (!readBack.isNull()) cell = readBack;
    cell = cell.trimmed();
    const std::optional<DecimalShape> shape = DecimalNumberShape(cell);
    if (!shape) return std::nullopt;
    // Only an exponent can go beyond the range of a double; more than 15
    // significant digits are given in their general form.
    if (shape->Exponent || shape->SignificantDigits > 15) {
        const double value = ValReading(cell);
        if (!std::isfinite(value)) return std::nullopt;
        if (shape->SignificantDigits > 15) return GeneralNumberText(value);
    }
    return cell.size() == readBack.size() ? readBack : cell.toString();
}

bool IsSkippedLine(QStringView line) {
    for (const QChar c : line) {
        if (c == u' ' || c == u'\t') continue;
        return c == u'#';
    }
    return true;
}

// The text of a readable file, read as a data file whatever its name, or nothing.
std::optional<QString> ReadDataFile(const QString& path) {
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return DecodeDataFile(*bytes);
}

// The lines of a text one after another. LF ends a line, and so does a CR,
// alone or before the LF. The next LF is looked for again only once it is
// passed, so CR-only text stays linear.
class LineReader {
public:
    explicit LineReader(QStringView text) : Text(text) {}

    bool AtEnd() const { return Pos >= Text.size(); }
    QStringView Next() {
        if (Lf < Pos) {
            Lf = Text.indexOf(u'\n', Pos);
            if (Lf < 0) Lf = Text.size();
        }
        qsizetype end = Lf;
        qsizetype next = end + 1;
        if (const qsizetype cr = Text.sliced(Pos, end - Pos).indexOf(u'\r'); cr >= 0) {
            next = Pos + cr + 1 == end ? end + 1 : Pos + cr + 1;
            end = Pos + cr;
        }
        const QStringView line = Text.sliced(Pos, end - Pos);
        Pos = next;
        return line;
    }

private:
    QStringView Text;
    qsizetype Pos = 0;
    qsizetype Lf = -1;
};

// The names of a header line: its cells after the first, as the name box keeps them.
QStringList HeaderNames(const std::vector<QStringView>& cells) {
    QStringList names;
    for (std::size_t c = 1; c < cells.size(); ++c)
        names << FilterTypedText(cells[c]).trimmed();
    return names;
}

// A row whose X cell holds the number x: each number cell after it becomes a
// point of its curve, unless that curve is full. Gives how many curves it filled.
int AddRow(DataTable& table, const QString& x, const std::vector<QStringView>& cells) {
    if (table.Curves.size() < cells.size() - 1) table.Curves.resize(cells.size() - 1);
    int filled = 0;
    for (std::size_t c = 1; c < cells.size(); ++c) {
        std::vector<GridPoint>& points = table.Curves[c - 1];
        if (points.size() >= MaxPoints) continue;
        if (std::optional<QString> y = NumberCell(cells[c])) {
            points.emplace_back(x, std::move(*y));
            if (points.size() == MaxPoints) ++filled;
        }
    }
    return filled;
}

DataTable ReadTable(QStringView text, int curves) {
    DataTable table;
    bool headerDone = false;
    int full = 0; // curve columns holding MaxPoints points
    std::vector<QStringView> cells;
    std::vector<QString> quoted;
    for (LineReader lines(text); !lines.AtEnd() && full < curves;) {
        const QStringView line = lines.Next();
        if (IsSkippedLine(line)) continue;
        SplitCells(line, !CommaIsDecimal(line), curves + 1, cells, quoted);
        const std::optional<QString> x = NumberCell(cells[0]);
        if (!x && !headerDone) table.Names = HeaderNames(cells);
        headerDone = true;
        if (x) full += AddRow(table, *x, cells);
    }
    return table;
}

} // namespace

DataTable ReadDataTable(QStringView text) {
    return ReadTable(text, CurveCount);
}

QString DecodeDataFile(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) return DecodeCp1251(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

FileType FileTypeOf(const QString& path) {
    const QString type = QFileInfo(path).suffix().toLower();
    if (type == u"cva") return FileType::AllCurves;
    if (type == u"cvo") return FileType::OneCurve;
    if (type == u"csv" || type == u"tsv" || type == u"txt" || type == u"dat") return FileType::Data;
    return FileType::Other;
}

bool PastePoints(ProgramState& state, QStringView text) {
    // Only the first curve column is wanted: the reading stops at its last point.
    const DataTable table = ReadTable(text, 1);
    if (table.Curves.empty() || table.Curves[0].empty()) return false;
    ReplaceShownPoints(state, table.Curves[0]);
    return true;
}

namespace {

// The loads of a file whose type is known: the name is not looked at again.

FileResult LoadPointsOf(ProgramState& state, const QString& path) {
    const std::optional<QString> text = ReadDataFile(path);
    if (!text) return FileResult::CannotOpen;
    if (!PastePoints(state, *text)) return FileResult::Damaged;
    RememberFile(state.LoadedFiles, path);
    return FileResult::Done;
}

FileResult LoadTableOf(ProgramState& state, const QString& path) {
    const std::optional<QString> text = ReadDataFile(path);
    if (!text) return FileResult::CannotOpen;
    DataTable table = ReadDataTable(*text);
    bool anyPoint = false;
    for (const std::vector<GridPoint>& points : table.Curves)
        anyPoint = anyPoint || !points.empty();
    if (!anyPoint) return FileResult::Damaged;

    for (int k = 1; k <= int(table.Curves.size()); ++k) {
        std::vector<GridPoint>& points = table.Curves[k - 1];
        for (int i = 1; i <= int(points.size()); ++i) {
            state.Table(k, ColX, i) = std::move(points[i - 1].first);
            state.Table(k, ColY, i) = std::move(points[i - 1].second);
        }
        state.Table(k, ColX, RowPointCount) = NumberText(double(points.size()));
        if (k <= table.Names.size() && !table.Names[k - 1].isEmpty())
            state.Table(k, ColX, RowName) = table.Names[k - 1];
    }
    ClearGridRows(state.Grid, MaxPoints);
    state.CurrentCurve = 1;
    ShowCurve(state);
    RememberFile(state.LoadedFiles, path);
    return FileResult::Done;
}

FileResult LoadCurveOf(ProgramState& state, const QString& path, FileType type) {
    switch (type) {
    case FileType::AllCurves:
        return LoadAllCurvesFile(state, path);
    case FileType::OneCurve:
        return LoadCurveFile(state, path);
    case FileType::Data:
    case FileType::Other:
        break;
    }
    return FileResult::NotACurveFile;
}

} // namespace

FileResult LoadDataPoints(ProgramState& state, const QString& path) {
    if (FileTypeOf(path) != FileType::Data) return FileResult::CannotOpen;
    return LoadPointsOf(state, path);
}

FileResult LoadDataTableFile(ProgramState& state, const QString& path) {
    if (FileTypeOf(path) != FileType::Data) return FileResult::CannotOpen;
    return LoadTableOf(state, path);
}

FileResult LoadCurveFileOfType(ProgramState& state, const QString& path) {
    return LoadCurveOf(state, path, FileTypeOf(path));
}

FileResult LoadFileOfType(ProgramState& state, const QString& path, FileType type) {
    return type == FileType::Data ? LoadTableOf(state, path) : LoadCurveOf(state, path, type);
}

bool IsDroppableFileName(const QString& path) {
    return FileTypeOf(path) != FileType::Other;
}

FileResult OpenDroppedFile(ProgramState& state, const QString& path) {
    const FileType type = FileTypeOf(path);
    if (type == FileType::Data) return LoadPointsOf(state, path);
    if (type == FileType::Other) return FileResult::CannotOpen;
    return LoadCurveOf(state, path, type);
}

} // namespace kurvix
