#pragma once
// The least-squares fit of one trial: the measured values by the base field (column 1) plus
// non-negative multiples of the group fields (columns 2..NG), at the S-stations.
#include <array>
#include <span>

#include "scale_groups/stations.h"

namespace scale_groups {

// G X = B for the NF = NG-1 group factors; G 5 x 5 column after column (leading dimension 5).
struct NormalEquations {
    static constexpr int LD = 5;
    int nf = 0;
    std::array<double, LD * LD> g{};
    std::array<double, LD> b{};
};

// G(m,k) = sum over stations of SAMPLE(L,m+1)*SAMPLE(L,k+1); B(m) = sum of
// (SVAL(L) - SAMPLE(L,1))*SAMPLE(L,m+1); in double precision, without weights.
// Precondition: 1 <= ng <= 5.
NormalEquations build_normal_equations(const Samples& samples, std::span<const Station> stations, int ng);

// TRIAL_ERROR: the sum over every station of D(L)^2, D(L) = SAMPLE(L,1) - SVAL(L) +
// sum_m SAMPLE(L,m+1)*X(m); an unusable station counts with D(L) = -SVAL(L).
double trial_error(const Samples& samples, std::span<const Station> stations, std::span<const double> x, int nf);

}  // namespace scale_groups
