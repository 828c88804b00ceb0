#pragma once

#include <string>

// The prepared views of the world that --view names, so that anyone can measure and look at
// the same busy scenes:
//   meadow      the opening meadow in the morning, as the game starts
//   meadow-night  the same meadow an hour before midnight, under the moon
//   lake-fight  a group of enemies upon the creature at the lake, in a shower
//   home-dusk   the home base with the colony gathered round it, at dusk
// A view changes what is on show only for measuring and pictures; a plain game never meets it.
namespace view_setup {

// Seconds into the run at which the view is set up: the opening fly-over has ended and the
// run has begun.
inline constexpr double kSetUpAt = 10.0;

// Sets the view up in the running gameplay scene; false (with a line in the log) when the
// scene is not the gameplay scene yet.
bool Apply(const std::string& view);

}  // namespace view_setup
