/*
 * Gives persistence tests a private data folder and a clock that stands still. SetUp points the
 * storage code at the folder, and TearDown removes the write fault and then the files. The byte
 * helpers bypass the storage code, so a test can plant or inspect a file independently of it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "persistence/StorageUtility.h"
#include "tests/support/ScratchFolder.h"
#include "util/Clock.h"

// A data folder of its own per test case (cases run in parallel processes) and a fixed date.
class PersistenceTest : public ::testing::Test {
 protected:
  static constexpr Quorlane::Libraries::DateTime kToday{2024, 3, 10, 15, 42, 7};

  void SetUp() override {
    folder = Quorlane::Testing::CaseFolder("persistence") / "data";
    Quorlane::Libraries::Utility::StorageUtility::SetPersistentDataFolder(folder);
  }
  void TearDown() override {
    // The fault is set through a static call and would otherwise outlive this case.
    Quorlane::Libraries::Utility::StorageUtility::SetWriteFaultForTesting({});
    std::filesystem::remove_all(folder.parent_path());
  }

  std::filesystem::path File(const std::string& name) const { return folder / name; }

  std::string ReadBytes(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(folder);
    std::ofstream(File(name), std::ios::binary) << bytes;
  }

  // Declared before scopedClock, which refers to it, so it is built first and destroyed last.
  Quorlane::Libraries::FixedClock clock{kToday};
  Quorlane::Libraries::ScopedClock scopedClock{clock};
  std::filesystem::path folder;
};
