/*
 * Checks that the first art-of-war or nuclear-warhead find in an inventory releases one
 * prerequisite of E1 or B8. Other types, repeat finds and finds after the quantity drops to zero
 * only change the artifact's quantity, while a fresh inventory releases again.
 */
#include "research/tech_effects.h"

#include <gtest/gtest.h>

#include "research/techs.h"
#include "world/artifacts.h"

TEST(AddArtifactFind, FirstFindsReleaseResearch) {
  struct Case {
    int type;
    const char* tech;
  };
  for (const Case& c : {Case{kArtOfWarType, "E1"}, Case{kNuclearWarheadType, "B8"}}) {
    GetAllTechs() = AllTechs{};
    const TechBase& tech = *GetAllTechs().FindTech(c.tech);
    const int locked = tech.GetPrerequisitesLeft();
    ArtifactQueue queue;
    AddArtifactFind(queue, 1);
    EXPECT_EQ(tech.GetPrerequisitesLeft(), locked);
    AddArtifactFind(queue, c.type);
    EXPECT_EQ(tech.GetPrerequisitesLeft(), locked - 1) << c.tech;
    // Later finds only raise the quantity, even after the kind sold out.
    AddArtifactFind(queue, c.type);
    // Type 1 was added first, so the tracked kind sits at index 0 or 1 depending on how the queue
    // stored it.
    Artifact& found = queue.At(queue.At(0).GetType() == c.type ? 0 : 1);
    ASSERT_EQ(found.GetType(), c.type);
    EXPECT_EQ(found.GetQuantity(), 2);
    found.SetQuantity(0);
    AddArtifactFind(queue, c.type);
    EXPECT_EQ(found.GetQuantity(), 1);
    EXPECT_EQ(tech.GetPrerequisitesLeft(), locked - 1) << c.tech;
    // A fresh inventory (a second campaign) releases again.
    ArtifactQueue next;
    AddArtifactFind(next, c.type);
    EXPECT_EQ(tech.GetPrerequisitesLeft(), locked - 2) << c.tech;
  }
  // On a fresh table, a single art-of-war find is enough to put E1 on offer.
  GetAllTechs() = AllTechs{};
  ArtifactQueue first;
  AddArtifactFind(first, kArtOfWarType);
  EXPECT_TRUE(GetAllTechs().FindTech("E1")->IsAvailable());
  GetAllTechs() = AllTechs{};
}
