/*
 * Turns a time step into frames and interleaved values per column, counts the columns whose FFT
 * block fits in the segment after the first block, and trims that count until the last block ends
 * inside.
 */
#include "analyzer/analysis/analysis_grid.h"

#include "analyzer/analysis/analysis_messages.h"
#include "analyzer/base/rounding.h"

namespace tolk {

std::size_t AnalysisGrid::columnStartFrame(int column) const {
  // Rounding in values before dividing keeps stereo starts on whole frames: 882.882 values round
  // to 883, and 883 / 2 gives frame 441.
  const int values = roundToInt(column * valuesPerColumn);
  return std::size_t(values / channels);
}

Result<AnalysisGrid> makeAnalysisGrid(std::size_t segmentFrames, int channels, int sampleRateHz,
                                      int fftSize, double msPerColumn, int rowCount) {
  const Error tooSmall{analysis_messages::kTimeScaleTooSmall, ErrorKind::Refused};
  AnalysisGrid grid;
  grid.msPerColumn = msPerColumn;
  grid.channels = channels;
  grid.rowCount = rowCount;
  grid.framesPerColumn = msPerColumn * sampleRateHz / 1000;
  grid.valuesPerColumn = grid.framesPerColumn * channels;
  if (roundToInt(grid.framesPerColumn) <= 0 || rowCount < 2) return tooSmall;
  // Negative when the segment is shorter than one block; the column count then rounds to zero or
  // below and is refused.
  const double spareValues = (double(segmentFrames) - fftSize) * channels;
  grid.columnCount = roundToInt(spareValues / grid.valuesPerColumn);
  if (grid.columnCount <= 0) return tooSmall;
  // The rounding may leave the last block one step past the end: drop it.
  while (grid.columnCount > 0 &&
         grid.columnStartFrame(grid.columnCount - 1) + fftSize > segmentFrames) {
    --grid.columnCount;
  }
  if (grid.columnCount <= 0) return tooSmall;
  return grid;
}

}  // namespace tolk
