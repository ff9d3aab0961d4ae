#pragma once

// What one run of the program keeps and never saves: a new game and a load
// leave it as it is.
struct RunFlags {
  // The library's hidden key switches it on, and nothing switches it off.
  bool debugMode = false;
  // The low-food page comes once per run of days without food.
  bool lowFoodPageShown = false;
  // The opening campaign's records and starting crew are in place.
  bool recordsStarted = false;
};

RunFlags& GetRunFlags();

// The hidden debug mode, honoured by the library and the screens that show
// more with it.
bool IsDebugMode();
// Tests and the library's key only.
void SetDebugMode(bool on);

bool IsLowFoodPageShown();
void SetLowFoodPageShown(bool shown);
