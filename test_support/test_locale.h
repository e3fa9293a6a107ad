#pragma once

namespace test_support {

// Takes the C library's locale from the environment, as a desktop program's
// toolkit does at start-up, so a test run under LC_ALL=de_DE.UTF-8 sees a
// decimal comma wherever the process locale leaks into formatting. False when
// the environment names a locale this machine has not generated.
bool adoptEnvironmentLocale();

}  // namespace test_support
