/*
 * Checks DrawCrewCard, which draws the member at a given index of a CrewQueue as three lines on
 * rows 19 to 21: name, sex and two abilities; race, performance and two more abilities; then the
 * job text. The tests read text and attributes back from fixed columns, check that fields are
 * padded so a redraw leaves no stale digits, map race codes and jobs to their words, and show that
 * an index with no member draws nothing.
 */
#include "crew/crew_card.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"

namespace {

// Makes the member through CreateByRace, which uses the random generator, then sets the job that
// the card must describe.
CrewMember Member(std::int32_t race, bool female, std::int32_t job) {
  CrewMember member;
  member.CreateByRace(race, female);
  member.SetJob(job);
  return member;
}

// Columns 4 to 75 of a row: what the card may write.
std::string CardRow(const platform::HeadlessConsole& console, int y) { return console.Row(y).substr(4, 72); }

TEST(CrewCardTest, DrawsEveryLine) {
  platform::HeadlessConsole console;
  CrewMember member = Member(kRaceMududu, true, kJobMaintenance);
  member.SetName("Grumbleweed Fnordix");  // 19 characters: the last one sits under "SEX:"
  member.SetPerformance(73);
  member.SetResearch(12);
  member.SetMaintenance(5);
  member.SetMilitary(140);
  member.SetNavigation(8);
  CrewQueue crew(250);
  crew.PushFront(Member(kRacePovolnian, false, kJobIdle));
  // PushFront puts member at index 0, ahead of the Povolnian at 1.
  crew.PushFront(member);

  DrawCrewCard(0, crew, false);
  // The name field holds 18 characters from column 10, so SEX: at column 28 covers the 19th.
  EXPECT_EQ(CardRow(console, 19), "NAME: Grumbleweed FnordiSEX: Female       RESEARCH: 12  MAINTENANCE: 5  ");
  EXPECT_EQ(CardRow(console, 20), "RACE: Mududu            PERFORMANCE: 73   MILITARY: 140 NAVIGATION:  8  ");
  EXPECT_EQ(CardRow(console, 21), "JOB: Repairing the mothership." + std::string(42, ' '));
  // Labels are drawn in attribute 15 and values in 14.
  EXPECT_EQ(console.At(4, 19).attr, 15);
  EXPECT_EQ(console.At(10, 19).attr, 14);
  EXPECT_EQ(console.At(28, 19).attr, 15);
  EXPECT_EQ(console.At(41, 20).attr, 14);
  EXPECT_EQ(console.At(9, 21).attr, 14);

  // Shorter values drawn over longer ones leave no digit behind.
  CrewMember wide = member;
  wide.SetResearch(1000);
  wide.SetMaintenance(100);
  wide.SetMilitary(1000);
  wide.SetNavigation(100);
  // wide is now at index 0 and member at 1, so drawing wide's four-digit values first and then
  // member's short ones over them must leave the padded fields clean.
  crew.PushFront(wide);
  DrawCrewCard(0, crew, false);
  DrawCrewCard(1, crew, false);
  EXPECT_EQ(CardRow(console, 19).substr(42), "RESEARCH: 12  MAINTENANCE: 5  ");
  EXPECT_EQ(CardRow(console, 20).substr(42), "MILITARY: 140 NAVIGATION:  8  ");
}

TEST(CrewCardTest, RaceWordsAndJobTexts) {
  struct Case {
    std::int32_t race;
    bool female;
    std::int32_t job;
    bool miscellaneous;
    const char* race_word;
    const char* job_text;
  };
  // The miscellaneous flag replaces the job text for a Mududu doing research, while a Human shows
  // the same text with or without it, whatever its job. Job 5 gets no text of its own, and a
  // Hampster shows Hampster when female and Widow when male.
  const Case cases[] = {
      {kRaceBad, false, kJobIdle, false, "BAD", "Maxin' & Relaxin'!"},
      {kRacePovolnian, true, kJobMilitary, false, "Povolnian", "Defending the mothership in a plasma gun turret."},
      {kRaceGrekkp, false, kJobSpecial, false, "Grekkp", "Special factor 6!!!!"},
      {kRaceMako, true, kJobResearch, false, "Mako", "Researching new technologies."},
      {kRaceUberfleck, false, kJobMaintenance, false, "Uberfleck", "Repairing the mothership."},
      {kRaceWootWoot, false, 5, false, "Woot Woot", "Error!!!!"},
      {kRaceMududu, false, kJobResearch, true, "Mududu", "Miscellaneous invasion stuff."},
      {kRaceClucktillian, false, kJobIdle, false, "Clucktillian", "Maxin' & Relaxin'!"},
      {kRaceOblivion, false, kJobIdle, false, "Oblivio", "Maxin' & Relaxin'!"},
      {kRaceDeorian, false, kJobIdle, false, "Deorian", "Maxin' & Relaxin'!"},
      {kRaceHampster, true, kJobIdle, false, "Hampster", "Maxin' & Relaxin'!"},
      {kRaceHampster, false, kJobIdle, false, "Widow", "Maxin' & Relaxin'!"},
      {kRaceIvinian, false, kJobIdle, false, "Ivinian", "Maxin' & Relaxin'!"},
      {kRaceBlob, false, kJobIdle, false, "Blob", "Maxin' & Relaxin'!"},
      {kRaceProbe, false, kJobIdle, false, "Probe", "Maxin' & Relaxin'!"},
      {kRaceHuman, false, kJobResearch, false, "Human", "Jibbering in a corner, screaming in fear."},
      {kRaceHuman, false, kJobIdle, true, "Human", "Jibbering in a corner, screaming in fear."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.race_word);
    platform::HeadlessConsole console;
    CrewQueue crew(250);
    crew.PushFront(Member(c.race, c.female, c.job));
    DrawCrewCard(0, crew, c.miscellaneous);
    // The expected words are padded and then cut to the field width, so the check also covers the
    // blanks after the text: 18 columns for the race word and 59 for the job.
    EXPECT_EQ(console.Row(20).substr(10, 18), (c.race_word + std::string(18, ' ')).substr(0, 18));
    EXPECT_EQ(console.Row(21).substr(9, 59), (c.job_text + std::string(59, ' ')).substr(0, 59));
  }
}

TEST(CrewCardTest, NoMemberNoCard) {
  platform::HeadlessConsole console;
  CrewQueue crew(250);
  // The screen text before any draw, to compare against after the three calls.
  const std::string before = console.screen().Text();
  DrawCrewCard(0, crew, false);
  crew.PushFront(Member(kRaceMako, false, kJobIdle));
  // Index 0 of an empty queue, then -1 and 1 on a one-member queue: none of these may write a
  // cell.
  DrawCrewCard(-1, crew, false);
  DrawCrewCard(1, crew, false);
  EXPECT_EQ(console.screen().Text(), before);
}

}  // namespace
