#pragma once

#include "points_grid.h"

#include <QAbstractTableModel>

namespace kurvix {

// A read-only view model of the points grid: rows 1 .. MaxPoints as table rows,
// row 0 as the column header.
class GridModel : public QAbstractTableModel {
public:
    GridModel(const PointsGrid& grid, QObject* parent) : QAbstractTableModel(parent), Grid(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : MaxPoints;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // The grid changed: every visible cell is asked again.
    void Refresh();

private:
    const PointsGrid& Grid;
};

} // namespace kurvix
