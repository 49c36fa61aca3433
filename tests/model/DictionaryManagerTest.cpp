#include <gtest/gtest.h>

#include <filesystem>

#include "model/DictionaryManager.h"
#include "util/Log.h"
#include "util/Resources.h"

namespace {

namespace fs = std::filesystem;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::Resources;
using Quorlane::Manager::DictionaryManager;

class Dictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = Resources::AssetsFolder();
    Resources::SetAssetsFolder(fs::path(GLIMMER_TEST_DATA_DIR) / "model/catalogue");
  }
  void TearDown() override { Resources::SetAssetsFolder(previous); }

  fs::path previous;
};

TEST_F(Dictionary, LinesAreTrimmedAndLookupsIgnoreCaseButDoNotTrim) {
  DictionaryManager dictionary;
  EXPECT_EQ(DictionaryManager::Instance, &dictionary);
  dictionary.Start();
  for (const char* known : {"cat", "CAT", "Cat", "dog", "Emu", "yak"}) {
    EXPECT_TRUE(dictionary.WordExistsInDictionary(known)) << known;
  }
  for (const char* unknown : {" cat", "cat ", "dog  ", "emu\r", "ca", "cats"}) {
    EXPECT_FALSE(dictionary.WordExistsInDictionary(unknown)) << unknown;
  }
}

TEST_F(Dictionary, AMissingListIsLoggedOnceAndMatchesNothing) {
  LogCapture log;
  DictionaryManager dictionary;
  dictionary.Start("Data\\NoSuchDictionary");
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.Contains("Data\\NoSuchDictionary"));
  EXPECT_FALSE(dictionary.WordExistsInDictionary("cat"));
}

TEST(DictionaryInstance, IsClearedWhenTheManagerGoes) {
  { DictionaryManager dictionary; }
  EXPECT_EQ(DictionaryManager::Instance, nullptr);
}

}  // namespace
