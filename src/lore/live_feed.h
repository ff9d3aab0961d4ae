#pragma once

// The Ion Cannon's live feed: a window of 31 by 17 cells whose top-left cell
// is the feed origin (x, y), a night sky over the target's landscape, the
// beam striking it and the ground afterwards; static where nothing of the
// target is known. Cells a picture leaves open keep what was on the screen.

// The frame (176 in yellow) and the sky with its stars; the ground rows
// (y + 10 to y + 15) keep what they showed.
void DrawFeedStarfield(int x, int y);
// The frame alone, with the first row inside blanked.
void DrawFeedFrame(int x, int y);
// The window blanked, with the row under it and the firing messages' row 22
// (40 cells from column 3).
void ClearFeedWindow(int x, int y);

// The landscapes, filling the ground rows of the window. The city's own
// rows lie one higher: the caller gives it y + 1.
void DrawFeedFarmLand(int x, int y);
void DrawFeedCity(int x, int y);
void DrawFeedMilitaryBase(int x, int y);
void DrawFeedMountains(int x, int y);
void DrawFeedDesert(int x, int y);
void DrawFeedRubble(int x, int y);
void DrawFeedWasteland(int x, int y);

// The beam: its core moving down the sky, then the strike growing and
// shrinking on the ground, then what is left.
void DrawBeamCore(int x, int y);
void EraseBeamCore(int x, int y);
void DrawBeamFrame1(int x, int y);
void DrawBeamFrame2(int x, int y);
void DrawBeamFrame3(int x, int y);
void DrawBeamAftermath(int x, int y);

// "NO VISUAL": three fixed frames of snow that flicker when drawn in turn.
void DrawStaticNoise1(int x, int y);
void DrawStaticNoise2(int x, int y);
void DrawStaticNoise3(int x, int y);

// The blast on the target's tile of the grid, (x, y) the tile's top-left
// cell: each stage draws the ones before and one ring more.
void DrawBlastStage1(int x, int y);
void DrawBlastStage2(int x, int y);
void DrawBlastStage3(int x, int y);
void DrawBlastStage4(int x, int y);
