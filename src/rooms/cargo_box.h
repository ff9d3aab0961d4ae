#pragma once

// The green box of the cargo screens: columns 3 to 77, split at column 39
// from `top` down to `paneEnd`; a rule under the titles at `rule`; below
// the panes, when `bottom` leaves room, a footer across the whole width.
void DrawCargoPaneBox(int top, int rule, int paneEnd, int bottom);
