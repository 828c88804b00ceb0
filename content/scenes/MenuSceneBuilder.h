#pragma once

// The menu scene, "MenuScene": a small stage where the creature runs from an enemy and two
// figures of the creature's kind show their moves, under seven full-screen panels that slide
// in and out (main, upgrades, points, loading, settings, own clan, rival clan), laid out to fit
// 16:9 and 4:3 windows alike.
void BuildMenuScene();
