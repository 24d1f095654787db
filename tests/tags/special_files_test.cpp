// Things a drop may name that are no regular files: a load must not wait on them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "tags/spc_file.h"
#include "tag_fixtures.h"

namespace {
using namespace quillory;

using namespace std::chrono_literals;

// Loads `name` on another thread. Should the load still wait after a while, `unblock`
// lets it go, so that the test fails instead of hanging; true when it did not wait.
bool LoadsWithoutWaiting(const std::string& name, const std::function<void()>& unblock,
                         TagSource& source) {
  auto load = std::async(std::launch::async, [&name] {
    SpcTag tag{};
    return LoadSpcTag(tag, name.c_str());
  });
  bool done = load.wait_for(10s) == std::future_status::ready;
  if (!done) unblock();
  source = load.get();
  return done;
}

#ifndef _WIN32
TEST(SpecialFiles, AFifoIsNotAnSpcAndIsNotWaitedOn) {
  TempFolder folder;
  std::string fifo = folder.Path("f.spc");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A writer that comes and goes: the load's open returns, its read ends.
  auto unblock = [&fifo] { close(open(fifo.c_str(), O_RDWR)); };
  TagSource source = SourceSpc;
  EXPECT_TRUE(LoadsWithoutWaiting(fifo, unblock, source));
  EXPECT_EQ(source, SourceUnknown);
}

TEST(SpecialFiles, ATerminalIsNotAnSpcAndIsNotWaitedOn) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) GTEST_SKIP() << "no terminals";
  std::string terminal = ptsname(master);
  auto unblock = [&master] {  // the terminal hangs up: its reads end
    close(master);
    master = -1;
  };
  TagSource source = SourceSpc;
  EXPECT_TRUE(LoadsWithoutWaiting(terminal, unblock, source));
  EXPECT_EQ(source, SourceUnknown);
  if (master >= 0) close(master);
}
#else
TEST(SpecialFiles, APipeIsNotAnSpcAndIsNotWaitedOn) {
  const std::string pipe = "\\\\.\\pipe\\quillory-special-files-" + std::to_string(GetCurrentProcessId());
  HANDLE server = CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                   1, 4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  auto unblock = [&server] {  // the other end goes: the load's read ends
    CloseHandle(server);
    server = INVALID_HANDLE_VALUE;
  };
  TagSource source = SourceSpc;
  EXPECT_TRUE(LoadsWithoutWaiting(pipe, unblock, source));
  EXPECT_EQ(source, SourceUnknown);
  if (server != INVALID_HANDLE_VALUE) CloseHandle(server);
}
#endif

}  // namespace
