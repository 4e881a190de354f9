#pragma once
// AIR_DATA_PICTURE: the point list TOCKE.AUX of the air inputs of AIRFLUX.AUX that lie
// inside the grid, and the drawing description CRTEZ.AUX of the basin, for the drawing
// program. Without AIRFLUX.AUX, or without a point inside the grid, it leaves neither file.
#include "common/run.h"

namespace diagnose {

void air_data_picture(common::Run& run);

}  // namespace diagnose
