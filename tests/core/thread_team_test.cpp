// The team lent to a command's steps in turn: every item done once, each thread told its
// own number, and no step waiting on another that holds the team.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/thread_team.h"

namespace {
using namespace quillory;

TEST(SharedTeam, IsLentAgainAndEveryItemIsDoneOnceOnItsNumberedThread) {
  ThreadTeam* first = nullptr;
  for (int round = 0; round < 3; ++round) {
    SharedTeam team(4, 1000);
    if (first == nullptr) first = &*team;
    EXPECT_EQ(&*team, first) << "the same threads for every step";
    ASSERT_EQ(team->Size(), 4u);
    std::vector<std::atomic<int>> done(1000);
    std::vector<std::thread::id> owner(team->Size());  // each slot written by its thread only
    std::atomic<bool> sharedNumber{false};
    team->RunNumbered(done.size(), [&](std::size_t i, std::size_t thread) {
      ++done[i];
      if (owner[thread] == std::thread::id{}) owner[thread] = std::this_thread::get_id();
      if (owner[thread] != std::this_thread::get_id()) sharedNumber = true;
    });
    for (std::size_t i = 0; i < done.size(); ++i) ASSERT_EQ(done[i], 1) << i;
    EXPECT_FALSE(sharedNumber);
  }
}

TEST(SharedTeam, AStepInsideAStepGetsATeamOfItsOwn) {
  SharedTeam outer(3, 100);
  std::atomic<int> inner{0};
  outer->Run(6, [&](std::size_t) { ParallelFor(10, 2, [&](std::size_t) { ++inner; }); });
  EXPECT_EQ(inner, 60);
}

TEST(SharedTeam, OneWorkerOrOneItemStartsNoThread) {
  for (auto [workers, items] : {std::pair{1, std::size_t(100)}, std::pair{8, std::size_t(1)}}) {
    SharedTeam team(workers, items);
    EXPECT_EQ(team->Size(), 1u);
    std::vector<std::size_t> order;
    team->RunNumbered(3, [&](std::size_t i, std::size_t thread) {
      EXPECT_EQ(thread, 0u);
      order.push_back(i);
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2}));
  }
}

}  // namespace
