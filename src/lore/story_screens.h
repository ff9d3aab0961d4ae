#pragma once

// Full-screen story pages: the campaign intro, the low-food warning and the
// endings. Each draws its page and waits for a key. The caller of a defeat
// page ends the campaign itself; the two victories pay the captain, and the
// victories and the deadline roll the credits, which ends the program.

// Three screens, one key each.
void ShowCampaignIntro();
void ShowLowFoodWarning();

// Defeats: return after the key.
void ShowCrewEnding();  // which of its two texts depends on the food aboard
void ShowFuelEnding();
void ShowIonCannonFuelEnding();

// Victories and the deadline: never return.
[[noreturn]] void ShowConquestVictory();  // pays 100,000,000
[[noreturn]] void ShowPeaceVictory();     // pays 200,000,000
[[noreturn]] void ShowTimeoutEnding();
