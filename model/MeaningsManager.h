#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/MeaningsFile.h"
#include "util/SingleInstance.h"

namespace Quorlane::Manager {

// The meanings of words, read from their file only when the first one is asked for, so
// that starting the game never pays for them. A file that is missing, too large or
// damaged is logged once and leaves every answer Unavailable; play goes on.
//
// Where the resources can bring the file only once it is asked for (a web page, which
// leaves its megabytes out of the first download), the first question starts the fetch and
// is answered Arriving; whoever asked is called back once the file came or could not come,
// and asks again. A fetch is tried once: one that failed leaves the answers Unavailable.
class MeaningsManager : public Libraries::SingleInstance<MeaningsManager> {
 public:
  static constexpr std::string_view MeaningsResource = "Data\\meanings";
  // The shipped file is under 4 MiB; twice that refuses anything else before a byte is read.
  static constexpr std::size_t MaxBytes = std::size_t{8} << 20;

  enum class Outcome { Found, NotFound, Unavailable, Arriving };
  struct Answer {
    Outcome Result = Outcome::Unavailable;
    Model::Meaning Found;
  };

  // True when the resource at the path is on its way; `arrived` is then called once, when it
  // came or could not come. False when it is here (or never will be): read it now.
  using Fetch = std::function<bool(std::string_view resourcePath, std::function<void()> arrived)>;

  explicit MeaningsManager(std::string_view resourcePath = MeaningsResource, Fetch fetch = {});
  MeaningsManager(const MeaningsManager&) = delete;
  MeaningsManager& operator=(const MeaningsManager&) = delete;

  // `arrived` is kept only when the answer is Arriving, and called once the file is read.
  Answer Find(std::string_view word, std::function<void()> arrived = {});
  bool HasRead() const { return read; }

 private:
  void Read();
  void Arrived();

  std::string resourcePath;
  Fetch fetch;
  bool read = false;
  bool fetching = false;
  std::optional<Model::MeaningsFile> file;
  std::vector<std::function<void()>> waiters;
  // The fetch's callback holds this weakly: it may come after the manager is gone.
  std::shared_ptr<MeaningsManager*> self = std::make_shared<MeaningsManager*>(this);
};

}  // namespace Quorlane::Manager
