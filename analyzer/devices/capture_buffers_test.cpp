/*
 * Checks the A/B fill order, the BufferFull events, dropping while a buffer is still held,
 * restart, and the event ring's capacity. deliver() drives writable, commit and drop the way
 * store() does. Frame n carries the byte value n in both of its bytes, so buffer contents show
 * which frames landed where.
 */
#include "analyzer/devices/capture_buffers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tolk {
namespace {

using Kind = DeviceEvent::Kind;

// Two 4-frame buffers of 2-byte frames; frame n of the stream holds the bytes n, n.
class CaptureBuffersTest : public ::testing::Test {
 protected:
  // Writes frames of the stream as the audio callback does; returns how many found room.
  std::int64_t deliver(std::int64_t frames) {
    // Returns only the frames that found room; next_ also advances past dropped frames, so later
    // data keeps its stream numbers.
    std::int64_t kept = 0;
    while (frames > 0) {
      const auto target = buffers_.writable(frames);
      if (target.empty()) {
        buffers_.drop(frames);
        next_ += frames;
        break;
      }
      const auto count = std::int64_t(target.size() / 2);
      for (std::size_t i = 0; i < target.size(); ++i)
        target[i] = std::uint8_t(next_ + std::int64_t(i / 2));
      buffers_.commit(count);
      next_ += count;
      kept += count;
      frames -= count;
    }
    return kept;
  }
  std::vector<DeviceEvent> events() {
    std::vector<DeviceEvent> all;
    for (DeviceEvent e; queue_.poll(e);) all.push_back(e);
    return all;
  }
  std::vector<std::uint8_t> bytes(int buffer) const {
    const auto span = buffers_.buffer(buffer);
    return {span.begin(), span.end()};
  }

  DeviceEventQueue queue_;
  CaptureBuffers buffers_{2, 4, queue_};
  std::int64_t next_ = 1;
};

TEST_F(CaptureBuffersTest, FillsATheBInTurnAndHandsEachFullBufferToTheOwner) {
  EXPECT_EQ(bytes(0), std::vector<std::uint8_t>(8, 0));
  EXPECT_EQ(deliver(3), 3);
  EXPECT_EQ(buffers_.framesWritten(), 3);
  EXPECT_TRUE(events().empty());

  // One frame completes A, giving the event for buffer 0 at 4 frames written, and two go to the
  // start of B.
  EXPECT_EQ(deliver(3), 3);  // completes A, starts B
  EXPECT_EQ(bytes(0), (std::vector<std::uint8_t>{1, 1, 2, 2, 3, 3, 4, 4}));
  EXPECT_EQ(events(), (std::vector<DeviceEvent>{{Kind::BufferFull, 0, 4, ""}}));

  // Completes B at 8 frames; A has not been handed back yet, which the next test relies on.
  EXPECT_EQ(deliver(2), 2);  // completes B
  EXPECT_EQ(bytes(1), (std::vector<std::uint8_t>{5, 5, 6, 6, 7, 7, 8, 8}));
  EXPECT_EQ(events(), (std::vector<DeviceEvent>{{Kind::BufferFull, 1, 8, ""}}));
  EXPECT_EQ(buffers_.framesWritten(), 8);
}

TEST_F(CaptureBuffersTest, ABufferNotHandedBackIsNeverOverwrittenAndWhatArrivesMeanwhileIsDropped) {
  // Both buffers are held, so the 3 frames numbered 9 to 11 find A unavailable and are all
  // dropped.
  deliver(8);
  EXPECT_EQ(deliver(3), 0);
  EXPECT_EQ(buffers_.framesDropped(), 3);
  EXPECT_EQ(buffers_.framesWritten(), 8);
  EXPECT_EQ(bytes(0), (std::vector<std::uint8_t>{1, 1, 2, 2, 3, 3, 4, 4}));

  buffers_.handBack(0);
  EXPECT_EQ(deliver(2), 2);
  // Frames 12 and 13 overwrite the first two slots; slots 2 and 3 still hold 3 and 4 from the
  // earlier fill.
  EXPECT_EQ(bytes(0), (std::vector<std::uint8_t>{12, 12, 13, 13, 3, 3, 4, 4}));
  EXPECT_EQ(buffers_.framesWritten(), 10);
}

TEST_F(CaptureBuffersTest, RestartZeroesBothBuffersAndTheCounters) {
  // The ninth frame is dropped because A is still held; the events are drained before the restart.
  deliver(9);
  events();
  buffers_.restart();
  EXPECT_EQ(buffers_.framesWritten(), 0);
  EXPECT_EQ(buffers_.framesDropped(), 0);
  EXPECT_EQ(bytes(0), std::vector<std::uint8_t>(8, 0));
  EXPECT_EQ(bytes(1), std::vector<std::uint8_t>(8, 0));
  EXPECT_EQ(deliver(4), 4);  // A is the device's again
}

TEST(DeviceEventQueueTest, APostAfterPushesIsPolledAfterThemAndAFullRingRefuses) {
  DeviceEventQueue queue;
  DeviceEvent full{DeviceEvent::Kind::BufferFull, 0, 4, ""};
  int pushed = 0;
  while (queue.pushFromAudioThread(full)) ++pushed;
  EXPECT_EQ(pushed, 16);
  // post() is accepted even with the ring full and is polled after the 16 pushed events.
  queue.post({DeviceEvent::Kind::DeviceClosed, 0, 4, "gone"});
  EXPECT_EQ(queue.queuedCount(), 17u);
  std::vector<DeviceEvent::Kind> kinds;
  for (DeviceEvent e; queue.poll(e);) kinds.push_back(e.kind);
  ASSERT_EQ(kinds.size(), 17u);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end() - 1, DeviceEvent::Kind::BufferFull), 16);
  EXPECT_EQ(kinds.back(), DeviceEvent::Kind::DeviceClosed);
}

}  // namespace
}  // namespace tolk
