#pragma once

#include <string>

// One JSON object with the state of the run, printed at exit by --report: run state, time
// scale, the creature's position and state, the bars and stamina, points, level and the stored
// quest stage.
std::string RunReport(long long frames);
