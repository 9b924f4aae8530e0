// The DOSVGA_ settings, all checked in one place: each row is a value as a
// user might set it and what becomes of it, a setting or a refusal whose
// message names the variable and what it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/backends.h"
#include "core/settings.h"
#include "program_run.h"

namespace {

// Stands in for the process environment. Lookup receives nothing but a name, so the map it answers
// from has to live outside it.
std::map<std::string, std::string> given;
const char* Lookup(const char* name) {
  const auto it = given.find(name);
  // A null pointer means not set, while an empty value is returned as an empty string. The
  // DOSVGA_KEYS row depends on the difference: it expects keys_set to be true with no keys. The
  // pointer is good only until the map changes.
  return it == given.end() ? nullptr : it->second.c_str();
}

struct Row {
  const char* name;
  const char* value;
  const char* refusal;  // nullptr: taken
  // Needed in each row whose refusal is nullptr: the test calls it without a check, and an empty
  // std::function throws when called.
  std::function<bool(const pc::Settings&)> taken = nullptr;
  const char* shown = nullptr;  // the value as the refusal shows it, when not as given
};

// The limits are spelt out here, not built from pc::MAX_SCALE and pc::MAX_IDLE_LIMIT_S, so a
// change of either constant has to be made here and in the rows as well.
const char SCALE_TAKES[] = ": give the window's size as a whole number from 1 to 45";
const char IDLE_LIMIT_TAKES[] = ": give the seconds as a number from 0 to 3600, e.g. 30";

TEST(Settings, EveryValueIsCheckedTheSameWay) {
  // The rows sit on both sides of each limit, such as 45 and 46. Others aim at the number reading
  // itself: twenty nines do not fit in 64 bits, 1e999 is beyond a double, and nan compares false
  // with both ends of a range. An empty scale leaves 0 in the setting, though a written 0 is
  // refused.
  const Row rows[] = {
      {"DOSVGA_SCALE", "3", nullptr, [](const pc::Settings& s) { return s.scale == 3; }},
      {"DOSVGA_SCALE", "45", nullptr, [](const pc::Settings& s) { return s.scale == 45; }},
      {"DOSVGA_SCALE", "", nullptr, [](const pc::Settings& s) { return s.scale == 0; }},
      {"DOSVGA_SCALE", "46", SCALE_TAKES},
      {"DOSVGA_SCALE", "7000000", SCALE_TAKES},
      {"DOSVGA_SCALE", "99999999999999999999", SCALE_TAKES},
      {"DOSVGA_SCALE", "0", SCALE_TAKES},
      {"DOSVGA_SCALE", "-1", SCALE_TAKES},
      {"DOSVGA_SCALE", "abc", SCALE_TAKES},
      {"DOSVGA_SCALE", "2x", SCALE_TAKES},
      {"DOSVGA_SCALE", " 2", SCALE_TAKES},
      {"DOSVGA_SCALE", "2.5", SCALE_TAKES},
      {"DOSVGA_DISPLAY", "window", nullptr, [](const pc::Settings& s) { return s.display == "window"; }},
      {"DOSVGA_DISPLAY", "headless", nullptr, [](const pc::Settings& s) { return s.display == "headless"; }},
      {"DOSVGA_DISPLAY", "Window", ": the choices are headless and window"},
      {"DOSVGA_DISPLAY", "\x1b[2J", ": the choices are headless and window", nullptr, "\\x1b[2J"},
      {"DOSVGA_IDLE_LIMIT", "2.5", nullptr, [](const pc::Settings& s) { return s.idle_limit_s == 2.5; }},
      {"DOSVGA_IDLE_LIMIT", "0", nullptr, [](const pc::Settings& s) { return s.idle_limit_s == 0; }},
      {"DOSVGA_IDLE_LIMIT", "3600", nullptr, [](const pc::Settings& s) { return s.idle_limit_s == 3600; }},
      {"DOSVGA_IDLE_LIMIT", "3600.5", IDLE_LIMIT_TAKES},
      {"DOSVGA_IDLE_LIMIT", "1e7", IDLE_LIMIT_TAKES},
      {"DOSVGA_IDLE_LIMIT", "1e300", IDLE_LIMIT_TAKES},
      {"DOSVGA_IDLE_LIMIT", "1e999", IDLE_LIMIT_TAKES},
      {"DOSVGA_IDLE_LIMIT", "-1", IDLE_LIMIT_TAKES},
      {"DOSVGA_IDLE_LIMIT", "inf", IDLE_LIMIT_TAKES},
      {"DOSVGA_IDLE_LIMIT", "nan", IDLE_LIMIT_TAKES},
      {"DOSVGA_IDLE_LIMIT", "30s", IDLE_LIMIT_TAKES},
      {"DOSVGA_KEYS", "", nullptr, [](const pc::Settings& s) { return s.keys_set && s.keys.empty(); }},
      {"DOSVGA_RECORD", "run.gif", nullptr, [](const pc::Settings& s) { return s.record == "run.gif"; }},
      {"DOSVGA_SPEAKER_LOG", "tones", nullptr, [](const pc::Settings& s) { return s.speaker_log == "tones"; }},
      {"DOSVGA_SNAPSHOT", "snaps", nullptr, [](const pc::Settings& s) { return s.snapshot_dir == "snaps"; }},
  };
  for (const Row& row : rows) {
    // Replaces the whole map, so a row sees its own variable and nothing from the row before.
    given = {{row.name, row.value}};
    pc::Settings s;
    std::string error;
    const bool ok = pc::read_settings(Lookup, s, error);
    const std::string what = std::string(row.name) + "=" + row.value;
    if (row.refusal) {
      EXPECT_FALSE(ok) << what;
      // The whole message is compared, not a part: DOSVGA_SCALE set to 46 must give
      // "DOSVGA_SCALE=46" followed by SCALE_TAKES. Where shown is set it replaces the value, so an
      // escape byte is expected as the four characters \x1b.
      EXPECT_EQ(error, std::string(row.name) + "=" + (row.shown ? row.shown : row.value) + row.refusal);
    } else {
      EXPECT_TRUE(ok) << what << ": " << error;
      EXPECT_TRUE(row.taken(s)) << what;
    }
  }
}

// A name that no setting has is said at the start; the program goes on.
TEST(Settings, AMisspeltNameIsSaid) {
  // Ends with a null pointer, as a process environment does. HOME lacks the prefix and
  // DOSVGA_SCALE is a real setting, so neither is reported; the name with an escape byte comes
  // back in readable form.
  const char* const environment[] = {"DOSVGA_SCAEL=3", "DOSVGA_SCALE=3", "HOME=/root", "DOSVGA_\x1b=1", nullptr};
  EXPECT_EQ(pc::unknown_settings(environment), (std::vector<std::string>{"DOSVGA_SCAEL", "DOSVGA_\\x1b"}));
  test_support::RunOptions how;
  how.settings = {"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS=x", "DOSVGA_SCAEL=3"};
  const auto run = test_support::run_program(DEMO_PROGRAM, how);
  EXPECT_NE(run.status, 2) << run.err;  // not refused: it runs as far as its keys go
  // The text stops after the first name in the list, so settings added behind it do not break this
  // check.
  EXPECT_NE(run.err.find("DOSVGA_SCAEL is not a setting of the emulated PC, which takes DOSVGA_DISPLAY, "),
            std::string::npos)
      << run.err;
}

// A refusal ends the program before it starts, with status 2 and the
// message (an idle limit out of range would otherwise run for days).
TEST(Settings, ABadValueEndsTheProgramWithStatus2) {
  for (const std::string& refused :
       {std::string("DOSVGA_SCALE=7000000") + SCALE_TAKES, std::string("DOSVGA_IDLE_LIMIT=1e300") + IDLE_LIMIT_TAKES}) {
    test_support::RunOptions how;
    // Each string is the expected message, and the part before its first colon is the setting to
    // pass, such as DOSVGA_SCALE=7000000. This works as long as the value itself has no colon.
    how.settings = {"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS=", refused.substr(0, refused.find(':'))};
    const auto run = test_support::run_program(DEMO_PROGRAM, how);
    EXPECT_EQ(run.status, 2) << refused;
    EXPECT_NE(run.err.find(refused), std::string::npos) << run.err;
  }
}

// The manual's ENVIRONMENT entries: each setting's name and the text of its entry.
std::map<std::string, std::string> ManualSettings() {
  // A page that cannot be opened gives no lines and so an empty map, which the comparison of names
  // in the test below then reports.
  std::ifstream page(SETTINGS_PAGE);
  std::map<std::string, std::string> entries;
  std::string line, name;
  bool in_section = false, named = false;
  while (std::getline(page, line)) {
    // Each .SH line decides anew, so the next heading ends the section. The heading must match to
    // the letter.
    if (line.rfind(".SH", 0) == 0) in_section = line == ".SH ENVIRONMENT";
    if (!in_section) continue;
    if (line == ".TP") {
      // In man page source .TP makes the following line the tag of an entry, so the next line read
      // is taken as a name and not as text.
      named = true;
    } else if (named) {
      // ".B DOSVGA_DISPLAY" or ".BI DOSVGA_SCALE= N"
      std::istringstream words(line);
      std::string macro;
      // Takes the first two words only: from ".BI DOSVGA_SCALE= N" the name is "DOSVGA_SCALE=",
      // the N stays unread, and the next line drops the equals sign.
      words >> macro >> name;
      if (!name.empty() && name.back() == '=') name.pop_back();
      // Creates the entry even if no text follows, so that a setting with a bare name still counts
      // as listed.
      entries[name];
      named = false;
    } else if (!name.empty()) {
      // The line end is kept because the search for a backend's name relies on it. Text before the
      // first tag is skipped, as name is still empty there.
      entries[name] += line + "\n";
    }
  }
  return entries;
}

TEST(Settings, TheManualListsEverySettingWithItsRange) {
  const std::map<std::string, std::string> manual = ManualSettings();
  std::vector<std::string> documented;
  for (const auto& [name, text] : manual) documented.push_back(name);
  std::vector<std::string> names = pc::setting_names();
  // The documented names come out of a std::map and are already in order; sorting these makes the
  // comparison independent of the order in which the settings are declared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(documented, names);
  const auto says = [&](const std::string& name, const std::string& text) {
    const auto entry = manual.find(name);
    EXPECT_TRUE(entry != manual.end() && entry->second.find(text) != std::string::npos)
        << name << "'s entry does not say \"" << text << "\"";
  };
  // The phrase has to stand on one line of the manual: the entry keeps its line breaks, and a
  // range split over two lines would not be found.
  says("DOSVGA_SCALE", "from 1 to " + std::to_string(pc::MAX_SCALE));
  std::ostringstream idle_default;
  // A stream prints a whole double such as 30 as "30", where std::to_string would give "30.000000"
  // and miss the manual's wording.
  idle_default << pc::Settings{}.idle_limit_s;
  says("DOSVGA_IDLE_LIMIT", "from 0 to " + std::to_string(pc::MAX_IDLE_LIMIT_S) + " (default " + idle_default.str());
  // Every backend by its name (the message's "headless and window").
  std::string backends = pc::backend_names();
  // Turns "headless and window" into "headless, window" so that one separator is left to split at.
  // The second piece then starts with a blank, which the erase below removes.
  for (std::size_t at; (at = backends.find(" and ")) != std::string::npos;) backends.replace(at, 5, ", ");
  std::istringstream choices(backends);
  for (std::string choice; std::getline(choices, choice, ',');) {
    choice.erase(0, choice.find_first_not_of(' '));
    // The line end makes the name match to its end, so a longer name that merely begins the same
    // way does not count.
    says("DOSVGA_DISPLAY", ".B " + choice + "\n");
  }
}

}  // namespace
