#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/UXLevel.h"
#include "util/SingleInstance.h"

namespace Quorlane::Manager {

// The catalogue of every level, flattened in resource order and indexed by global level
// number. The entries are the live puzzle states: the game plays directly on them.
class LevelManager : public Libraries::SingleInstance<LevelManager> {
 public:
  static constexpr std::string_view CatalogueResource = "Data\\levels";

  class Catalogue;

  // The levels in global order. The whole catalogue is parsed and its shape checked when it
  // loads; a level's puzzle state is built from the parsed text the first time it is asked
  // for and kept for the run, so it is the same object every time. Its word strings are read
  // then, and a bad one is logged then, once: building every puzzle state at load took
  // several times as long as parsing the text, and reading every word string twice as long.
  class LevelList {
   public:
    using value_type = std::shared_ptr<Model::UX::UXLevel>;

    class const_iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = LevelList::value_type;
      using difference_type = std::ptrdiff_t;
      using pointer = const value_type*;
      using reference = const value_type&;

      const_iterator() = default;
      reference operator*() const { return (*list)[index]; }
      pointer operator->() const { return &(*list)[index]; }
      const_iterator& operator++() {
        ++index;
        return *this;
      }
      const_iterator operator++(int) {
        const_iterator before = *this;
        ++index;
        return before;
      }
      friend bool operator==(const const_iterator& a, const const_iterator& b) {
        return a.index == b.index;
      }

     private:
      friend class LevelList;
      const_iterator(const LevelList* list, std::size_t index) : list(list), index(index) {}
      const LevelList* list = nullptr;
      std::size_t index = 0;
    };

    LevelList();
    explicit LevelList(std::unique_ptr<Catalogue> catalogue);
    LevelList(LevelList&&) noexcept;
    LevelList& operator=(LevelList&&) noexcept;
    ~LevelList();

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // The level at global number i, built on the first ask.
    const value_type& operator[](std::size_t i) const;
    // As operator[], but throws std::out_of_range past the last level.
    const value_type& at(std::size_t i) const;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

   private:
    std::unique_ptr<Catalogue> catalogue;
  };

  LevelList Levels;

  // Loads the catalogue. Throws ResourceError naming the resource and the reason when it
  // is missing, unreadable, not of the catalogue's shape, or holds no level. Bad word
  // strings are logged and left out when their level is first asked for; a level left
  // without words keeps its place.
  explicit LevelManager(std::string_view resourcePath = CatalogueResource);

  // The puzzle states of the catalogue's JSON text, every one built (and what their word
  // strings log logged), in resource order;
  // `resourcePath` names the catalogue in errors. Throws ResourceError like the constructor.
  static std::vector<std::shared_ptr<Model::UX::UXLevel>> Parse(const std::string& json,
                                                                std::string_view resourcePath);

  LevelManager(const LevelManager&) = delete;
  LevelManager& operator=(const LevelManager&) = delete;

  // The entry at levelNumber modulo the number of levels. An entry reached by wrapping
  // past the last level is handed out reset, so a level finished earlier in the run can
  // be played again.
  const std::shared_ptr<Model::UX::UXLevel>& GetLevelByGlobalLevelNumber(int levelNumber);
};

}  // namespace Quorlane::Manager
