#pragma once
// The grid as every program sees it: NX rows (I = 1..NX) and NY columns (J = 1..NY), the
// KNOT_CODE values, and a plane of one value per knot stored row after row, knot (I,J) at
// (I-1)*NY + (J-1). The neighbours of a knot come in the fixed visiting orders that every
// program uses.
#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace model {

inline constexpr int MAX_GRID_KNOTS = 5000;  // NX*NY
inline constexpr int MAX_KNOT_NUMBERS = 4000;  // KOUNT

// KNOT_CODE values.
inline constexpr int LAND = 0;
inline constexpr int INTERIOR = 1;
inline constexpr int BOUNDARY = 2;
inline constexpr int RESTRICTED = 3;
inline constexpr int FIXED_POINT = 4;
inline constexpr int OPEN_VALUED = 5;       // 5..8: valued open boundary 1..4
inline constexpr int OPEN_VALUED_LAST = 8;
inline constexpr int OPEN_OUTFLOW = 9;

// The valued open boundary m (1..4) of a code 5..8, or 0 for any other code.
inline int open_boundary_of(int code) {
    return code >= OPEN_VALUED && code <= OPEN_VALUED_LAST ? code - (OPEN_VALUED - 1) : 0;
}

struct Knot {
    int i = 0;
    int j = 0;
    bool operator==(const Knot&) const = default;
};

// The four direct neighbours in the visiting order (I-1,J), (I,J-1), (I,J+1), (I+1,J).
inline std::array<Knot, 4> direct_neighbours(Knot k) {
    return {{{k.i - 1, k.j}, {k.i, k.j - 1}, {k.i, k.j + 1}, {k.i + 1, k.j}}};
}

// The ring of eight neighbours: DI = -1, 0, 1 (outer) and DJ = -1, 0, 1 (inner), without the
// knot itself.
inline std::array<Knot, 8> ring_of_eight(Knot k) {
    return {{{k.i - 1, k.j - 1}, {k.i - 1, k.j}, {k.i - 1, k.j + 1}, {k.i, k.j - 1},
             {k.i, k.j + 1}, {k.i + 1, k.j - 1}, {k.i + 1, k.j}, {k.i + 1, k.j + 1}}};
}

struct Grid {
    int nx = 0;
    int ny = 0;

    int nxy() const { return nx * ny; }
    bool inside(int i, int j) const { return i >= 1 && i <= nx && j >= 1 && j <= ny; }
    bool inside(Knot k) const { return inside(k.i, k.j); }
    // The position of knot (I,J) in a plane. Precondition: inside(i, j).
    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(ny) + static_cast<std::size_t>(j - 1);
    }
    std::size_t index(Knot k) const { return index(k.i, k.j); }
    // The knot at a position of a plane. Precondition: index < nxy().
    Knot knot_at(std::size_t index) const {
        return {static_cast<int>(index / static_cast<std::size_t>(ny)) + 1,
                static_cast<int>(index % static_cast<std::size_t>(ny)) + 1};
    }
};

// A plane of one value per knot of a grid. at() requires a knot inside the grid; value_or()
// gives `outside` for a knot beyond it.
template <class T>
class Plane {
public:
    Plane() = default;
    explicit Plane(Grid grid, T fill = T{})
        : grid_(grid), values_(static_cast<std::size_t>(grid.nx > 0 && grid.ny > 0 ? grid.nxy() : 0), fill) {}

    const Grid& grid() const { return grid_; }
    bool inside(int i, int j) const { return grid_.inside(i, j); }
    bool inside(Knot k) const { return grid_.inside(k); }
    T& at(int i, int j) { return values_[grid_.index(i, j)]; }
    const T& at(int i, int j) const { return values_[grid_.index(i, j)]; }
    T& at(Knot k) { return at(k.i, k.j); }
    const T& at(Knot k) const { return at(k.i, k.j); }
    T value_or(Knot k, T outside) const { return inside(k) ? at(k) : outside; }
    T value_or(int i, int j, T outside) const { return value_or(Knot{i, j}, outside); }

    std::vector<T>& values() { return values_; }
    const std::vector<T>& values() const { return values_; }

private:
    Grid grid_;
    std::vector<T> values_;
};

// KNOT_NUMBER: the knots of code 1 numbered 1, 2, ... in row order (I outer, J inner) over
// the whole grid, every other knot 0; the solver and every program that reads its fields
// number them so. Precondition: both spans hold NX*NY knots in the same row order.
// Returns KOUNT.
inline int number_knots(std::span<const int> knot_code, std::span<int> knot_number) {
    int kount = 0;
    for (std::size_t k = 0; k < knot_number.size(); ++k) knot_number[k] = knot_code[k] == INTERIOR ? ++kount : 0;
    return kount;
}

}  // namespace model
