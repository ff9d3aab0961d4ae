/*
 * Builds the morning screen. One morning in fifty, a random event from kEvents is posted and
 * applied; then a greeting with the message count is drawn, and the log is paged until Escape and
 * then emptied. Officer events find officers by list position and skip an empty place. Event 0
 * picks a sector bunker, and event 2 fires only while the captive flag is unset.
 */
#include "core/morning_report.h"

#include <array>
#include <string>
#include <string_view>

#include "campaign/game_globals.h"
#include "console/draw.h"
#include "campaign/game_globals.h"
#include "console/palette.h"
#include "crew/crew_queue.h"
#include "crew/leader.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "world/message_list.h"
#include "world/mothership.h"
#include "world/world_map.h"

namespace {

constexpr int kEventCount = 18;
// One morning in fifty brings an event.
constexpr int kEventOdds = 50;

struct MorningEvent {
  std::string_view text;
  // Handed to the message log along with the text.
  int type;
};

// Event 0 names a sector and is built where it happens.
constexpr std::array<MorningEvent, kEventCount> kEvents = {{
    {"", 1},
    {"Deca Durabolin will no longer be available on credit", 1},
    {"A Fleepion captive named Gribnor Zulk was hauled aboard for questioning and promptly disposed of.", 1},
    {"Hyde is getting critically low on Brain Juice!", 6},
    {"Humans have been declaired an endangered species by the Inter-Galactic Animal Huggers League. I've "
     "informed the troops to use the phrase \"It's coming right for us!\"",
     1},
    {"Pinksy got drunk and flashed everybody. Good think he has internal genitalia.", 1},
    {"Scruggs dropped a wrench on his toe and swore in his native language.", 1},
    {"Emerson won an a free T-Shirt under the cap of an Ispep Cola.", 1},
    {"Kryptal gave birth to 3 children and ate them in her sleep.", 1},
    {"Scruggs showed me how to bend cosmic credits coins in the engine room.", 1},
    {"I had a weird dream about Nozawa, but I forgot what it was about.", 1},
    {"Hyde wore his lab coat inside out by mistake, and we bet on how long it will take till he notices. Place "
     "your bet Captain.",
     1},
    {"It's my birthday! Nozawa gave me a teddy bear! It's so cute!", 1},
    {"Someone left a WHOLE pizza in the lunch room. No one claimed it, so we just ate it.", 1},
    {"Hyde claimed that he was his evil twin as a joke, but kept forgetting his fake name.", 1},
    {"One of the robots has decided to wear a toupe to better fit in with the crew.", 1},
    {"I decided to switch from chunky to creamy peanut butter to maxize profits.", 1},
    {"The Povolnians want to make Skorvath 14 merchandise to support us. Thats some extra pocket change for us",
     1},
}};

// Events name officers by their place in the list; a place nobody holds
// is left alone.
Leader* OfficerAt(int position) { return GetMothership().GetLeaderList().At(position); }

// The built bunker of the highest sector number loses a soldier's wits.
void WanderingSoldiers() {
  // Stops at the first built bunker, counting down from the highest sector number, so at most one
  // bunker is hit; with none built, nothing is posted.
  for (int number = WorldMap::kSectors; number >= 1; --number) {
    Sector& sector = GetWorldMap().GetSector(number, -1);
    Bunker& bunker = sector.GetBunker();
    if (!bunker.IsVisible()) continue;
    GetMessageList().Add(std::string("Soldiers in Sector ") + sector.GetLetter() +
                             " drank too much cough syrup and just kind of wandered off...",
                         kEvents[0].type);
    // Only the first crew member loses 20 performance, and only if the bunker has crew.
    if (CrewMember* first = bunker.GetCrew().At(0)) first->AddPerformance(-20);
    return;
  }
}

void ShowGreeting() {
  const int count = GetMessageList().GetCount();
  const std::string_view opening = "Corolla says, 'Good Morning captain, I have ";
  const std::string number = std::to_string(count);
  PrintAt(opening, 2, 2, palette::kWhite);
  // Each piece starts where the one before it ends, so a two-digit count such as 12 pushes the
  // closing words one cell further than 7 would. Every count but 1, including 0, takes the plural.
  const int x = 2 + static_cast<int>(opening.size());
  PrintAt(number, x, 2, palette::kHighlight);
  PrintAt(count != 1 ? " messages for you.' " : " message for you.' ", x + static_cast<int>(number.size()), 2,
          palette::kWhite);
}

}  // namespace

void ApplyMorningEvent(int event) {
  if (event < 0 || event >= kEventCount) return;
  if (event == 0) {
    WanderingSoldiers();
    return;
  }
  if (event == 2) {
    // After the first time, the captive event does nothing for the rest of the campaign; NewGame
    // clears the flag.
    if (IsCaptiveEventDone()) return;
    SetCaptiveEventDone(true);
  }
  const MorningEvent& entry = kEvents[static_cast<std::size_t>(event)];
  GetMessageList().Add(entry.text, entry.type);
  switch (event) {
    // Events 3, 7 and 8 act on the officers at positions 4, 1 and 5. Events 9, 13, 16 and 17
    // change credits or food, and the rest only post their text.
    case 3:
      if (Leader* officer = OfficerAt(4)) officer->AddPerformance(-100);
      break;
    case 7:
      if (Leader* officer = OfficerAt(1)) officer->RaiseRandomAbility();
      break;
    case 8:
      if (Leader* officer = OfficerAt(5)) officer->RaiseRandomAbility();
      break;
    case 9: AddCredits(-3); break;
    case 13: GetMothership().AddFood(5); break;
    case 16: AddCredits(5); break;
    case 17: AddCredits(10000); break;
    default: break;
  }
}

void ShowMorningReport() {
  // The first draw decides whether an event happens, and the second picks one of the 18.
  if (platform::Random() % kEventOdds == 0) ApplyMorningEvent(platform::Random() % kEventCount);

  platform::ClearScreen();
  ShowGreeting();
  MessageList& log = GetMessageList();
  int first = 0;
  log.ShowPage(first);

  // Keys are not flushed here: keys typed ahead page on.
  bool leave = false;
  while (!leave) {
    const platform::KeyRecord key = platform::ReadKeyRecord();
    // Key-up records are skipped, so each press acts once.
    if (!key.keyDown) continue;
    switch (key.vk) {
      case platform::vk::kBackspace:
      case platform::vk::kLeft:
        // Backing up needs a full page before the current one; at the first page nothing is
        // redrawn.
        if (first - MessageList::kPageSize >= 0) {
          first -= MessageList::kPageSize;
          log.ShowPage(first);
        }
        break;
      case platform::vk::kSpace:
      case platform::vk::kRight:
        // Forward moves only while more than a page follows first, but the page is redrawn either
        // way. With 14 messages in pages of 6, first goes 0, 6, 12 and then stays at 12.
        if (first < log.GetCount() - MessageList::kPageSize) first += MessageList::kPageSize;
        log.ShowPage(first);
        break;
      case platform::vk::kEscape: leave = true; break;
      default: break;
    }
  }
  log.Clear();
}
