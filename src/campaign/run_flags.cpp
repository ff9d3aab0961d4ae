/*
 * Keeps the process-wide RunFlags in a function-local static, built on first use, with getters and
 * setters for two of its flags.
 */
#include "campaign/run_flags.h"

RunFlags& GetRunFlags() {
  static RunFlags flags;
  return flags;
}

bool IsDebugMode() { return GetRunFlags().debugMode; }
void SetDebugMode(bool on) { GetRunFlags().debugMode = on; }

bool IsLowFoodPageShown() { return GetRunFlags().lowFoodPageShown; }
void SetLowFoodPageShown(bool shown) { GetRunFlags().lowFoodPageShown = shown; }
