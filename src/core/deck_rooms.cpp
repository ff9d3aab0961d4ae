/*
 * Builds the room table once, on first call, as a function-local static. It returns a reference so
 * that tests can swap a screen. Some screens are lambdas that pass their room code, and the
 * engineering screen shows the fuel ending when its menu returns true.
 */
#include "core/deck_rooms.h"

#include "core/library_deck.h"
#include "lore/story_screens.h"
#include "operations/docking_bay.h"
#include "operations/navigation_deck.h"
#include "rooms/cargo_deck.h"
#include "rooms/engineering.h"
#include "rooms/living_quarters.h"
#include "rooms/research_station.h"
#include "rooms/super_freighter.h"

DeckRoomTable& DeckRooms() {
  static DeckRoomTable rooms = {{
      {DrawNavComBox, [] { RunNavigationDeck(kRoomNavigation); }, true},
      {DrawLibrarySign, [] { RunLibraryMenu(kRoomLibrary); }, true},
      {DrawResearchStationSign, RunResearchStationMenu, false},
      {DrawEngineeringRoomBox,
       [] {
         if (RunEngineeringMenu()) ShowFuelEnding();
       },
       true},
      {DrawLivingRoomBox, RunLivingQuartersMenu, false},
      {DrawCargoRoomBox, RunCargoBayMenu, false},
      {DrawDockingRoomBox, RunDockingBayMenu, false},
      {DrawFreighterRoomBox, VisitSuperFreighter, true},
  }};
  return rooms;
}
