/*
 * Maps slot, column and row onto one flat vector, and reads a slot's point count and exclusion
 * flag from their stored texts.
 */
#include "curve_table.h"

#include "numbers.h"

#include <cassert>

namespace kurvix {

std::size_t CurveTable::Index(int slot, int column, int row) {
    assert(slot >= 0 && slot < SlotCount && column >= 0 && column < ColumnCount && row >= 0 &&
           row < RowCount);
    // The rows of one column lie together: slot 1, column 1, row 2 gives (1 * 3 + 1) * 1014 + 2 =
    // 4058.
    return (std::size_t(slot) * ColumnCount + column) * RowCount + row;
}

double SlotCountValue(const CurveTable& table, int slot) {
    return ValReading(table(slot, ColX, RowPointCount));
}

int SlotPointRows(const CurveTable& table, int slot) {
    return RowLimit(SlotCountValue(table, slot), MaxPoints);
}

bool IsIncluded(const CurveTable& table, int slot) {
    return ValReading(table(slot, ColX, RowExcluded)) == 0 && SlotCountValue(table, slot) > 0;
}

} // namespace kurvix
