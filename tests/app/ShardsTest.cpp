#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Shards.h"

namespace app {
namespace {

TEST(Shard, ReadsIOfNAndNothingElse) {
  const std::map<std::string, std::optional<std::pair<int, int>>> cases = {
      {"1/1", std::pair{1, 1}},
      {"3/4", std::pair{3, 4}},
      {"4/4", std::pair{4, 4}},
      {"12/300", std::pair{12, 300}},
      {"0/4", std::nullopt},
      {"5/4", std::nullopt},
      {"1/0", std::nullopt},
      {"-1/4", std::nullopt},
      {"+1/4", std::nullopt},
      {" 1/4", std::nullopt},
      {"1/4 ", std::nullopt},
      {"1/4x", std::nullopt},
      {"1/", std::nullopt},
      {"/4", std::nullopt},
      {"1/2/3", std::nullopt},
      {"1", std::nullopt},
      {"", std::nullopt},
      {"a/b", std::nullopt},
      {"1/99999999999999999999", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    const std::optional<Shard> shard = Shard::parse(text);
    ASSERT_EQ(shard.has_value(), expected.has_value()) << "'" << text << "'";
    if (shard) {
      EXPECT_EQ(shard->index, expected->first) << text;
      EXPECT_EQ(shard->count, expected->second) << text;
    }
  }
}

// Names as a designer's project holds them: folders, numbered files, names alike but for a
// character.
std::vector<std::string> suite_names() {
  std::vector<std::string> names;
  for (const char* folder : {"scenarios", "scenarios/bus", "tests/scenarios", "levels/1"}) {
    for (int i = 0; i < 60; ++i)
      names.push_back(std::string(folder) + "/level" + std::to_string(i) + ".yaml");
  }
  names.push_back("demo.yaml");
  return names;
}

TEST(Shard, TheShardsOfASplitHoldEveryScenarioOnceAndNoneIsLeftEmpty) {
  const std::vector<std::string> names = suite_names();
  for (int count : {1, 2, 3, 4, 7, 8, 16}) {
    std::map<int, int> sizes;
    for (const std::string& name : names) {
      int holders = 0;
      for (int index = 1; index <= count; ++index) {
        if (Shard{index, count}.holds(name)) {
          ++holders;
          ++sizes[index];
        }
      }
      EXPECT_EQ(holders, 1) << name << " in " << count << " shards";
    }
    // A split that leaves a machine of the matrix idle, or one that takes nearly all, is a
    // split that does not spread.
    ASSERT_EQ(sizes.size(), static_cast<std::size_t>(count));
    for (const auto& [index, size] : sizes) {
      EXPECT_GT(size, static_cast<int>(names.size()) / count / 2) << index << "/" << count;
    }
  }
}

TEST(Shard, TheSplitIsTheSameOnEveryMachine) {
  // The machines of one CI matrix may differ in compiler, library and in whether char is
  // signed, which bytes above 127 would show.
  EXPECT_EQ(stable_hash("sc\xc3\xa9narios/\xc3\xa9t\xc3\xa9.yaml"), 0xb764077fe7f15112ULL);
}

}  // namespace
}  // namespace app
