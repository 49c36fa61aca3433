#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "util/Resources.h"

namespace Quorlane::Testing {

// A folder of its own per test case (cases run in parallel processes), empty at the start.
inline std::filesystem::path CaseFolder(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix + "-" + info->test_suite_name() + "-" + info->name();
  for (char& c : name) {
    if (c == '/')
      c = '-';
  }
  const auto folder = std::filesystem::path(::testing::TempDir()) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Resources read from a case folder the test writes itself; the assets folder before it is
// restored after.
class ScratchAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CaseFolder("assets");
    std::filesystem::create_directories(root / "Data");
    assets.emplace(root);
  }
  void TearDown() override {
    assets.reset();
    std::filesystem::remove_all(root);
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(root / name, std::ios::binary) << text;
  }

  std::filesystem::path root;
  std::optional<Libraries::ScopedAssetsFolder> assets;
};

}  // namespace Quorlane::Testing
