// The bounds that the Wine helper (tests/wine/wine_helper.cc) and the tests
// that wait for it share. The helper ends a program before any test stops
// waiting for it, so that a hang fails in the helper's own words, and the
// tests' CTest time-outs (tests/CMakeLists.txt) lie above every wait here.
#pragma once

// A program still running this long is ended by the helper, and its result
// says so: under load, with 32-bit Wine emulated, a sound run can take half
// a minute.
constexpr int HELPER_RUN_SECONDS = 90;

// How long a test waits for one request's result.
constexpr int REQUEST_WAIT_SECONDS = HELPER_RUN_SECONDS + 30;

// How long a batch of requests may take, all of them, unless the test gives
// its own bound: below the Windows tests' CTest time-out of 300 s.
constexpr int BATCH_WAIT_SECONDS = 150;
