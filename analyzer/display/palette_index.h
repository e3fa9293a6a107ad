#pragma once

namespace tolk {

// The display palette entry of a level code on the scale levelMinDb ...
// levelMaxDb (internal decibels): 240 steps across the range, limited to the
// ramp entries 4 ... 235. A code of 0 (no energy) gives the lowest entry, 4.
int paletteIndex(int code, int levelMinDb, int levelMaxDb);

}  // namespace tolk
