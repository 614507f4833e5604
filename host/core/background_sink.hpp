#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "file_write.hpp"

namespace pokira {

// Hands pieces to a sink on a thread of its own, so that making the next piece (reading and
// encrypting it) overlaps writing the last one. A fixed number of buffers bounds the memory.
class BackgroundSink {
 public:
  BackgroundSink(const ByteSink& sink, std::size_t piece_size, std::size_t buffers = 2);
  BackgroundSink(const BackgroundSink&) = delete;
  BackgroundSink& operator=(const BackgroundSink&) = delete;
  ~BackgroundSink();

  // A free buffer of piece_size bytes to fill; waits while every buffer is on its way to the sink.
  std::span<char> acquire();
  // Sends the first length bytes of the buffer acquire gave last.
  void submit(std::size_t length);
  // Waits until everything submitted has reached the sink; false when the sink refused any of it
  // (what followed a refusal was dropped).
  bool drain();

 private:
  struct Piece {
    std::size_t buffer;
    std::size_t length;
  };
  void run();

  const ByteSink& sink_;
  const std::size_t piece_size_;
  std::vector<std::unique_ptr<char[]>> buffers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::size_t> free_;
  std::deque<Piece> queued_;
  std::size_t current_ = 0;
  bool writing_ = false;
  bool refused_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace pokira
