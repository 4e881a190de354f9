/*
 * Copies the final point table into the records to be written, without changing it. The KIND set
 * during placement decides which block a point enters, so a skipped point appears in none. The
 * counts are taken from the finished lists and therefore follow them.
 */
#include "prepare/model_output.h"

#include <algorithm>

namespace prepare {
namespace {

model::PointRecord record_of(const Point& pt) { return {pt.i, pt.j, pt.val, pt.group, pt.pextra1, pt.pextra2}; }

}  // namespace

ModelOutput build_model_output(const Preparation& p) {
    ModelOutput out;
    model::ModelFile& m = out.model;
    m.header = {p.grid.nx, p.grid.ny, p.h};
    m.knot_code = p.code.values();
    m.parameters = {p.disp, p.lambda, p.bgs, p.depth};

    // One pass per kind keeps all KIND 10 points ahead of KIND 14; nb14 is the length of that
    // tail.
    for (const int kind : {B_HOLDS_KNOT, B_INFLOW_HOLDS_KNOT})
        for (const Point& pt : p.points)
            if (pt.kind == kind) m.b_points.push_back(record_of(pt));
    for (const Point& pt : p.points) {
        if (pt.kind == Q_PLACED) m.q_points.push_back(record_of(pt));
        if (pt.kind == S_ACCEPTED) m.s_points.push_back({pt.i, pt.j, pt.val, pt.group, 0.0f, 0.0f});
    }
    for (int k = 1; k <= p.nob; ++k) m.open_values.push_back({k, p.open_value[static_cast<std::size_t>(k - 1)]});

    const int nb10 = count_kind(p.points, B_HOLDS_KNOT);
    const int nb14 = count_kind(p.points, B_INFLOW_HOLDS_KNOT);
    m.counts.nb = static_cast<int>(m.b_points.size());
    m.counts.nq = static_cast<int>(m.q_points.size());
    m.counts.ns = static_cast<int>(m.s_points.size());
    m.counts.nob = p.nob;
    m.counts.nbi = 0;
    const bool zatom = p.flow_flag == -1;
    if (zatom) m.counts.zatom = model::ModelCounts::Zatom{p.nin, nb14};

    // With FLOW_FLAG -1, KIND 14 points alone do not bring the title.
    out.b_point_title = zatom ? nb10 > 0 : m.counts.nb > 0;
    // VAL is held less BGS, so the report adds it back: 10 with BGS 2 is written as 12. Lines are
    // numbered by their own count, not by table index.
    for (const Point& pt : p.points)
        if (pt.kind == B_HOLDS_KNOT && pt.group > 0)
            out.b_point_lines.push_back(
                {static_cast<int>(out.b_point_lines.size()) + 1, pt.i, pt.j, pt.val + p.bgs});

    // This report takes the input as given, since VAL has been multiplied by QFACT.
    model::Inform2 inputs;
    for (const Point& pt : p.points)
        if (pt.kind == Q_PLACED && pt.group == 0)
            inputs.inputs.push_back({static_cast<int>(inputs.inputs.size()) + 1, pt.i, pt.j, pt.qgiven});
    if (!inputs.inputs.empty()) out.inform2 = std::move(inputs);
    return out;
}

model::SedimentMarker sediment_marker(const Preparation& p) {
    return {static_cast<int>(p.points.size()), static_cast<int>(p.water.size())};
}

model::WaterFile water_file(const Preparation& p) {
    model::WaterFile w;
    w.bgw = p.bgw;
    // 12000 becomes 9999 and -5000 becomes -999, so each number fits four characters.
    const auto within = [](int v) { return std::clamp(v, -999, 9999); };
    for (const WaterSampleEntry& s : p.water) w.samples.push_back({within(s.iw), within(s.jw), s.cw});
    return w;
}

}  // namespace prepare
