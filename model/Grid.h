/*
 * Two-dimensional storage in one vector, where both access operators pass the same bounds check
 * before touching a cell.
 */
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace Quorlane::Model::UX {

// A rows × columns grid indexed [row, column], stored row-major.
template <typename T>
class Grid {
 public:
  using cell_type = T;

  Grid() = default;
  Grid(int rows, int columns)
      : rows(rows < 0 ? 0 : rows),
        columns(columns < 0 ? 0 : columns),
        cells(static_cast<std::size_t>(this->rows) * static_cast<std::size_t>(this->columns)) {}

  int Rows() const { return rows; }
  int Columns() const { return columns; }

  T& operator()(int row, int column) { return cells[Index(row, column)]; }
  const T& operator()(int row, int column) const { return cells[Index(row, column)]; }

 private:
  // The column is checked on its own, since too large a one would land in a later row. With 4
  // columns, (1, 2) gives 1 * 4 + 2 = 6.
  std::size_t Index(int row, int column) const {
    if (row < 0 || row >= rows || column < 0 || column >= columns) {
      throw std::out_of_range("grid cell outside the grid");
    }
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
           static_cast<std::size_t>(column);
  }

  // Declared before cells, whose size the constructor takes from the clamped rows and columns.
  int rows = 0;
  int columns = 0;
  std::vector<T> cells;
};

}  // namespace Quorlane::Model::UX
