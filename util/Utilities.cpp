/*
 * Holds small helpers for JSON text, CSV rows, MD5 digests, file searches, vector rotation and
 * common divisors. The two file searches share List, which gives a directory's entries in a fixed
 * order, and FirstVisit, whose set of directories lives for one search. FindFile recurses depth
 * first and stops at the first match, while GetFilesRecursively works breadth first through a
 * queue and collects all matches. CalculateMD5Hash digests the ASCII form that ToAscii makes of
 * its input, and ConvertToJsonString passes one output string down a recursive visitor.
 */
#include "util/Utilities.h"

#include <md5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <set>
#include <system_error>

#include "util/Clock.h"

namespace Quorlane::Libraries::Utility {
namespace {

namespace fs = std::filesystem;

// Joins the call operators of several lambdas into one overload set, so that std::visit picks the
// branch by the type held.
template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Appends to one shared string instead of returning pieces, and passes the same quote down to
// every nested level. The generic lambda takes whatever the named types do not: an integer matches
// it exactly, so it is not converted to bool and written as true or false.
void AppendJson(std::string& out, const JsonData& data, std::string_view quote) {
  std::visit(Overloaded{
                 [&](const JsonData::Map& map) {
                   out += '{';
                   for (std::size_t i = 0; i < map.size(); ++i) {
                     if (i > 0)
                       out += ',';
                     out.append(quote).append(map[i].first).append(quote).append(":");
                     AppendJson(out, map[i].second, quote);
                   }
                   out += '}';
                 },
                 [&](const JsonData::List& list) {
                   out += '[';
                   for (std::size_t i = 0; i < list.size(); ++i) {
                     if (i > 0)
                       out += ',';
                     AppendJson(out, list[i], quote);
                   }
                   out += ']';
                 },
                 [&](const std::string& text) { out.append(quote).append(text).append(quote); },
                 [&](bool flag) { out += flag ? "true" : "false"; },
                 [&](const auto& number) { out += fmt::format("{}", number); },
             },
             data.Get());
}

// Length of the well-formed UTF-8 sequence starting at text[i], or, when it is ill-formed,
// the length of its maximal subpart (at least 1), with wellFormed false.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i, bool& wellFormed) {
  // Needs i to be inside the text. For E2 82 41 the first two bytes are a valid start and the
  // third is not, so the result is 2 with wellFormed false, and the caller resumes at 41.
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0)
      low = 0xA0;  // overlong
    if (lead == 0xED)
      high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0)
      low = 0x90;  // overlong
    if (lead == 0xF4)
      high = 0x8F;  // above U+10FFFF
  } else {
    wellFormed = false;
    return 1;
  }
  for (std::size_t k = 1; k < length; ++k) {
    // The text ends inside the sequence; the k bytes seen so far are its length.
    if (i + k >= text.size()) {
      wellFormed = false;
      return k;
    }
    const auto byte = static_cast<unsigned char>(text[i + k]);
    // Only the second byte has a range narrowed by the lead; later ones may be any continuation
    // byte.
    const bool inRange = k == 1 ? (byte >= low && byte <= high) : (byte >= 0x80 && byte <= 0xBF);
    if (!inRange) {
      wellFormed = false;
      return k;
    }
  }
  wellFormed = true;
  return length;
}

// One '?' stands for a whole sequence, not for each byte: a well-formed two-byte letter gives one,
// and E2 82 41 gives "?A".
std::string ToAscii(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ascii += text[i++];
      continue;
    }
    bool wellFormed = false;
    i += Utf8SequenceLength(text, i, wellFormed);
    ascii += '?';
  }
  return ascii;
}

// One UTF-8 character of name from position i: its lead byte and continuation bytes.
std::size_t CharacterEnd(std::string_view name, std::size_t i) {
  // Steps over the lead byte unconditionally, so the caller always advances, even on a stray byte.
  ++i;
  while (i < name.size() && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80)
    ++i;
  return i;
}

// '*' matches any run of characters, '?' exactly one; everything else matches itself,
// case-sensitively. Greedy with one backtrack point, so linear in practice and never
// exponential.
bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // Tested before the literal comparison, so a '*' in the name cannot use up the pattern's star
    // as an ordinary character.
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n = CharacterEnd(name, n);
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // Lets the last star take one more character and retries what follows it. For "ab.txt"
      // against "*.txt", the star grows over 'a' and then 'b' before ".txt" matches. Keeping only
      // the latest star is enough, since it can absorb whatever an earlier one would have. Growing
      // by whole characters keeps a following '?' from starting inside one.
      p = starP + 1;
      n = starN = CharacterEnd(name, starN);
    } else {
      return false;
    }
  }
  // The name is used up, so only stars, which may match nothing, can remain in the pattern.
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

struct Listing {
  std::vector<fs::path> files;
  std::vector<fs::path> directories;
};

// Entries sorted by name; a directory is anything that is one after following links.
Listing List(const fs::path& directory) {
  Listing listing;
  // Throws when the directory cannot be opened, which ends the whole search. An entry whose type
  // cannot be found out, such as a broken link, is listed as a file.
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    std::error_code error;
    (entry.is_directory(error) ? listing.directories : listing.files).push_back(entry.path());
  }
  // The iterator's order is unspecified; sorting makes the first match and the order of results
  // repeatable.
  const auto byName = [](const fs::path& a, const fs::path& b) {
    return a.filename().native() < b.filename().native();
  };
  std::sort(listing.files.begin(), listing.files.end(), byName);
  std::sort(listing.directories.begin(), listing.directories.end(), byName);
  return listing;
}

// Linked directories are followed, but each real directory is listed once, so a link
// back to an ancestor cannot make a search run forever.
bool FirstVisit(std::set<fs::path>& visited, const fs::path& directory) {
  std::error_code error;
  const fs::path real = fs::canonical(directory, error);
  // True only when the directory was not in the set yet. If its real path cannot be resolved, the
  // path as given serves as the key.
  return visited.insert(error ? directory : real).second;
}

std::optional<fs::path> FindFileIn(std::string_view fileName, const fs::path& directory,
                                   std::set<fs::path>& visited) {
  if (!FirstVisit(visited, directory))
    return std::nullopt;
  const Listing listing = List(directory);
  for (const fs::path& file : listing.files) {
    // The stem is the name without its last extension, so "word" finds "word.txt", and "a.tar"
    // finds "a.tar.gz".
    if (file.stem().native() == fileName)
      return file;
  }
  // Reached only when no file here matched, so a file in this directory wins over one further
  // down.
  for (const fs::path& subdirectory : listing.directories) {
    if (auto found = FindFileIn(fileName, subdirectory, visited))
      return found;
  }
  return std::nullopt;
}

}  // namespace

Vector2 Utilities::Rotate(Vector2 v, float degrees) {
  // The factor is pi / 180. Rotating (1, 0) by 90 degrees gives about (0, 1), which is
  // counterclockwise where y points up.
  const float radians = degrees * 0.017453292f;
  const float sin = std::sin(radians);
  const float cos = std::cos(radians);
  return {cos * v.x - sin * v.y, sin * v.x + cos * v.y};
}

double Utilities::SystemTimeInMilliseconds() {
  return Clock::Current().UtcMilliseconds();
}

std::string Utilities::ConvertToJsonString(const JsonData& data, bool addQuoteEscapes) {
  std::string out;
  // With escapes, every quote is written as a backslash and a quote, so the result can be placed
  // inside another quoted string.
  AppendJson(out, data, addQuoteEscapes ? "\\\"" : "\"");
  return out;
}

std::vector<std::vector<std::string>> Utilities::ParseCSVFile(std::string_view fileContents,
                                                              char delimiter) {
  std::vector<std::vector<std::string>> rows;
  std::size_t lineStart = 0;
  while (true) {
    const std::size_t lineEnd = fileContents.find('\n', lineStart);
    // On the last line lineEnd is npos; the count is then huge and substr clamps it to the end of
    // the text.
    const std::string_view line = fileContents.substr(lineStart, lineEnd - lineStart);
    std::vector<std::string>& fields = rows.emplace_back();
    std::size_t fieldStart = 0;
    while (true) {
      const std::size_t fieldEnd = line.find(delimiter, fieldStart);
      fields.emplace_back(line.substr(fieldStart, fieldEnd - fieldStart));
      if (fieldEnd == std::string_view::npos)
        break;
      // A delimiter at the end of a line leaves an empty last field: "a," gives "a" and "".
      fieldStart = fieldEnd + 1;
    }
    if (lineEnd == std::string_view::npos)
      break;
    // A final newline likewise opens one more row: "a,b\n" gives {"a", "b"} and {""}. Empty
    // contents give a single row with one empty field.
    lineStart = lineEnd + 1;
  }
  return rows;
}

std::string Utilities::CalculateMD5Hash(std::string_view input) {
  const std::string ascii = ToAscii(input);
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const std::uint8_t*>(ascii.data()), ascii.size());
  std::array<std::uint8_t, MD5_DIGEST_LENGTH> digest{};
  MD5Final(digest.data(), &context);
  std::string hex;
  hex.reserve(2 * digest.size());
  // Padding to two digits keeps the length at 32: a byte of 0x0a becomes "0a", not "a".
  for (std::uint8_t byte : digest)
    hex += fmt::format("{:02x}", byte);
  return hex;
}

std::optional<std::filesystem::path> Utilities::FindFile(std::string_view fileName,
                                                         const std::filesystem::path& directory) {
  std::set<fs::path> visited;
  return FindFileIn(fileName, directory, visited);
}

std::vector<std::filesystem::path> Utilities::GetFilesRecursively(const std::filesystem::path& path,
                                                                  std::string_view searchPattern) {
  std::vector<fs::path> result;
  std::error_code error;
  // A missing path or one that is not a directory gives an empty result here, whereas FindFile
  // throws from List.
  if (!fs::is_directory(path, error))
    return result;
  std::set<fs::path> visited;
  std::deque<fs::path> queue{path};
  while (!queue.empty()) {
    // Moved out before pop_front, which destroys the element.
    const fs::path directory = std::move(queue.front());
    queue.pop_front();
    // Checked on leaving the queue, since the same directory may have been queued twice through
    // links.
    if (!FirstVisit(visited, directory))
      continue;
    Listing listing = List(directory);
    for (fs::path& file : listing.files) {
      // Matches the file name with its extension and without its folders.
      if (MatchesWildcard(file.filename().native(), searchPattern))
        result.push_back(std::move(file));
    }
    for (fs::path& subdirectory : listing.directories)
      queue.push_back(std::move(subdirectory));
  }
  return result;
}

int Utilities::GCD(int a, int b) {
  // Counting down from the smaller number finds the greatest common divisor; Euclid's
  // algorithm gives the same result for every input of at least 2 without the long walk.
  if (a < 2 || b < 2)
    return 1;
  // Both numbers are at least 2 here, so the first remainder has a non-zero divisor. 12 and 18
  // become 18 and 12, then 12 and 6, then 6 and 0, giving 6.
  while (b != 0)
    a = std::exchange(b, a % b);
  return a;
}

}  // namespace Quorlane::Libraries::Utility
