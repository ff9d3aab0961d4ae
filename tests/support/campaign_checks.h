#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the random-key soak and the key fuzzer check after a run. Free of the
// test framework, so the fuzzer links it too.
namespace test_support {

// The program as it is when it starts: every record fresh, the generator
// seeded with `seed`, the run's flags cleared and the opening campaign's
// crew and craft aboard.
void StartProgram(std::uint32_t seed);

// What is wrong with the campaign as it stands, one line per fault; empty
// when the world is sound.
std::vector<std::string> CampaignFaults();

}  // namespace test_support
