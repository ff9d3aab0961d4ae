/*
 * Tests BombQueue. Push adds a bomb kind only when the room given is at least 2000. PopFront takes
 * bombs from the front, and Reset keeps just the first entry of another queue, which is how a
 * copied craft comes to carry one bomb.
 */
#include "world/bomb_queue.h"

#include <gtest/gtest.h>

namespace {

TEST(BombQueueTest, PushNeedsRoomForOneBomb) {
  BombQueue bombs;
  EXPECT_FALSE(bombs.Push(kBombPlasma, 1999));
  EXPECT_EQ(bombs.GetCount(), 0);
  EXPECT_TRUE(bombs.Push(kBombPlasma, 2000));
  EXPECT_TRUE(bombs.Push(kBombFlak, 2000));
  ASSERT_EQ(bombs.GetCount(), 2);
  // At(0) is the first bomb pushed, plasma, whose value is 1. PopFront hands it back through its
  // out-parameter and returns true.
  EXPECT_EQ(bombs.At(0), 1u);
  std::uint32_t first = 9;
  EXPECT_TRUE(bombs.PopFront(first));
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(bombs.GetCount(), 1);
}

TEST(BombQueueTest, ResetKeepsOnlyTheOtherListsFirstEntry) {
  BombQueue source;
  for (std::uint32_t value : {2u, 0u, 1u}) source.Push(value, 3000);
  BombQueue copy;
  copy.Push(3, 3000);
  copy.Push(3, 3000);
  copy.Reset(source);
  ASSERT_EQ(copy.GetCount(), 1);
  EXPECT_EQ(copy.At(0), 2u);

  copy.Reset(BombQueue{});  // a craft without bombs copies as none
  EXPECT_EQ(copy.GetCount(), 0);
  // Reset with the queue itself as source also cuts it down to its own first entry, 2.
  source.Reset(source);
  EXPECT_EQ(source.GetCount(), 1);
  EXPECT_EQ(source.At(0), 2u);
  std::uint32_t value = 0;
  copy.Clear();
  // PopFront on an empty queue returns false.
  EXPECT_FALSE(copy.PopFront(value));
}

}  // namespace
