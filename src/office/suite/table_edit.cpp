#include "table_edit.h"

#include "items.h"
#include "numbers.h"

#include <vector>

namespace kurvix {
namespace {

constexpr int EditColumnWidth = 12;

QString NumberCellText(double value, QChar decimalSeparator) {
    const QString separator = decimalSeparator == u',' ? QStringLiteral(",") : QStringLiteral(".");
    return WithDecimalSeparator(GeneralNumberText(value), separator);
}

// An empty cell or an empty text; a number never is.
bool IsEmptyCell(const QVariant& cell) {
    return !cell.isValid() || (cell.typeId() == QMetaType::QString && cell.toString().isEmpty());
}

QChar DecimalSeparator(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    return point.size() == 1 ? point[0] : QChar(u'.');
}

// The grid's texts as numbers for the sheet, in ExcelBuffer rows 0 .. MaxPoints - 1.
CellTable FillExcelBuffer(ProgramState& state) {
    ExcelBufferArray& buffer = state.ExcelBuffer;
    CellTable table(MaxPoints, 2);
    for (int j = 1; j <= MaxPoints; ++j)
        for (int column = 0; column < 2; ++column) {
            const QStringView text = TrimSpaces(state.Grid.Cell(j, column));
            buffer(j - 1, column) =
                text.isEmpty() ? QVariant(QString()) : QVariant(ValReading(text));
            table(j - 1, column) = buffer(j - 1, column);
        }
    return table;
}

// One try of the open command; throws OfficeError at the first failing step.
void TryOpenEditLink(ProgramState& state, OfficeObjects& office) {
    if (!office.Suite) throw OfficeError("cannot create: no office suite");
    office.EditSheet = office.Suite->CreateSpreadsheet();
    office.EditSheet->SetVisible(true);
    const CellTable values = FillExcelBuffer(state);
    office.EditSheet->Range(EditRangeAddress())->SetValue(values);
    office.EditSheet->Range(EditRangeAddress())->SetColumnWidth(EditColumnWidth);
    state.Controls.Timer1 = true;
}

// The sheet's rows that are not wholly empty, packed upwards, as the grid's texts.
std::vector<GridPoint> SheetPoints(const CellTable& readBack, QChar decimalSeparator) {
    std::vector<GridPoint> rows;
    for (int j = 0; j < MaxPoints; ++j) {
        const QVariant& x = readBack(j, 0);
        const QVariant& y = readBack(j, 1);
        if (IsEmptyCell(x) && IsEmptyCell(y)) continue;
        rows.emplace_back(CellValueText(x, decimalSeparator), CellValueText(y, decimalSeparator));
    }
    return rows;
}

} // namespace

QString EditRangeAddress() {
    return QStringLiteral("A1:B") + QString::number(MaxPoints);
}

QString CellValueText(const QVariant& cell, QChar decimalSeparator) {
    QString text;
    switch (cell.typeId()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        text = NumberCellText(cell.toDouble(), decimalSeparator);
        break;
    default:
        text = cell.toString();
    }
    return ReadBackText(std::move(text));
}

void OpenEditLink(ProgramState& state, OfficeObjects& office) {
    try {
        TryOpenEditLink(state, office);
    } catch (const OfficeError&) {
        TryOpenEditLink(state, office);
    }
}

void PollEditSheet(ProgramState& state, OfficeObjects& office, const QLocale& locale) {
    state.Controls.Timer1 = false;
    try {
        if (!office.EditSheet) throw OfficeError("no sheet is being edited");
        const CellTable readBack = office.EditSheet->RangeValue(EditRangeAddress());
        if (readBack.Rows() != MaxPoints || readBack.Columns() != 2)
            throw OfficeError("the sheet range came back with another size");
        ReplaceShownPoints(state, SheetPoints(readBack, DecimalSeparator(locale)));
    } catch (const OfficeError&) {
        state.Controls.Timer1 = true;
        throw;
    }
    state.Controls.Timer1 = true;
}

void EndEditLink(ProgramState& state, OfficeObjects& office) {
    if (!office.EditSheet) return;
    try {
        office.EditSheet->SetVisible(false);
    } catch (const OfficeError&) {
        return;
    }
    office.EditSheet.reset();
    state.Controls.Timer1 = false;
}

} // namespace kurvix
