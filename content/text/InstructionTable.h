#pragma once

#include <vector>

#include "gameplay/MessageController.h"

// Every step of the quest in play order, one row each, as the instruction table of the gameplay
// scene. Rows 0 to 10 are the first part (food, the colony, the King, the soldiers, the plant
// monsters and the bees); row 11 is the spider boss, where a reset of the bosses starts again.
// Each boss row but the last, and each clan row but the last, is followed by the row of the
// invasion that its defeat brings; then come the super bosses and the closing row.
//
// An invasion's number counts the invasions of its kind from 1, so a stored 0 matches none; the
// clan that was just beaten is the one that raids. No boss invasion is of a kind whose value is
// the number of a raiding clan (1 to 3), so a stored clan number never reads as a wave of
// spiders, plant monsters or bees.
std::vector<MessageData> InstructionTable();
