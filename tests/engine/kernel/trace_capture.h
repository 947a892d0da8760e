// Captures every engine trace message, formatted, while it lives.
#pragma once
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "engine/kernel/dbg_trace.h"

// Hooks the engine trace while it lives and stores formatted messages in one function-local static
// vector behind a static mutex, so messages from every thread share one store. Construction clears
// that store and destruction removes the hook, which is why copying is deleted.
class TraceCapture {
 public:
  TraceCapture() {
    Clear();
    dbgSetTraceHook(&Hook);
  }
  ~TraceCapture() { dbgSetTraceHook(nullptr); }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  // Returns a copy taken under the lock, so callers can inspect it while other threads keep
  // logging.
  std::vector<std::string> Lines() const {
    std::lock_guard<std::mutex> lock(Mutex());
    return Store();
  }
  int Count(const std::string& line) const {
    auto lines = Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  bool Has(const std::string& line) const { return Count(line) > 0; }
  void Clear() {
    std::lock_guard<std::mutex> lock(Mutex());
    Store().clear();
  }

 private:
  static std::mutex& Mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::string>& Store() {
    static std::vector<std::string> lines;
    return lines;
  }
  // Formats before taking the lock. vsnprintf cuts any message longer than 16383 characters.
  static void Hook(const char* format, va_list args) {
    char buf[16384];
    std::vsnprintf(buf, sizeof buf, format, args);
    std::lock_guard<std::mutex> lock(Mutex());
    Store().push_back(buf);
  }
};
