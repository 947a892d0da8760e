// What the batch mode takes from the program around it: the engine's
// bring-up and shutdown (the shell's, the same as the window's) and the
// directory the program started in, which names on the command line are
// taken from. The batch mode itself needs no window.
#pragma once

struct BatchShell {
  // Brings every engine service up; 1 when they are up. After a failed
  // bring-up `stopEngine` is still called.
  int (*startEngine)() = nullptr;
  void (*stopEngine)() = nullptr;
  // The start directory, valid while the engine is up.
  const char* (*startDirectory)() = nullptr;
};
