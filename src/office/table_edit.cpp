#include "table_edit.h"

#include "items.h"
#include "numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kurvix {
namespace {

constexpr int EditColumnWidth = 12;

QStringView TrimBlanks(QStringView text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.sliced(start, end - start);
}

// The general form of a number with up to 15 significant digits, "." as its
// point and no leading blank: the layout of NumberText (exponents from 15 up
// and below -5 as "1.5E+20"), built from the rounded digits in one pass.
QString GeneralNumberText(double value) {
    if (!std::isfinite(value)) return NumberText(value).trimmed();
    if (value == 0) return QStringLiteral("0");
    char buffer[32]; // d.dddddddddddddde+dd
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                          std::chars_format::scientific, 14)
                                .ptr;
    const char* const e = std::find(static_cast<const char*>(buffer), end, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    char digits[16];
    int n = 0;
    digits[n++] = buffer[0];
    for (const char* p = buffer + 2; p < e; ++p)
        digits[n++] = *p;
    while (n > 1 && digits[n - 1] == '0')
        --n;

    char16_t out[40];
    int k = 0;
    const auto put = [&](char c) { out[k++] = char16_t(c); };
    const auto putDigits = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            put(i < n ? digits[i] : '0');
    };
    if (value < 0) put('-');
    if (exponent >= 15 || exponent < -5) {
        put(digits[0]);
        if (n > 1) put('.');
        putDigits(1, n);
        put('E');
        put(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) put('0');
        char power[8];
        const char* const powerEnd = std::to_chars(power, power + sizeof power, magnitude).ptr;
        for (const char* p = power; p < powerEnd; ++p)
            put(*p);
    } else if (exponent < 0) {
        put('0');
        put('.');
        for (int i = 1; i < -exponent; ++i)
            put('0');
        putDigits(0, n);
    } else {
        putDigits(0, exponent + 1);
        if (n > exponent + 1) put('.');
        putDigits(exponent + 1, n);
    }
    return QString(reinterpret_cast<const QChar*>(out), k);
}

QString NumberCellText(double value, QChar decimalSeparator) {
    QString text = GeneralNumberText(value);
    if (decimalSeparator == u',') text.replace(u'.', u',');
    return text;
}

// Every character a curve file cannot hold becomes "?"; a surrogate pair, one
// character of the user's, becomes one "?".
QString SavableText(QString text) {
    if (IsSavableText(text)) return text;
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsSavableText(QStringView(&c, 1))) {
            kept.append(c);
            continue;
        }
        kept.append(u'?');
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    }
    return kept;
}

// An empty cell or an empty text; a number never is.
bool IsEmptyCell(const QVariant& cell) {
    // The type test keeps a number 0 a filled cell. A text of blanks counts as filled too, as
    // trimming comes only in CellValueText.
    return !cell.isValid() || (cell.typeId() == QMetaType::QString && cell.toString().isEmpty());
}

QChar DecimalSeparator(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    // A separator longer than one QChar falls back to the point, which leaves number texts
    // unchanged.
    return point.size() == 1 ? point[0] : QChar(u'.');
}

// The grid's texts as numbers for the sheet, in ExcelBuffer rows 0 .. MaxPoints - 1.
CellTable FillExcelBuffer(ProgramState& state) {
    ExcelBufferArray& buffer = state.ExcelBuffer;
    CellTable table(MaxPoints, 2);
    for (int j = 1; j <= MaxPoints; ++j)
        for (int column = 0; column < 2; ++column) {
            const QStringView text = TrimBlanks(state.Grid.Cell(j, column));
            buffer(j - 1, column) =
                text.isEmpty() ? QVariant(QString()) : QVariant(ValReading(text));
            table(j - 1, column) = buffer(j - 1, column);
        }
    return table;
}

// One try of the open command; throws OfficeError at the first failing step.
void TryOpenEditLink(ProgramState& state, OfficeObjects& office) {
    if (!office.Suite) throw OfficeError("cannot create: no office suite");
    // If creation throws, the assignment never happens and the earlier sheet stays held.
    office.EditSheet = office.Suite->CreateSpreadsheet();
    office.EditSheet->SetVisible(true);
    const CellTable values = FillExcelBuffer(state);
    office.EditSheet->Range(EditRangeAddress())->SetValue(values);
    office.EditSheet->Range(EditRangeAddress())->SetColumnWidth(EditColumnWidth);
    state.Controls.Timer1 = true;
}

// Replaces the grid's rows by the sheet's rows that are not wholly empty.
void RefillGrid(ProgramState& state, const CellTable& readBack, QChar decimalSeparator) {
    ClearGridRows(state.Grid, MaxPoints);
    int k = 0;
    for (int j = 0; j < MaxPoints; ++j) {
        const QVariant& x = readBack(j, 0);
        const QVariant& y = readBack(j, 1);
        if (IsEmptyCell(x) && IsEmptyCell(y)) continue; // its row was cleared above
        ++k;
        state.Grid.Cell(k, 0) = CellValueText(x, decimalSeparator);
        state.Grid.Cell(k, 1) = CellValueText(y, decimalSeparator);
    }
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
    if (text.startsWith(u' ') || text.endsWith(u' ')) text = TrimBlanks(text).toString();
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) text[comma] = u'.';
    return SavableText(std::move(text));
}

bool OpenEditLink(ProgramState& state, OfficeObjects& office) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            TryOpenEditLink(state, office);
            return true;
        } catch (const OfficeError&) {
        }
    }
    return false;
}

bool PollEditSheet(ProgramState& state, OfficeObjects& office, const QLocale& locale) {
    state.Controls.Timer1 = false;
    bool refilled = false;
    try {
        if (!office.EditSheet) throw OfficeError("no sheet is being edited");
        const CellTable readBack = office.EditSheet->RangeValue(EditRangeAddress());
        if (readBack.Rows() != MaxPoints || readBack.Columns() != 2)
            throw OfficeError("the sheet range came back with another size");
        RefillGrid(state, readBack, DecimalSeparator(locale));
        state.PointCount = CountGridPoints(state.Grid);
        state.Controls.Label8 = PointsLabelText(state.PointCount);
        refilled = true;
    } catch (const OfficeError&) {
    }
    state.Controls.Timer1 = true;
    return refilled;
}

bool EndEditLink(ProgramState& state, OfficeObjects& office) {
    if (!office.EditSheet) return false;
    try {
        // Hiding comes before the release because a workbook released while shown stays open, and
        // one released hidden is closed.
        office.EditSheet->SetVisible(false);
    } catch (const OfficeError&) {
        return false;
    }
    office.EditSheet.reset();
    state.Controls.Timer1 = false;
    return true;
}

} // namespace kurvix
