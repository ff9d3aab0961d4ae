#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes a random personal name in the style of the race into `name` (at
// most 19 bytes). The draws and their order depend on the race; races with
// no name tables (Bad, Clucktillian, Blob, unknown codes) keep the name as
// it stands and draw nothing.
void GenerateCrewName(std::int32_t race, std::string& name, bool female);

// One of the generator's tables by its key in crew/data/crew_names.txt.
const std::vector<std::string>& CrewNameTable(std::string_view key);
