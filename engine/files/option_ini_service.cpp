/*
 * Keeps one shared OptionIniFile behind a reference-counted service. iniServiceOpen replaces the
 * model, iniServiceGet hands it out and counts the user, and both releases take the count down
 * through ReleaseCheck. A save-and-release writes the model; once no user is left, it opens the
 * same file name again into a fresh model, so later users see the file as written. Shutdown
 * reports any users still counted, then deletes the model.
 */
#include "engine/files/option_ini_service.h"

#include <string>

#include "engine/files/option_ini_file.h"
#include "engine/kernel/dbg_trace.h"

OptionIniFileInterface* iniGetService() {
  // Never destroyed: the shell takes it down explicitly at shutdown.
  static OptionIniFileInterface* service = new OptionIniFileInterface();
  return service;
}

OptionIniFileInterface::~OptionIniFileInterface() {
  delete model_;
  model_ = nullptr;
}

void OptionIniFileInterface::iniServiceOpen(const char* fileName) {
  delete model_;
  model_ = new OptionIniFile();
  model_->iniOpen(fileName, 1, 0);
}

int OptionIniFileInterface::iniServiceReload() { return model_ ? model_->iniReload() : 0; }

int OptionIniFileInterface::iniServiceGet(OptionIniFile** model) {
  if (!model_ || !model) return 0;
  *model = model_;
  ++count_;
  return 1;
}

// The checks shared by both releases; the caller's pointer becomes null.
void OptionIniFileInterface::ReleaseCheck(OptionIniFile** model, bool* wasCounted) {
  if (!model || *model != model_) dbgTrace("Invalid pOptionsIniFile!!");
  *wasCounted = count_ > 0;
  if (count_ > 0) {
    --count_;
  } else {
    dbgTrace("Unable to release OptionIniFile, reference count already at 0!");
  }
  if (model) *model = nullptr;
}

void OptionIniFileInterface::iniServiceRelease(OptionIniFile** model) {
  bool counted = false;
  ReleaseCheck(model, &counted);
}

int OptionIniFileInterface::iniServiceSaveAndRelease(OptionIniFile** model) {
  bool counted = false;
  ReleaseCheck(model, &counted);
  // Only a release that actually took a reference off the count may save; a release made with the
  // count already at 0 returns 0 without writing.
  if (!counted || !model_) return 0;
  int written = model_->iniWriteFile(nullptr);
  if (written && count_ == 0) {
    std::string name = model_->FileName();
    iniServiceOpen(name.c_str());
    count_ = 0;
  }
  return written;
}

void OptionIniFileInterface::Startup() { count_ = 0; }

void OptionIniFileInterface::Shutdown() {
  if (count_ > 0) dbgTrace("Reference count for OptionIniFile is %d!", count_);
  delete model_;
  model_ = nullptr;
  count_ = 0;
}
