// Runs launcherMain on a command tail against the recording fake.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "launcher/launcher_main.h"
#include "tests/recording_platform.h"

// Big enough for a Windows command line; static so a run needs no heap.
inline char launcherTail[65536];

inline int runLauncher(const char *tail, HINSTANCE previousInstance = nullptr) {
  resetRecording();
  strncpy(launcherTail, tail, sizeof launcherTail - 1);
  return launcherMain(fakeModuleHandle(), previousInstance, launcherTail, 10);
}

inline std::vector<CallKind> recordedKinds() {
  std::vector<CallKind> kinds;
  kinds.reserve(static_cast<size_t>(recording.callCount));
  for (int i = 0; i < recording.callCount; i++) kinds.push_back(recording.calls[i].kind);
  return kinds;
}

inline const RecordedCall *findCall(CallKind kind) {
  for (int i = 0; i < recording.callCount; i++)
    if (recording.calls[i].kind == kind) return &recording.calls[i];
  return nullptr;
}
