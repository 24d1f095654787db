#pragma once

#include <cstdio>
#include <string>

namespace quillory {

// Standard output with every write checked. Callers append to `text`; Send writes it in
// large blocks (or at once). After the first failure nothing more is written, and Close,
// the final flush and close, tells whether everything got out.
class Output {
 public:
  explicit Output(std::FILE* stream) : stream_(stream) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Send(bool now = false);  // `now`: also flushed, so that it is out before what follows
  bool Close();
  int Error() const { return error_; }  // the errno of the first failure, 0 for none

  std::string text;

 private:
  void Fail();

  std::FILE* stream_;
  int error_ = 0;
};

}  // namespace quillory
