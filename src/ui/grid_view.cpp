/*
 * Answers a Qt view straight from the shared points grid, keeping no copy, so a change to the grid
 * shows only after Refresh.
 */
#include "grid_view.h"

#include <QFont>

namespace kurvix {

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    // Table row 0 reads grid row 1, because grid row 0 is the header.
    return Grid.Cell(index.row() + 1, index.column());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section > 1) return {};
    if (role == Qt::DisplayRole) return Grid.Cell(0, section);
    if (role == Qt::TextAlignmentRole && Grid.HeaderAlignment == 4) return int(Qt::AlignCenter);
    if (role == Qt::FontRole && Grid.HeaderBold) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

void GridModel::Refresh() {
    // dataChanged does not cover headers, so they need their own signal.
    emit dataChanged(index(0, 0), index(MaxPoints - 1, 1));
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

} // namespace kurvix
