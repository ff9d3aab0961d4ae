#pragma once

// The starting mothership population joins the ship's lists: a Saucer
// Transport, a Stealth Fighter and a Hulk Bomber; ten Povolnians and three
// rounds of a Mududu, an Uberfleck and a Mako, each one's sex drawn just
// before it is made (odd: female); and six officers.
void SeedStartingMothership();

// Once per run, after the generator is seeded: builds the campaign's records
// (the map draws its land) and gives the ship its starting population, so a
// load that finds no saved game still plays the opening campaign. Later calls
// do nothing.
void StartUpGameRecords();

// Every world record back to the start of a campaign. The commander's sex and
// the research and buildables tables are kept.
void NewGame();
