// The simulator's command line read in-process, and its manual page, which
// must say what --help says.
#include "sim/GeneratorFamilies.h"
#include "sim/SimCommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

TEST(SimCommandLine, SettingsLandWhereTheyBelong) {
  auto command = sim::ParseSimCommandLine({"--scope", "--port", "0", "--fault", "no-reply",
                                           "--fault", "refuse-open", "--max-recv", "4096",
                                           "--address", "0.0.0.0", "--log", "x.log", "--quiet"});
  ASSERT_EQ(command.action, sim::SimCommand::Action::Run) << command.complaint;
  const sim::SimSettings& s = command.settings;
  EXPECT_TRUE(s.scope);
  EXPECT_TRUE(s.quiet);
  EXPECT_EQ(s.port, std::optional<std::uint16_t>(0));
  EXPECT_TRUE(s.faults.noReply);
  EXPECT_TRUE(s.faults.refuseOpen);
  EXPECT_FALSE(s.faults.dropConnection);
  EXPECT_EQ(s.maxRecv, 4096u);
  EXPECT_EQ(s.address, "0.0.0.0");
  EXPECT_EQ(s.logPath, "x.log");
  // Without --port the system's portmapper is looked for: no port is set.
  auto plain = sim::ParseSimCommandLine({"--model", "KRP2"});
  ASSERT_EQ(plain.action, sim::SimCommand::Action::Run);
  EXPECT_FALSE(plain.settings.port);
  EXPECT_EQ(plain.settings.model, "KRP2");
  EXPECT_EQ(plain.settings.maxRecv, 1024u);
  EXPECT_EQ(sim::ParseSimCommandLine({"--port", "65535"}).settings.port,
            std::optional<std::uint16_t>(65535));
}

namespace {

// The manual's text as a reader sees it, on one line: font changes and
// macros gone, escaped hyphens plain.
std::string ManualText() {
  std::ifstream in(PELMORAN_SIM_MANUAL);
  std::string line, text;
  while (std::getline(in, line)) {
    line = std::regex_replace(line, std::regex(R"(\\f[BIRP])"), "");
    line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
    line = std::regex_replace(line, std::regex(R"(^\.[A-Z]+ ?)"), "");
    text += line + " ";
  }
  return std::regex_replace(text, std::regex(" +"), " ");
}

std::string Usage() {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = ::open_memstream(&buffer, &size);
  sim::PrintSimUsage(out);
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

}  // namespace

// Every option with its description, every model and every fault with its
// description: the manual page says each as --help does.
TEST(SimCommandLine, ManualSaysWhatHelpSays) {
  const std::string manual = ManualText();
  ASSERT_FALSE(manual.empty()) << PELMORAN_SIM_MANUAL;
  std::istringstream usage(Usage());
  std::string line;
  std::vector<std::pair<std::string, std::string>> entries;  // name, description
  bool inFaults = false;
  const std::regex option(R"(^  (-h, )?(--[a-z-]+)( [A-Z]+)? +(.*)$)");
  const std::regex fault(R"(^  ([a-z-]+) +(.*)$)");
  const std::regex continued(R"(^ {17}(.*)$)");
  std::smatch m;
  while (std::getline(usage, line)) {
    if (line == "faults:") {
      inFaults = true;
    } else if (inFaults && std::regex_match(line, m, fault)) {
      entries.emplace_back(m[1], m[2]);
    } else if (std::regex_match(line, m, option)) {
      entries.emplace_back(m[2], m[4]);
    } else if (std::regex_match(line, m, continued) && !entries.empty()) {
      entries.back().second += " " + m[1].str();
    }
  }
  ASSERT_EQ(entries.size(), 10u + std::size(sim::kSimFaultTable));
  for (const auto& [name, description] : entries) {
    EXPECT_NE(manual.find(name + " "), std::string::npos) << name;
    EXPECT_NE(manual.find(description), std::string::npos) << name << ": " << description;
  }
  for (const auto& family : sim::GeneratorFamilies())
    EXPECT_NE(manual.find(std::string(family.model)), std::string::npos) << family.model;
  EXPECT_NE(manual.find("portmapper"), std::string::npos);
}
