#pragma once

// After a day that left the campaign running and the log not empty: maybe a
// morning event, the greeting, the log six messages a page until Escape, and
// then the log emptied.
void ShowMorningReport();

// One of the 18 morning events (0 to 17) posted and applied.
void ApplyMorningEvent(int event);
