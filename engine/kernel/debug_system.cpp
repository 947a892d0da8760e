/*
 * Formats engine log messages into single bounded lines and appends them to a file, gated by an
 * enabled flag and a level threshold. Reset and SetLevel configure it, and Enable opens the file
 * or, in mode 1, leaves opening to each line. Log and LogV both funnel into LogTagged, which does
 * the formatting and writing. The lifecycle functions publish the single static instance in the
 * engine globals and register it as "DBG".
 */
#include "engine/kernel/debug_system.h"

#include <cstring>
#include <string>

#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/engine_globals.h"
#include "engine/kernel/interface_manager.h"
#include "engine/kernel/str_util.h"

namespace {
constexpr size_t kBufferSize = 1024;
// Indexed by DbgLevel, so the order must follow the enum.
const char* const kLevelNames[] = {"TRC", "MSG", "WRN", "ERR", "OFF"};

// Appends as much of text as fits in `limit` bytes of the line (never
// cutting a character).
void Put(char* line, size_t* pos, size_t limit, const char* text) {
  // Once pos reaches the limit, room is zero and nothing more is copied.
  size_t room = *pos < limit ? limit - *pos : 0;
  size_t n = strFitLength(text, room);
  std::memcpy(line + *pos, text, n);
  *pos += n;
}
}  // namespace

const char* DebugSystem::LevelName(int level) {
  return level >= 0 && level <= DBG_OFF ? kLevelNames[level] : nullptr;
}

DebugSystem::DebugSystem(const char* fileName) { Reset(fileName); }

DebugSystem::~DebugSystem() { Close(); }

void DebugSystem::Reset(const char* fileName) {
  Close();
  threshold_ = DBG_OFF;
  mode_ = 0;
  fileName_[0] = '\0';
  if (!fileName) return;
  if (std::strlen(fileName) >= sizeof fileName_) {
    dbgTrace("Debug System log file name %s is too long!", fileName);
    return;
  }
  std::strcpy(fileName_, fileName);
}

void DebugSystem::Log(int level, const char* format, ...) {
  // Drops levels below the threshold; an OFF threshold drops everything.
  if (!enabled_ || threshold_ >= DBG_OFF || level < threshold_) return;
  va_list args;
  va_start(args, format);
  LogV(level, format, args);
  va_end(args);
}

void DebugSystem::LogTagged(const char* tag, int level, const char* format, va_list args) {
  if (!enabled_ || threshold_ >= DBG_OFF || level < threshold_) return;
  // A level of OFF or above has no line prefix and is rejected here, which the kLevelNames[level]
  // lookup below depends on.
  if (level < 0 || level >= DBG_OFF || !format) return;

  // The message and the line are each bounded by their buffer: a long message
  // is cut at a character boundary, and the line always ends in a line feed.
  char message[kBufferSize];
  int n = std::vsnprintf(message, sizeof message, format, args);
  if (n < 0) message[0] = '\0';
  // When the message is cut, vsnprintf returns the full length; the message is then trimmed to
  // whole characters within 1023 bytes.
  if (n >= static_cast<int>(sizeof message)) message[strFitLength(message, sizeof message - 1)] = '\0';

  char line[kBufferSize];
  // With 1024 bytes, at most 1022 hold text, so pos is at most 1022 before the line feed and the
  // terminator are written.
  const size_t limit = sizeof line - 2;  // room for the line feed and the terminator
  size_t pos = 0;
  Put(line, &pos, limit, kLevelNames[level]);
  Put(line, &pos, limit, "|");
  if (tag) {
    Put(line, &pos, limit, "(");
    Put(line, &pos, limit, tag);
    Put(line, &pos, limit, ") ");
  }
  Put(line, &pos, limit, message);
  line[pos++] = '\n';
  line[pos] = '\0';

  // In mode 1, each line opens the file for appending and closes it after writing, so no handle
  // stays open between lines.
  if (mode_ == 1 && fileName_[0] != '\0') {
    stream_ = std::fopen(platTranslatePath(fileName_).c_str(), "a");
  }
  if (stream_) {
    std::fputs(line, stream_);  // written as it stands: never formatted again
    std::fflush(stream_);
  }
  if (mode_ == 1 && enabled_ && stream_) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
}

void DebugSystem::LogV(int level, const char* format, va_list args) {
  LogTagged(nullptr, level, format, args);
}

void DebugSystem::SetLevel(int level) { threshold_ = level; }

void DebugSystem::SetMode(int mode) {
  mode_ = mode;
  // Switching into mode 1 closes a stream held open by another mode; the next line reopens the
  // file.
  if (mode == 1 && enabled_ && stream_) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
}

int DebugSystem::Enable() {
  if (enabled_) return 1;
  if (mode_ != 1) {
    if (fileName_[0] == '\0') return 0;
    stream_ = std::fopen(platTranslatePath(fileName_).c_str(), "a");
    if (!stream_) return 0;
  }
  enabled_ = 1;
  return 1;
}

void DebugSystem::Close() {
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  enabled_ = 0;
}

// ---- lifecycle ----

DebugSystem* dbgGetDebugSystem() {
  static DebugSystem debugSystem("debug.out");
  return &debugSystem;
}

void dbgInitialize() {
  DebugSystem* d = dbgGetDebugSystem();
  // Reset leaves the log off with an OFF threshold, so it stays silent until SetLevel and Enable
  // are called.
  d->Reset("debug.out");
  g_pDebugSystem = d;
  dbgTraceLevel(DBG_MSG, "Debug System initialized...");
  g_bDebugSystemUp = 1;
}

int dbgRegisterInterface(IInterfaceManager* registry) {
  int r = registry ? registry->RegisterInterface("DBG", dbgGetDebugSystem(), 0) : 0;
  dbgTraceLevel(DBG_MSG, "Debug System interface registered...");
  return r;
}

int dbgUnregisterInterface(IInterfaceManager* registry) {
  int r = registry ? registry->UnregisterInterface("DBG") : 0;
  dbgTraceLevel(DBG_MSG, "Debug System interface unregistered...");
  return r;
}

void dbgDeinitialize() {
  dbgTraceLevel(DBG_MSG, "Debug System deinitialized...");
  dbgGetDebugSystem()->Close();
  g_pDebugSystem = nullptr;
  g_bDebugSystemUp = 0;
}
