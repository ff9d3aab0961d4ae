/*
 * Draws one crew member's card on rows 19 to 21: name, race, sex, performance and four abilities,
 * then the job line. Each label is printed with trailing spaces that blank its value area before
 * the new value goes over it, so the card can be redrawn in place for another member.
 */
#include "crew/crew_card.h"

#include <string>
#include <string_view>

#include "console/draw.h"

namespace {

constexpr std::uint16_t kLabelColour = 15;
constexpr std::uint16_t kValueColour = 14;

std::string_view RaceWord(std::int32_t race, bool female) {
  switch (race) {
    case kRaceBad: return "BAD";
    case kRacePovolnian: return "Povolnian";
    case kRaceGrekkp: return "Grekkp";
    case kRaceMako: return "Mako";
    case kRaceUberfleck: return "Uberfleck";
    case kRaceWootWoot: return "Woot Woot";
    case kRaceMududu: return "Mududu";
    case kRaceClucktillian: return "Clucktillian";
    case kRaceOblivion: return "Oblivio";
    case kRaceDeorian: return "Deorian";
    case kRaceHampster: return female ? "Hampster" : "Widow";
    case kRaceIvinian: return "Ivinian";
    case kRaceBlob: return "Blob";
    case kRaceProbe: return "Probe";
    case kRaceHuman: return "Human";
    default: return "Error";
  }
}

std::string_view JobText(const CrewMember& member, bool miscellaneousJob) {
  // Humans always get the fear text, even when the miscellaneous flag is set; for everyone else,
  // that flag overrides the member's job.
  if (member.GetRace() == kRaceHuman) return "Jibbering in a corner, screaming in fear.";
  if (miscellaneousJob) return "Miscellaneous invasion stuff.";
  switch (member.GetJob()) {
    case kJobIdle: return "Maxin' & Relaxin'!";
    case kJobMilitary: return "Defending the mothership in a plasma gun turret.";
    case kJobSpecial: return "Special factor 6!!!!";
    case kJobResearch: return "Researching new technologies.";
    case kJobMaintenance: return "Repairing the mothership.";
    default: return "Error!!!!";
  }
}

// A value padded to the end of its slot, so a shorter value drawn over a
// longer one leaves no stale digit behind.
void Value(std::int32_t value, int x, int y, int slot) { PrintIntAtWidth(value, x, y, kValueColour, slot); }

}  // namespace

void DrawCrewCard(std::int32_t index, const CrewQueue& list, bool miscellaneousJob) {
  const CrewMember* member = list.At(index);
  // When At yields no member, nothing is drawn and the previous card stays on screen.
  if (member == nullptr) return;

  PrintAt("NAME:                   ", 4, 19, kLabelColour);
  PrintAt(member->GetName(), 10, 19, kValueColour);
  PrintAt("RACE:                   ", 4, 20, kLabelColour);
  PrintAt(RaceWord(member->GetRace(), member->GetGender()), 10, 20, kValueColour);
  PrintAt("SEX:              ", 28, 19, kLabelColour);
  PrintAt(member->GetGender() ? "Female" : "Male", 33, 19, kValueColour);
  PrintAt("PERFORMANCE:      ", 28, 20, kLabelColour);
  // Slot widths run up to the next label's column: performance at 41 gets 5 cells up to the label
  // at 46, and research at 56 gets 4 cells up to 60.
  Value(member->GetPerformance(), 41, 20, 5);
  PrintAt("RESEARCH:    ", 46, 19, kLabelColour);
  Value(member->GetResearch(), 56, 19, 4);
  PrintAt("MAINTENANCE:    ", 60, 19, kLabelColour);
  Value(member->GetMaintenance(), 73, 19, 3);
  PrintAt("MILITARY:    ", 46, 20, kLabelColour);
  Value(member->GetMilitary(), 56, 20, 4);
  PrintAt("NAVIGATION:    ", 60, 20, kLabelColour);
  Value(member->GetNavigation(), 73, 20, 3);
  // The 60 spaces blank the rest of the job line, columns 8 to 67, before the job text goes in at
  // column 9.
  PrintAt("JOB:" + std::string(60, ' '), 4, 21, kLabelColour);
  PrintAt(JobText(*member, miscellaneousJob), 9, 21, kValueColour);
}
