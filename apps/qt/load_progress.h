#pragma once

#include <QMetaObject>
#include <QObject>
#include <chrono>
#include <functional>

#include "core/drop_loading.h"

namespace quillory {

// A drop's progress, heard on the loading thread and told to the window's thread at most
// every `interval`, so that a drop of 100,000 files says how far it is without flooding
// the event loop.
class PostedLoadProgress : public LoadProgress {
 public:
  using Told = std::function<void(int done, int total)>;
  PostedLoadProgress(QObject& receiver, Told told,
                     std::chrono::milliseconds interval = std::chrono::milliseconds(100))
      : receiver_(receiver), told_(std::move(told)), interval_(interval) {}

  void FilesRead(int done, int total) override {
    auto now = std::chrono::steady_clock::now();
    if (now - last_ < interval_ && done < total) return;
    last_ = now;
    QMetaObject::invokeMethod(&receiver_, [told = told_, done, total] { told(done, total); },
                              Qt::QueuedConnection);
  }

 private:
  QObject& receiver_;
  Told told_;
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace quillory
