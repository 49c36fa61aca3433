/*
 * Downloads files that are not yet in the assets folder and tells those who asked once each
 * request is over. Fetching maps the path to a file, then joins the request under way for it or
 * starts one. The browser later calls Arrived or Failed, and both end in Answer, which forgets the
 * request and runs the waiters. A request leads to its file name and the name to its waiters, so
 * the two maps must change together.
 */
#include "engine/web/FetchedResources.h"

#include <emscripten/wget.h>
#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "util/Log.h"
#include "util/Resources.h"

namespace Quorlane::Engine::Web {

namespace {

using Libraries::Resources;

// A name that is the same in a URL and in the file system, with no folder in it.
bool IsPlainName(std::string_view name) {
  // The emptiness test comes first because front() needs a character. A slash fails the character
  // test, so a file in a subfolder is not fetched.
  return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
  });
}

}  // namespace

FetchedResources::FetchedResources(std::string siteFolder, std::vector<FetchedFolder> folders)
    : siteFolder(std::move(siteFolder)), folders(std::move(folders)) {}

std::string FetchedResources::LoadText(std::string_view resourcePath) const {
  return here.LoadText(resourcePath);
}

std::optional<std::vector<std::uint8_t>> FetchedResources::TryLoadBytes(
    std::string_view resourcePath) const {
  return here.TryLoadBytes(resourcePath);
}

std::optional<std::string> FetchedResources::FetchedFile(std::string_view resourcePath) const {
  if (!Resources::IsSafeResourcePath(resourcePath))
    return std::nullopt;
  std::string path(resourcePath);
  std::replace(path.begin(), path.end(), '\\', '/');
  for (const FetchedFolder& folder : folders) {
    // The prefix test guards substr, which throws for a start beyond the end. With the folder
    // "Images/Backgrounds/" and ".png", "Images/Backgrounds/x" becomes "Images/Backgrounds/x.png";
    // the first folder that fits wins.
    if (path.starts_with(folder.resourceFolder) &&
        IsPlainName(std::string_view(path).substr(folder.resourceFolder.size())))
      return path + folder.extension;
  }
  return std::nullopt;
}

bool FetchedResources::Fetching(std::string_view resourcePath,
                                std::function<void()> arrived) const {
  const std::optional<std::string> file = FetchedFile(resourcePath);
  // On false `arrived` is dropped and never called: the resource is here already or is not one to
  // fetch.
  if (!file || Resources::Resolve(resourcePath))
    return false;
  auto [entry, first] = waiting.try_emplace(*file);
  entry->second.push_back(std::move(arrived));
  if (!first)
    return true;
  const std::string url = siteFolder + *file;
  const std::string target = (Resources::AssetsFolder() / *file).string();
  // The page lives as long as the game: the store outlives every request it makes.
  const int request =
      emscripten_async_wget2(url.c_str(), target.c_str(), "GET", "",
                             const_cast<FetchedResources*>(this), &Arrived, &Failed, nullptr);
  requests[static_cast<unsigned>(request)] = *file;
  return true;
}

void FetchedResources::Arrived(unsigned request, void* store, const char* /*file*/) {
  static_cast<FetchedResources*>(store)->Answer(request);
}

// Waiters run after a failure too, so their callback means only that the request is over. The name
// is logged before Answer erases it.
void FetchedResources::Failed(unsigned request, void* store, int status) {
  auto* self = static_cast<FetchedResources*>(store);
  const auto file = self->requests.find(request);
  Libraries::Log::Error(fmt::format("Not fetched - {} (HTTP status {})",
                                    file == self->requests.end() ? "?" : file->second, status));
  self->Answer(request);
}

void FetchedResources::Answer(unsigned request) {
  const auto file = requests.find(request);
  if (file == requests.end())
    return;
  // Looked up before the erase, which destroys the name that `file` points to.
  const auto entry = waiting.find(file->second);
  requests.erase(file);
  if (entry == waiting.end())
    return;
  // Whoever waited may ask again at once: the entry is gone before they are told.
  std::vector<std::function<void()>> waiters = std::move(entry->second);
  waiting.erase(entry);
  for (std::function<void()>& waiter : waiters)
    waiter();
}

}  // namespace Quorlane::Engine::Web
