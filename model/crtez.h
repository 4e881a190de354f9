#pragma once
// CRTEZ.AUX, the drawing description of the basin map that the drawing program outside the
// system reads (tovel7: the water sampling locations; tovel1: the air-input locations).
// Records, in this order:
//   DrawingTitle    (A80) or (A77)  the title text in columns 1..60, TITLE_POSITION as two F7.2
//                                   (I, then J) in columns 61..74, blanks to the record's width
//   DrawingFrame    (14F7.2)        0.0, 0.0, REAL(NX-1), REAL(NY-1), the five LABEL_ANCHORs I1 J1 .. I5 J5
//   DrawingSegment  (4F7.2,I2)      X1 Y1 X2 Y2 of a segment between neighbouring knots, END_FLAG 0
//   end record      (4F7.2,I2)      four coordinates, END_FLAG 1
// A knot (I,J) is drawn at X = I-1, Y = J-1; the title and label positions are written as the
// knot indices themselves.
#include <array>
#include <string>
#include <vector>

#include "platform/files.h"

namespace model {

struct DrawingSegment {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
};

struct LabelAnchor {
    float i = 0.0f;
    float j = 0.0f;
};

struct Drawing {
    std::string title;     // at most 60 characters
    int title_width = 80;  // the title record's length: 80 (tovel7) or 77 (tovel1)
    int title_i = 0;       // TITLE_POSITION
    int title_j = 0;
    int nx = 0;
    int ny = 0;
    std::array<LabelAnchor, 5> label_anchors{};
    std::vector<DrawingSegment> segments;
    DrawingSegment end;  // the end record's coordinates
};

enum class DrawingOpen {
    Either,  // an existing CRTEZ.AUX is overwritten (tovel7)
    New,     // CRTEZ.AUX must not exist: a RunError when it does (tovel1); it appears only complete
};

// The records of the file, as written.
std::vector<std::string> crtez_records(const Drawing& drawing);

// Writes the file whole.
void write_crtez(const platform::FileRef& file, const Drawing& drawing, DrawingOpen open);

}  // namespace model
