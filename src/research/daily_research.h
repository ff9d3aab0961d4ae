#pragma once

// The research of one end of day: each project gets its share of the day's
// research points, then every project finished today takes effect (opens
// its successors, offers its plans to the engineers). The day's building
// comes after this, so plans finished today are built from today.
void RunDailyResearch();

// The cargo hold as the research table has it: a new campaign's ship starts
// anew while the table keeps what was finished, so the expanded hold of the
// first project carries over.
void ApplyFinishedCargoCapacity();
