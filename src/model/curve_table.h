#pragma once

#include <QString>
#include <array>
#include <vector>

namespace kurvix {

inline constexpr int MaxPoints = 1000;
inline constexpr int CurveCount = 10;
inline constexpr int ColX = 1;
inline constexpr int ColY = 2;

// Parameter rows of a slot, all in column ColX, after the point rows.
inline constexpr int RowPointCount = MaxPoints + 2;
inline constexpr int RowName = MaxPoints + 3;
inline constexpr int RowXUnits = MaxPoints + 4;
inline constexpr int RowYUnits = MaxPoints + 5;
inline constexpr int RowExcluded = MaxPoints + 6;
inline constexpr int RowNoMarkers = MaxPoints + 7;
inline constexpr int RowColour = MaxPoints + 8;
inline constexpr int RowThickness = MaxPoints + 9;
inline constexpr int RowAutoZoomY = MaxPoints + 10;
inline constexpr int RowAutoZoomX = MaxPoints + 11;
inline constexpr int RowPolyline = MaxPoints + 12;
inline constexpr int RowLineStyle = MaxPoints + 13;

// The colour texts that slots 1 .. 10 start with, exactly as written.
inline constexpr std::array<const char*, CurveCount + 1> StartColourTexts = {
    "",      " 38400",   "255",      " 56540", " 13107200", " 9830550",
    "33023", "16776960", " 6579350", " 0",     " 9868800"};

// All curve data: texts indexed (slot 0 .. CurveCount, column 0 .. 2,
// row 0 .. MaxPoints + 13). Slot 0, column 0 and row 0 are never used.
class CurveTable {
public:
    static constexpr int SlotCount = CurveCount + 1;
    static constexpr int ColumnCount = 3;
    static constexpr int RowCount = MaxPoints + 14;

    QString& operator()(int slot, int column, int row) { return Cells[Index(slot, column, row)]; }
    const QString& operator()(int slot, int column, int row) const {
        return Cells[Index(slot, column, row)];
    }

private:
    static std::size_t Index(int slot, int column, int row);
    std::vector<QString> Cells = std::vector<QString>(SlotCount * ColumnCount * RowCount);
};

// The stored number of points of a slot (ValReading of RowPointCount).
double SlotCountValue(const CurveTable& table, int slot);

// The number of point rows of a slot that may be read: its count kept to
// 0 .. MaxPoints, so that a damaged count never reads outside the point rows.
int SlotPointRows(const CurveTable& table, int slot);

// A slot takes part in the common graph when it is not excluded and has points.
bool IsIncluded(const CurveTable& table, int slot);

} // namespace kurvix
