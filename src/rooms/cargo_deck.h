#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "console/menu.h"
#include "platform/keys.h"
#include "world/artifacts.h"

// The room's box on the main deck picture: 14 highlighted, 15 otherwise, 12
// while it blinks.
void DrawCargoRoomBox(std::uint16_t attribute);

// The cargo room's screen: the artifacts aboard, the matter transporter, the
// message of the day and, once it is built, the incinerator.
void RunCargoBayMenu();

enum CargoItem { kCargoArtifacts = 1, kCargoTransporter, kCargoMessage, kCargoIncinerator, kCargoReturn };

// The menu one key record at a time: Open draws it, Key acts on a record and
// answers false once the player has left the room.
class CargoBayMenu {
 public:
  void Open();
  bool Key(const platform::KeyRecord& key);
  int Selected() const { return menu_.selected; }

 private:
  bool Choose(int item);
  void DrawAll();
  Menu menu_{.selected = kCargoArtifacts, .first = kCargoArtifacts, .last = kCargoReturn};
};

// The proverb shown on a day: the days go round fifteen proverbs.
const std::string& ProverbOfTheDay(std::int32_t day);

// A row of the artifact lists: the kind's name and, in brackets, how many
// are aboard ("television (2)").
std::string FormatArtifactLabel(const ArtifactQueue& artifacts, int index);

// The artifacts aboard with the highlighted kind's description.
void RunArtifactViewer();

// Fuel, materials and food moved one unit a key between the mothership and
// the finished bunker of the sector below it.
void RunMatterTransporter();
