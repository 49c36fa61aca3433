/*
 * Holds the one generator shared by shuffles of every element type.
 */
#include "util/EnumerableExtensions.h"

namespace Quorlane::Libraries::Extensions {

Random& EnumerableExtensions::Generator() {
  static Random generator(Random::DefaultSeed());
  return generator;
}

}  // namespace Quorlane::Libraries::Extensions
