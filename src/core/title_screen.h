#pragma once

// The program's start: console set-up and the title screen until EXIT.
void RunGame();
void RunTitleScreen();
