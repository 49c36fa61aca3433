#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ResourceStore.h"

namespace Quorlane::Engine::Web {

// The page's assets: most come with the page, in its file system at the assets folder; the
// large pictures stay on the site beside it and are fetched the first time one is asked
// for, into the file system where the rest are, so that the first frame waits only for the
// small files. A fetch that fails is forgotten: asking again fetches again.
class FetchedResources final : public ResourceStore {
 public:
  // Resources under `resourceFolder` ("Images/Backgrounds/") are files with `extension`
  // (".png") fetched from `siteFolder` + the same path ("assets/Images/Backgrounds/x.png"),
  // relative to the page.
  struct FetchedFolder {
    std::string resourceFolder;
    std::string extension;
  };

  FetchedResources(std::string siteFolder, std::vector<FetchedFolder> folders);

  std::string LoadText(std::string_view resourcePath) const override;
  std::optional<std::vector<std::uint8_t>> TryLoadBytes(
      std::string_view resourcePath) const override;
  bool Fetching(std::string_view resourcePath, std::function<void()> arrived) const override;

 private:
  static void Arrived(unsigned request, void* store, const char* file);
  static void Failed(unsigned request, void* store, int status);
  // The file a resource path is fetched into, relative to the assets folder, or none when
  // the path is not fetched.
  std::optional<std::string> FetchedFile(std::string_view resourcePath) const;
  void Answer(unsigned request);

  AssetsFolderResources here;
  std::string siteFolder;
  std::vector<FetchedFolder> folders;
  // The fetches on their way by file, each with its waiters, and the file of each request.
  mutable std::map<std::string, std::vector<std::function<void()>>> waiting;
  mutable std::map<unsigned, std::string> requests;
};

}  // namespace Quorlane::Engine::Web
