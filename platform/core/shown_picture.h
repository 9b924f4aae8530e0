// The monitor's view of the machine: what a backend presents and a
// snapshot saves (screen.h's ShownScreen).
#pragma once
#include <cstdint>
#include <vector>

#include "core/text_renderer.h"
#include "screen.h"

namespace pc {

// Called by everything that changes what the monitor may show: the
// picture's DAC indices, or (colours_changed) only the DAC.
void picture_changed();
void colours_changed();

// Rows marked in any order, each listed once, taken all at once.
class PendingRows {
 public:
  void mark(int row) {
    if (marked_[static_cast<std::size_t>(row)]) return;
    marked_[static_cast<std::size_t>(row)] = true;
    rows_.push_back(row);
  }
  void mark_all(int rows) {
    marked_.assign(static_cast<std::size_t>(rows), false);
    rows_.clear();
    for (int row = 0; row < rows; ++row) mark(row);
  }
  template <typename Take>
  void take(Take take_row) {
    for (int row : rows_) take_row(row), marked_[static_cast<std::size_t>(row)] = false;
    rows_.clear();
  }

 private:
  std::vector<bool> marked_;
  std::vector<int> rows_;
};

class MachineScreen final : public ShownScreen {
 public:
  bool text_mode() const override;
  std::uint64_t generation() const override;
  const std::uint64_t* row_generations() const override;
  const std::uint8_t* indices() const override;
  const std::uint8_t* dac() const override;

 private:
  // Notes what changed since it last looked; see shown_picture.cpp.
  void refresh() const;
  void keep_shown_bytes() const;

  mutable bool valid_ = false, picture_is_text_ = false;
  mutable bool stale_ = true;  // indices_ is not yet the picture of version_
  mutable std::uint64_t version_ = 0, seen_changes_ = 0;
  mutable BlinkPhase seen_phase_{};
  mutable std::vector<std::uint8_t> shown_bytes_;    // the bytes the last graphics picture was made of
  mutable PendingRows pending_rows_;                 // graphics rows whose pixels are yet to be made
  mutable std::vector<std::uint64_t> row_versions_;  // the version in which each graphics row last changed
  mutable std::vector<std::uint8_t> indices_;
  mutable TextPicture text_picture_;
};

}  // namespace pc
