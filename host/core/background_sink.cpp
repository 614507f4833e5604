/*
 * Passes buffer indices in a circle between the caller and one worker: acquire takes one from
 * free_, submit puts it in queued_, and run returns it after the sink call. One mutex guards the
 * lists and flags. Each submit needs an acquire of its own, since only the last index is
 * remembered.
 */
#include "background_sink.hpp"

#include <string_view>

namespace pokira {

BackgroundSink::BackgroundSink(const ByteSink& sink, std::size_t piece_size, std::size_t buffers)
    : sink_(sink), piece_size_(piece_size) {
  for (std::size_t index = 0; index < buffers; ++index) {
    buffers_.push_back(std::make_unique_for_overwrite<char[]>(piece_size));
    free_.push_back(index);
  }
  worker_ = std::thread([this] { run(); });
}

BackgroundSink::~BackgroundSink() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

std::span<char> BackgroundSink::acquire() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !free_.empty(); });
  current_ = free_.back();
  free_.pop_back();
  return {buffers_[current_].get(), piece_size_};
}

void BackgroundSink::submit(std::size_t length) {
  {
    const std::lock_guard lock(mutex_);
    queued_.push_back({current_, length});
  }
  changed_.notify_all();
}

bool BackgroundSink::drain() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queued_.empty() && !writing_; });
  return !refused_;
}

void BackgroundSink::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    // Empty here means stopping_ ended the wait; pieces still queued at destruction are handled
    // first.
    if (queued_.empty()) return;
    const auto piece = queued_.front();
    queued_.pop_front();
    writing_ = true;
    // After a refusal pieces still circulate without reaching the sink, so acquire never waits for
    // a buffer that stays away.
    const bool skip = refused_;
    // Unlocked during the write so the caller can go on; writing_ keeps drain waiting for this
    // piece.
    lock.unlock();
    const bool written = skip || sink_(std::string_view(buffers_[piece.buffer].get(), piece.length));
    lock.lock();
    writing_ = false;
    if (!written) refused_ = true;
    free_.push_back(piece.buffer);
    changed_.notify_all();
  }
}

}  // namespace pokira
