/*
 * Leaves fading text empty and ends the program with status 0.
 */
#include "core/credits.h"

#include "platform/platform.h"

void FadeText(std::string_view, int, int) {}

void ShowCredits() { platform::ExitProgram(0); }
