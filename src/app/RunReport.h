#pragma once

#include <string>

// One JSON object with the state of the run, printed at exit by --report: run state, time
// scale, the creature's position and state, the bars and stamina, points, level and the stored
// quest stage, the family found and lost, the eggs, and the home base's logs.
std::string RunReport(long long frames);
