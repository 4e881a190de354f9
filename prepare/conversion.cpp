/*
 * Turns the user's numbers into those of the model: coordinates are scaled and rotated, inputs
 * multiplied by QFACT, concentrations reduced by the background. points_to_grid_frame and
 * convert_inputs_and_subtract_background change the tables in place, so each runs once: a second
 * call would scale or subtract again. input_factor divides by DISP, so dispersion comes before it.
 */
#include "prepare/conversion.h"

#include <cmath>
#include <optional>

namespace prepare {

bool scale_applies(float scale) { return scale < 0.99f || scale > 1.01f; }

void to_grid_frame(const Preparation& p, float& x, float& y) {
    if (scale_applies(p.scale)) {
        x = x * p.scale;
        y = y * p.scale;
    }
    // dx and dy are taken before x is overwritten, since the line for y still needs the old x.
    const float dx = x - p.xa;
    const float dy = y - p.yb;
    x = (p.cosa * dx + p.xa) + p.sina * dy;
    y = (p.cosa * dy + p.yb) - p.sina * dx;
}

void points_to_grid_frame(Preparation& p) {
    for (Point& pt : p.points) to_grid_frame(p, pt.xp, pt.yp);
    for (WaterSampleEntry& w : p.water) to_grid_frame(p, w.xw, w.yw);
}

float dispersion(float disp_factor, float h) {
    const float width = disp_factor * 4.0f * h * 100000.0f;
    return std::pow(width, 1.33333f) / 1000.0f;
}

float extinction_rate(float half_life) { return std::log(2.0f) / (half_life * 86400.0f); }

float input_factor(float depth, float disp) { return 1.0e10f / (depth * 86400.0f) / disp; }

float input_limit(float h, float depth, float lambda) { return h * h * depth * lambda * 8.64e13f; }

std::optional<std::size_t> first_input_above(const std::vector<Point>& points, float limit) {
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Point& pt = points[k];
        if (pt.kind != Q_POINT) continue;
        const float input = pt.group == 0 ? pt.qgiven : 1.0f;
        if (input > limit) return k;
    }
    return std::nullopt;
}

std::vector<std::size_t> convert_inputs_and_subtract_background(Preparation& p) {
    std::vector<std::size_t> skipped;
    for (std::size_t k = 0; k < p.points.size(); ++k) {
        Point& pt = p.points[k];
        if (pt.kind == Q_POINT) pt.val = p.qfact * pt.val;
        if (pt.kind == S_POINT) pt.group = 0;
        if (pt.kind != B_POINT && pt.kind != S_POINT) continue;
        // Points made by add_b_points had BGS taken off when they were created. VAL 5 with BGS 7
        // gives -2 and is skipped; VAL 7 gives 0 and stays.
        if (!pt.from_open_boundary) pt.val = pt.val - p.bgs;
        if (pt.val < 0.0f) {
            pt.kind = SKIPPED;
            skipped.push_back(k);
        }
    }
    return skipped;
}

}  // namespace prepare
