// OptionIniFileInterface: the registered service ("OPT") that hands one
// shared OptionIniFile to several users with a reference count.
#pragma once
#include <cstdint>

class OptionIniFile;

class OptionIniFileInterface {
 public:
  OptionIniFileInterface() = default;
  virtual ~OptionIniFileInterface();
  OptionIniFileInterface(const OptionIniFileInterface&) = delete;
  OptionIniFileInterface& operator=(const OptionIniFileInterface&) = delete;

  // Operations in the order of the service's table.
  virtual void iniServiceOpen(const char* fileName);                 // 0
  virtual int iniServiceReload();                                    // 1
  virtual int iniServiceGet(OptionIniFile** model);                  // 2
  virtual void iniServiceRelease(OptionIniFile** model);             // 3
  virtual int iniServiceSaveAndRelease(OptionIniFile** model);       // 4

  // Count back to 0 (bring-up).
  void Startup();
  // Destroys the shared model, reporting remaining references.
  void Shutdown();

  OptionIniFile* Model() const { return model_; }
  int32_t ReferenceCount() const { return count_; }

 private:
  void ReleaseCheck(OptionIniFile** model, bool* wasCounted);
  OptionIniFile* model_ = nullptr;
  int32_t count_ = 0;
};

// The one service object of the program.
OptionIniFileInterface* iniGetService();
