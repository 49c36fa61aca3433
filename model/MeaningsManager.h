#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/MeaningsFile.h"
#include "util/SingleInstance.h"

namespace Quorlane::Manager {

// The meanings of words, read from their file only when the first one is asked for, so
// that starting the game never pays for them. A file that is missing, too large or
// damaged is logged once and leaves every answer Unavailable; play goes on.
class MeaningsManager : public Libraries::SingleInstance<MeaningsManager> {
 public:
  static constexpr std::string_view MeaningsResource = "Data\\meanings";
  // The shipped file is under 4 MiB; twice that refuses anything else before a byte is read.
  static constexpr std::size_t MaxBytes = std::size_t{8} << 20;

  enum class Outcome { Found, NotFound, Unavailable };
  struct Answer {
    Outcome Result = Outcome::Unavailable;
    Model::Meaning Found;
  };

  explicit MeaningsManager(std::string_view resourcePath = MeaningsResource);
  MeaningsManager(const MeaningsManager&) = delete;
  MeaningsManager& operator=(const MeaningsManager&) = delete;

  Answer Find(std::string_view word);
  bool HasRead() const { return read; }

 private:
  void Read();

  std::string resourcePath;
  bool read = false;
  std::optional<Model::MeaningsFile> file;
};

}  // namespace Quorlane::Manager
