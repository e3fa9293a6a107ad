/*
 * Adopts the environment's locale for the whole C library, and when that fails, prints which
 * locale is missing to stderr.
 */
#include "test_support/test_locale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace test_support {

bool adoptEnvironmentLocale() {
  if (std::setlocale(LC_ALL, "") != nullptr) return true;
  const char* asked = std::getenv("LC_ALL");
  std::fprintf(
      stderr,
      "The locale %s is not available on this machine (scripts/install-deps generates it).\n",
      asked ? asked : "of the environment");
  return false;
}

}  // namespace test_support
