#include "core/deck_rooms.h"

#include "core/library_deck.h"
#include "crew/living_quarters.h"
#include "operations/docking_bay.h"
#include "operations/navigation_deck.h"
#include "research/cargo_deck.h"
#include "research/engineering.h"
#include "research/research_station.h"
#include "research/super_freighter.h"

DeckRoomTable& DeckRooms() {
  static DeckRoomTable rooms = {{
      {DrawNavComBox, [] { RunNavigationDeck(kRoomNavigation); }, true},
      {DrawLibrarySign, [] { RunLibraryMenu(kRoomLibrary); }, true},
      {DrawResearchStationSign, RunResearchStationMenu, false},
      {DrawEngineeringRoomBox, RunEngineeringMenu, true},
      {DrawLivingRoomBox, RunLivingQuartersMenu, false},
      {DrawCargoRoomBox, {}, false},
      {DrawDockingRoomBox, {}, false},
      {DrawFreighterRoomBox, {}, true},
  }};
  return rooms;
}
