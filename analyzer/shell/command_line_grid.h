#pragma once

namespace tolk {

// The FFT size of an analysis started from the command line: the size whose
// bin width is closest (in octaves) to two rows of the band, 512 ... 16384;
// when that block would span more than 12 columns, the size of 12 columns.
int commandLineFftSize(int sampleRateHz, int lowHz, int highHz, int rows, double msPerColumn);

}  // namespace tolk
